#include "platform/report/LayoutEngine.h"

#include <algorithm>

#include "platform/report/Band.h"
#include "platform/report/DisplayList.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/StrUtils.h"

namespace velta::report {
namespace {

std::string Upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return u;
}

}  // namespace

LayoutEngine::LayoutEngine(Report& report)
    : report_(report), pages_(std::make_shared<DocumentPages>()) {}

const std::string& LayoutEngine::ReportName() const {
    return report_.Name;
}

void LayoutEngine::FailBand(const Band& band, const std::string& message) const {
    throw EReportError("report '" + report_.Name + "', band '" + band.Name + "': " + message);
}

void LayoutEngine::Check() {
    for (const auto& band : report_.Bands()) {
        switch (band->Kind()) {
            case BandKind::Title:
                titles_.push_back(band.get());
                break;
            case BandKind::PageHeader:
                pageHeaders_.push_back(band.get());
                break;
            case BandKind::ColumnHeader:
                columnHeaders_.push_back(band.get());
                break;
            case BandKind::Detail:
                details_.push_back(band.get());
                break;
            case BandKind::Summary:
                summaries_.push_back(band.get());
                break;
            case BandKind::PageFooter:
                pageFooters_.push_back(band.get());
                break;
            case BandKind::GroupHeader:
            case BandKind::GroupFooter: {
                Group* g = report_.FindGroup(band->Group);
                if (!g || (g->Header != band.get() && g->Footer != band.get())) {
                    FailBand(*band, "no group '" + band->Group + "' owns it");
                }
                break;
            }
            case BandKind::Child:
                if (!report_.FindBand(band->ParentBand) || band->ParentBand == band->Name) {
                    FailBand(*band, "its parent band '" + band->ParentBand + "' does not exist");
                }
                break;
        }
        for (const auto& e : band->Elements()) {
            if (auto* v = dynamic_cast<Variable*>(e.get())) {
                v->Clear();
                variables_.push_back(v);
            }
        }
    }
    if (!report_.DataPipeline.empty()) {
        main_ = report_.FindPipeline(report_.DataPipeline);
        if (!main_) {
            throw EReportError("report '" + report_.Name + "': no pipeline '" +
                               report_.DataPipeline + "'");
        }
    }
    for (Variable* v : variables_) {
        Resolve(v, v->DataPipeline);
        if (v->Reset == Variable::ResetOn::Group && !report_.FindGroup(v->ResetGroup)) {
            Fail(*v, "no group '" + v->ResetGroup + "' to start it again");
        }
    }
    for (const auto& g : report_.Groups()) {
        if (Resolve(nullptr, g->DataPipeline) != main_ || !main_) {
            throw EReportError("report '" + report_.Name + "', group '" + g->Name +
                               "': it must break on the report's own pipeline");
        }
    }
}

Pipeline* LayoutEngine::Resolve(const Element* e, const std::string& name) {
    Pipeline* p = name.empty() ? main_ : report_.FindPipeline(name);
    if (!p && e) {
        Fail(*e, name.empty() ? "the report has no data pipeline" : "no pipeline '" + name + "'");
    }
    return p;
}

const LayoutEngine::Snapshot& LayoutEngine::SnapshotOf(const Element& e, const std::string& field) {
    auto it = snapshot_.find(Upper(field));
    if (it == snapshot_.end()) {
        Fail(e, "pipeline '" + main_->Name() + "' has no field '" + field + "'");
    }
    return it->second;
}

rtl::Variant LayoutEngine::Value(const Element& e, const std::string& pipeline,
                                 const std::string& field) {
    Pipeline* p = Resolve(&e, pipeline);
    if (UseSnapshot(p)) {
        return SnapshotOf(e, field).value;
    }
    try {
        return p->Value(field);
    } catch (const EPrintError& error) {
        Fail(e, error.what());
    }
}

std::string LayoutEngine::DisplayText(const Element& e, const std::string& pipeline,
                                      const std::string& field) {
    Pipeline* p = Resolve(&e, pipeline);
    if (UseSnapshot(p)) {
        return SnapshotOf(e, field).text;
    }
    try {
        return p->DisplayText(field);
    } catch (const EPrintError& error) {
        Fail(e, error.what());
    }
}

Document LayoutEngine::Run() {
    printTime_ = rtl::Now();
    Check();
    if (report_.BeforePrint) {
        report_.BeforePrint(report_);
    }
    pages_->title = report_.Name;
    StartPage();
    if (main_) {
        main_->Open();
        main_->First();
        for (const FieldInfo& f : main_->Fields()) {
            snapshotFields_.push_back(f.name);
        }
        Rows();
    } else {
        PrintBands(details_);
    }
    for (Band* summary : summaries_) {
        PrintBand(*summary);
    }
    EndPage();  // the last page's footer still sees the last row
    snapshotOn_ = false;

    pageCount_ = static_cast<int>(pages_->pages.size());
    for (auto& [page, text] : deferred_) {
        page_ = page;
        text.element->Paint(*this, text.box);
    }
    if (report_.AfterPrint) {
        report_.AfterPrint(report_);
    }
    return Document(pages_);
}

