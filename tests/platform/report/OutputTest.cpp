#include <gtest/gtest.h>

#include <cstdint>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "ReportTestSupport.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportService.h"
#include "platform/report/Spreadsheet.h"
#include "platform/report/TextElements.h"
#include "platform/report/support/Spooler.h"
#include "platform/rtl/DateTime.h"

using namespace velta::report;
using velta::rtl::Variant;

namespace {

class RecordingService : public ReportService {
public:
    struct Log {
        bool answer = true;
        int dialogs = 0, previews = 0, printed = 0, previewPages = 0;
        std::string pdf;
        SpoolTarget target;
    };
    explicit RecordingService(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    bool PrintDialog(Report&) override {
        ++log_->dialogs;
        return log_->answer;
    }
    void Preview(Report&, const Document& d) override {
        ++log_->previews;
        log_->previewPages = d.PageCount();
    }
    void Print(const Document& d, const SpoolTarget& t) override {
        ++log_->printed;
        log_->pdf = d.Pdf();
        log_->target = t;
    }

private:
    std::shared_ptr<Log> log_;
};

Report OneLine(const std::string& text) {
    Report r("Saida");
    r.AddBand(BandKind::Detail, "Detalhe", 10).Add<Label>("lbl").Caption = text;
    return r;
}

std::string Unzip(const std::string& archive, const std::string& member) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(
        ::popen(("unzip -p '" + archive + "' '" + member + "'").c_str(), "r"), ::pclose);
    char buffer[4096];
    std::size_t n;
    while (p && (n = std::fread(buffer, 1, sizeof buffer, p.get())) > 0) {
        out.append(buffer, n);
    }
    return out;
}

}  // namespace

TEST(Output, DevicesOfPrint) {
    auto log = std::make_shared<RecordingService::Log>();
    std::unique_ptr<ReportService> previous =
        SetReportService(std::make_unique<RecordingService>(log));
    test::TempDir dir;

    Report r = OneLine("Relatório exportado");
    r.DeviceType = "PDFFile";
    r.TextFileName = dir / "saida.pdf";
    r.Print();
    EXPECT_NE(test::PdfPages(test::ReadFile(dir / "saida.pdf")).at(0).find("Relatório exportado"),
              std::string::npos);

    r.DeviceType = "Screen";
    r.Print();
    EXPECT_EQ(log->previews, 1);
    EXPECT_EQ(log->previewPages, 1);

    r.DeviceType = "Printer";
    r.PrinterName = "laser-fiscal";
    r.Copies = 3;
    log->answer = false;  // the person cancels the printer dialog
    r.Print();
    EXPECT_EQ(log->dialogs, 1);
    EXPECT_EQ(log->printed, 0);
    log->answer = true;
    r.Print();
    r.ShowPrintDialog = false;
    r.Print();
    EXPECT_EQ(log->dialogs, 2);
    EXPECT_EQ(log->printed, 2);
    EXPECT_EQ(log->target.queue, "laser-fiscal");
    EXPECT_EQ(log->target.copies, 3);
    EXPECT_FALSE(log->target.raw);
    EXPECT_NE(test::PdfPages(log->pdf).at(0).find("Relatório exportado"), std::string::npos);

    r.DeviceType = "Fax";
    EXPECT_THROW(r.Print(), EReportError);
    SetReportService(std::move(previous));
}

