#include "platform/report/Report.h"

#include "platform/report/LayoutEngine.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Properties.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportService.h"
#include "platform/report/support/Spooler.h"

namespace velta::report {
namespace {

struct Paper {
    const char* name;
    double width, height;
};
constexpr Paper kPapers[] = {
    {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};

constexpr const char* kOrientationNames[] = {"portrait", "landscape"};

}  // namespace

double PageLayout::PageWidth() const {
    return Orientation == Orientation::Portrait ? PaperWidth : PaperHeight;
}

double PageLayout::PageHeight() const {
    return Orientation == Orientation::Portrait ? PaperHeight : PaperWidth;
}

void PageLayout::SetPaper(const std::string& name) {
    for (const Paper& p : kPapers) {
        if (name == p.name) {
            PaperName = name;
            PaperWidth = p.width;
            PaperHeight = p.height;
            return;
        }
    }
    throw EReportError("unknown paper '" + name + "'");
}

Report::Report(std::string name) : Name(std::move(name)) {}
Report::~Report() = default;

Band& Report::AddBand(BandKind kind, std::string name, double height) {
    bands_.push_back(std::make_unique<Band>(kind, std::move(name)));
    bands_.back()->Height = height;
    return *bands_.back();
}

Group& Report::AddGroup(std::string name, std::string breakField) {
    groups_.push_back(std::make_unique<Group>(name));
    Group& g = *groups_.back();
    g.BreakField = std::move(breakField);
    g.Header = &AddBand(BandKind::GroupHeader, name + "Header");
    g.Header->Group = name;
    g.Footer = &AddBand(BandKind::GroupFooter, name + "Footer");
    g.Footer->Group = name;
    return g;
}

Band* Report::FindBand(const std::string& name) const {
    for (const auto& b : bands_) {
        if (b->Name == name) {
            return b.get();
        }
    }
    return nullptr;
}

Group* Report::FindGroup(const std::string& name) const {
    for (const auto& g : groups_) {
        if (g->Name == name) {
            return g.get();
        }
    }
    return nullptr;
}

Element* Report::FindElement(const std::string& name) const {
    for (const auto& b : bands_) {
        if (Element* e = b->Find(name)) {
            return e;
        }
    }
    return nullptr;
}

void Report::MissingElement(const std::string& name) const {
    throw EReportError("report '" + Name + "' has no element '" + name + "' of that kind");
}

void Report::Clear() {
    groups_.clear();
    bands_.clear();
}

void Report::BindPipeline(Pipeline& pipeline) {
    for (Pipeline*& p : pipelines_) {
        if (p->Name() == pipeline.Name()) {
            p = &pipeline;
            return;
        }
    }
    pipelines_.push_back(&pipeline);
}

void Report::AddPipeline(std::unique_ptr<Pipeline> pipeline) {
    BindPipeline(*pipeline);
    ownedPipelines_.push_back(std::move(pipeline));
}

Pipeline* Report::FindPipeline(const std::string& name) const {
    for (Pipeline* p : pipelines_) {
        if (p->Name() == name) {
            return p;
        }
    }
    return nullptr;
}

namespace {

// The print service hears of the pages' faults before the pages go out.
void ReportFaults(const Report& report, const Document& document) {
    const std::vector<std::string> faults = document.Faults();
    if (!faults.empty()) {
        CurrentReportService().Faults(report, faults);
    }
}

}  // namespace

Document Report::Generate() {
    return LayoutEngine(*this).Run();
}

void Report::Print() {
    if (DeviceType == "PDFFile") {
        if (TextFileName.empty()) {
            throw EReportError("report '" + Name + "': no file name for the PDF");
        }
        Document document = Generate();
        ReportFaults(*this, document);
        document.SavePdf(TextFileName);
    } else if (DeviceType == "Printer") {
        if (ShowPrintDialog && !CurrentReportService().PrintDialog(*this)) {
            return;
        }
        Document document = Generate();
        ReportFaults(*this, document);
        SpoolTarget target;
        target.queue = PrinterName;
        target.program = SubmitProgram;
        target.copies = Copies;
        target.title = Name;
        CurrentReportService().Print(document, target);
    } else if (DeviceType == "Screen") {
        Document document = Generate();
        ReportFaults(*this, document);
        CurrentReportService().Preview(*this, document);
    } else {
        throw EReportError("report '" + Name + "': unknown device '" + DeviceType + "'");
    }
}

void Report::Describe(Properties& p) {
    p.Text("name", Name);
    p.Text("dataPipeline", DataPipeline);
    p.Integer("copies", Copies);
    p.Text("paper", PrinterSetup.PaperName);
    p.Number("paperWidth", PrinterSetup.PaperWidth);
    p.Number("paperHeight", PrinterSetup.PaperHeight);
    p.Enum("orientation", PrinterSetup.Orientation, kOrientationNames);
    p.Number("marginLeft", PrinterSetup.MarginLeft);
    p.Number("marginTop", PrinterSetup.MarginTop);
    p.Number("marginRight", PrinterSetup.MarginRight);
    p.Number("marginBottom", PrinterSetup.MarginBottom);
}

}  // namespace velta::report