void LayoutEngine::Rows() {
    const auto& groups = report_.Groups();
    std::vector<std::string> values(groups.size());
    bool first = true;
    while (!main_->Eof()) {
        std::size_t level = BreakLevel(first, values);
        if (level < groups.size()) {
            if (!first) {
                snapshotOn_ = true;
                for (std::size_t g = groups.size(); g-- > level;) {
                    PrintBand(*groups[g]->Footer);
                }
                snapshotOn_ = false;
            }
            for (std::size_t g = level; g < groups.size(); ++g) {
                if (groups[g]->NewPage && !first) {
                    NewPage();
                }
                ResetVariables(static_cast<int>(Variable::ResetOn::Group), groups[g]->Name);
                PrintBand(*groups[g]->Header);
            }
        }
        pendingTraversal_ = main_;
        PrintBands(details_);
        if (pendingTraversal_) {
            Traverse(main_);  // no detail band printed: the row still counts
        }
        TakeSnapshot();
        main_->Next();
        first = false;
    }
    snapshotOn_ = !first;
    if (!first) {
        for (std::size_t g = groups.size(); g-- > 0;) {
            PrintBand(*groups[g]->Footer);
        }
    }
}

std::size_t LayoutEngine::BreakLevel(bool first, std::vector<std::string>& values) {
    const auto& groups = report_.Groups();
    std::size_t level = groups.size();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::string value;
        try {
            value = main_->DisplayText(groups[g]->BreakField);
        } catch (const EPrintError& e) {
            throw EReportError("report '" + report_.Name + "', group '" + groups[g]->Name +
                               "': " + e.what());
        }
        if ((first || value != values[g]) && level == groups.size()) {
            level = g;
        }
        values[g] = std::move(value);
    }
    return first ? 0 : level;
}

void LayoutEngine::TakeSnapshot() {
    snapshot_.clear();
    for (const std::string& f : snapshotFields_) {
        snapshot_[Upper(f)] = Snapshot{main_->Value(f), main_->DisplayText(f)};
    }
}

void LayoutEngine::StartPage() {
    const PageLayout& layout = report_.PrinterSetup;
    if (!pages_->pages.empty()) {
        ++page_;
    }
    pages_->pages.push_back(PageContent{layout.PageWidth(), layout.PageHeight(), {}});
    y_ = layout.MarginTop;
    double footer = 0;
    for (const Band* b : pageFooters_) {
        footer += b->Height;
    }
    contentBottom_ = layout.PageHeight() - layout.MarginBottom - footer;
    pageHasBody_ = false;
    ResetVariables(static_cast<int>(Variable::ResetOn::Page), {});
    PrintBands(pageHeaders_);
    if (page_ == 0) {
        PrintBands(titles_);
    }
    PrintBands(columnHeaders_);
}

void LayoutEngine::EndPage() {
    y_ = contentBottom_;
    PrintBands(pageFooters_);
}

void LayoutEngine::NewPage() {
    if (!pageHasBody_) {
        return;  // the page holds only its headers: go on on it
    }
    EndPage();
    StartPage();
}

void LayoutEngine::PrintBands(const std::vector<Band*>& bands) {
    for (Band* b : bands) {
        PrintBand(*b, b->Kind() == BandKind::Detail ? main_ : nullptr);
    }
}

void LayoutEngine::PrintBand(Band& band, Pipeline* traversed) {
    if (band.BeforePrint) {
        band.BeforePrint(band);
    }
    if (!band.Visible) {
        return;
    }
    const BandKind kind = band.Kind();
    const bool pageBand = kind == BandKind::PageHeader || kind == BandKind::PageFooter ||
                          kind == BandKind::ColumnHeader;
    if (band.NewPage && !pageBand) {
        NewPage();
    }
    for (const auto& e : band.Elements()) {
        if (e->OnPrint) {
            e->OnPrint(*e);
        }
    }
    double height = band.Height;
    for (const auto& e : band.Elements()) {
        if (e->Visible) {
            height = std::max(height, e->Top + e->NeededHeight(*this));
        }
    }
    if (!pageBand && pageHasBody_ && y_ + height > contentBottom_) {
        NewPage();
    }
    if (traversed && pendingTraversal_ == traversed) {
        Traverse(traversed);
    }
    const double left = report_.PrinterSetup.MarginLeft;
    for (const auto& e : band.Elements()) {
        if (!e->Visible) {
            continue;
        }
        Rect box{left + e->Left, y_ + e->Top, e->Width, e->NeededHeight(*this)};
        e->Paint(*this, box);
    }
    y_ += height;
    if (!pageBand) {
        pageHasBody_ = true;
    }
    if (band.AfterPrint) {
        band.AfterPrint(band);
    }
    PrintChildren(band);
}

void LayoutEngine::PrintChildren(const Band& parent) {
    for (const auto& b : report_.Bands()) {
        if (b->Kind() != BandKind::Child || b->ParentBand != parent.Name) {
            continue;
        }
        if (b->DataPipeline.empty()) {
            PrintBand(*b);
            continue;
        }
        Pipeline* p = report_.FindPipeline(b->DataPipeline);
        if (!p) {
            FailBand(*b, "no pipeline '" + b->DataPipeline + "'");
        }
        p->Open();
        for (p->First(); !p->Eof(); p->Next()) {
            pendingTraversal_ = p;
            PrintBand(*b, p);
            if (pendingTraversal_ == p) {
                Traverse(p);
            }
        }
    }
}

void LayoutEngine::Traverse(Pipeline* pipeline) {
    pendingTraversal_ = nullptr;
    for (Variable* v : variables_) {
        if (Resolve(nullptr, v->DataPipeline) != pipeline) {
            continue;
        }
        rtl::Variant value;
        if (v->CalcType != Variable::Calculation::Count) {
            value = Value(*v, v->DataPipeline, v->DataField);
        }
        try {
            v->Accumulate(value);
        } catch (const rtl::Exception& e) {
            Fail(*v, e.what());
        }
    }
}

void LayoutEngine::ResetVariables(int reset, const std::string& group) {
    for (Variable* v : variables_) {
        if (static_cast<int>(v->Reset) == reset &&
            (v->Reset != Variable::ResetOn::Group || v->ResetGroup == group)) {
            v->Clear();
        }
    }
}

}  // namespace velta::report