TEST(Output, PagePictureHasThePageSize) {
    Report r = OneLine("x");
    r.PrinterSetup.SetPaper("A5");
    r.PrinterSetup.Orientation = Orientation::Landscape;
    const std::string png = r.Generate().Png(0, 72);
    // PNG header: width and height, big-endian, at bytes 16 and 20.
    auto number = [&](int at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(number(16), 596);  // 210 mm at 72 dpi
    EXPECT_EQ(number(20), 420);  // 148 mm
    EXPECT_THROW(r.Generate().Png(1), EReportError);

    // The same picture undecoded: opaque white with the line's dark text.
    const Document::Image bitmap = r.Generate().Bitmap(0, 72);
    ASSERT_EQ(bitmap.width, 596);
    ASSERT_EQ(bitmap.height, 420);
    ASSERT_GE(bitmap.stride, 596 * 4);
    ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.stride) * 420);
    int dark = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.stride);
        for (int x = 0; x < bitmap.width; ++x) {
            ASSERT_EQ(row[x] >> 24, 0xFFu);
            dark += (row[x] & 0xFFu) < 0x80 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, bitmap.width * bitmap.height / 50);
    EXPECT_THROW(r.Generate().Bitmap(1), EReportError);
}

TEST(Output, DatasetToSpreadsheetKeepsNumbersDatesAndTexts) {
    MemoryPipeline data("Q_Registro", {{"NOME", "Cliente", FieldType::String},
                                       {"QTD", "Quantidade", FieldType::Integer},
                                       {"PESO", "Peso", FieldType::Float},
                                       {"EMISSAO", "Emissão", FieldType::Date},
                                       {"SAIDA", "Saída", FieldType::DateTime},
                                       {"CODIGO", "Código", FieldType::LargeInt},
                                       {"VALOR", "Valor", FieldType::BCD}});
    const double emission = velta::rtl::EncodeDate(2024, 3, 15);
    const double exit = emission + 0.5;
    data.AddRow({"Açougue São João", 12, 1530.75, Variant::FromDateTime(emission),
                 Variant::FromDateTime(exit), 12345678901LL, 1234.5});
    data.AddRow({Variant::Null(), 3, 0.5, Variant::Null(), Variant::Null(), 7, 0.0});

    test::TempDir dir;
    const std::string path = dir / "export.xlsx";
    ExportToSpreadsheet(data, path);

    EXPECT_NE(Unzip(path, "xl/workbook.xml").find("name=\"Relatório\""), std::string::npos);
    std::vector<std::string> strings;
    const std::string shared = Unzip(path, "xl/sharedStrings.xml");
    std::regex si("<t[^>]*>([^<]*)</t>");
    for (auto it = std::sregex_iterator(shared.begin(), shared.end(), si);
         it != std::sregex_iterator(); ++it) {
        strings.push_back((*it)[1]);
    }
    std::map<std::string, std::string> cells;  // "B2" -> "n:12" or "s:text"
    const std::string sheet = Unzip(path, "xl/worksheets/sheet1.xml");
    std::regex cell(R"re(<c r="([A-Z]+\d+)"([^>]*)>(?:<v>([^<]*)</v>)?</c>)re");
    for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell);
         it != std::sregex_iterator(); ++it) {
        const std::string attrs = (*it)[2];
        const std::string v = (*it)[3];
        cells[(*it)[1]] = attrs.find("t=\"s\"") != std::string::npos
                              ? "s:" + strings.at(std::stoul(v))
                              : "n:" + v;
    }
    const std::map<std::string, std::string> expected = {
        {"A1", "s:Cliente"},
        {"B1", "s:Quantidade"},
        {"C1", "s:Peso"},
        {"D1", "s:Emissão"},
        {"E1", "s:Saída"},
        {"F1", "s:Código"},
        {"G1", "s:Valor"},
        {"A2", "s:Açougue São João"},
        {"B2", "n:12"},
        {"C2", "n:1530.75"},
        {"D2", "n:" + std::to_string(static_cast<int>(emission))},
        {"E2", "n:" + std::to_string(static_cast<int>(emission)) + ".5"},
        {"F2", "s:12345678901"},
        {"G2", "s:1234,5"},
        {"B3", "n:3"},
        {"C3", "n:0.5"},
        {"F3", "s:7"},
        {"G3", "s:0"},
    };
    EXPECT_EQ(cells, expected);
    // Dates carry a date format.
    EXPECT_NE(Unzip(path, "xl/styles.xml").find("dd/mm/yyyy"), std::string::npos);
}
