// A 100-page banded PDF report of 5 000 detail rows, against drawing the same
// texts at the same places with cairo directly.

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "../../support/PisoDeclarado.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/support/FontFace.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta::report;

namespace {

constexpr int kRows = 5000;
constexpr int kRowsPerGroup = 500;
constexpr double kRowHeight = 5.0;  // about 50 rows to a page with the group footers

struct Row {
    int code;
    std::string description;
    double quantity, price;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        for (int i = 0; i < kRows; ++i) {
            r.push_back({100000 + i, "CORTE BOVINO RESFRIADO Nº " + std::to_string(i % 97),
                         1 + i % 13 * 0.75, 19.9 + i % 31});
        }
        return r;
    }();
    return rows;
}

std::unique_ptr<MemoryPipeline> Data() {
    auto p = std::make_unique<MemoryPipeline>(
        "ppItens", std::vector<FieldInfo>{{"GRUPO", "", FieldType::Integer},
                                          {"CODIGO", "", FieldType::Integer},
                                          {"DESCRICAO", "", FieldType::String},
                                          {"QTD", "", FieldType::Float},
                                          {"PRECO", "", FieldType::Float},
                                          {"TOTAL", "", FieldType::Float}});
    int i = 0;
    for (const Row& r : Rows()) {
        p->AddRow({i++ / kRowsPerGroup, r.code, r.description, r.quantity, r.price,
                   r.quantity * r.price});
    }
    return p;
}

DBText& Column(Band& band, const char* name, const char* field, double left, double width,
               const char* format = "") {
    auto& t = band.Add<DBText>(name);
    t.DataField = field;
    t.Left = left;
    t.Width = width;
    t.Height = kRowHeight;
    t.DisplayFormat = format;
    t.Font.size = 8;
    if (*format) {
        t.Alignment = Alignment::Right;
    }
    return t;
}

Report BuildReport() {
    Report r("Itens faturados");
    r.DataPipeline = "ppItens";
    r.AddPipeline(Data());
    r.AddBand(BandKind::PageHeader, "Cabecalho", 12).Add<Label>("lblTitulo").Caption =
        "Relação de itens faturados";
    Group& g = r.AddGroup("Grupo", "GRUPO");
    g.Header->Height = 0;
    g.Footer->Height = 6;
    auto& sum = g.Footer->Add<Variable>("varTotal");
    sum.DataField = "TOTAL";
    sum.Reset = Variable::ResetOn::Group;
    sum.ResetGroup = "Grupo";
    sum.DisplayFormat = "#,##0.00";
    sum.Left = 150;
    sum.Width = 40;
    sum.Alignment = Alignment::Right;
    Band& detail = r.AddBand(BandKind::Detail, "Detalhe", kRowHeight);
    Column(detail, "dbCodigo", "CODIGO", 0, 15);
    Column(detail, "dbDescricao", "DESCRICAO", 16, 80);
    Column(detail, "dbQtd", "QTD", 100, 20, "#,##0.00");
    Column(detail, "dbPreco", "PRECO", 122, 25, "#,##0.00");
    Column(detail, "dbTotal", "TOTAL", 150, 40, "#,##0.00");
    r.AddBand(BandKind::PageFooter, "Rodape", 8).Add<SystemVariable>("svPagina").Pattern =
        "Página {page} de {pages}";
    return r;
}

void BM_BandedReportToPdf(benchmark::State& state) {
    Report report = BuildReport();
    int pages = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Document d = report.Generate();
        std::string pdf = d.Pdf();
        pages = d.PageCount();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BandedReportToPdf)->Unit(benchmark::kMillisecond);

cairo_status_t Append(void* sink, const unsigned char* data, unsigned int n) {
    static_cast<std::string*>(sink)->append(reinterpret_cast<const char*>(data), n);
    return CAIRO_STATUS_SUCCESS;
}

// The same texts, already formatted, drawn where the report puts them.
void BM_SameTextsWithCairoDirectly(benchmark::State& state) {
    struct Text {
        double x, y;
        std::string s;
    };
    std::vector<std::vector<Text>> pages;
    const double mm = 72 / 25.4;
    int i = 0;
    while (i < kRows) {
        std::vector<Text> page{{10 * mm, 14 * mm, "Relação de itens faturados"}};
        double y = 22;
        while (i < kRows && y + kRowHeight <= 297 - 18) {
            const Row& r = Rows()[static_cast<std::size_t>(i++)];
            page.push_back({10 * mm, y * mm, std::to_string(r.code)});
            page.push_back({26 * mm, y * mm, r.description});
            page.push_back({110 * mm, y * mm, velta::rtl::FormatFloat("#,##0.00", r.quantity)});
            page.push_back({132 * mm, y * mm, velta::rtl::FormatFloat("#,##0.00", r.price)});
            page.push_back(
                {160 * mm, y * mm, velta::rtl::FormatFloat("#,##0.00", r.quantity * r.price)});
            y += kRowHeight;
        }
        page.push_back(
            {10 * mm, 290 * mm, "Página " + std::to_string(pages.size() + 1) + " de 100"});
        pages.push_back(std::move(page));
    }
    auto face = FontFace::Find("DejaVu Sans", false, false);
    for (auto _ : state) {
        std::string pdf;
        cairo_surface_t* surface =
            cairo_pdf_surface_create_for_stream(Append, &pdf, 210 * mm, 297 * mm);
        cairo_t* cr = cairo_create(surface);
        cairo_set_font_face(cr, face->Get());
        cairo_set_font_size(cr, 8);
        for (const auto& page : pages) {
            for (const Text& t : page) {
                cairo_move_to(cr, t.x, t.y);
                cairo_show_text(cr, t.s.c_str());
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["pages"] = static_cast<double>(pages.size());
}
BENCHMARK(BM_SameTextsWithCairoDirectly)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_BandedReportToPdf", "BM_SameTextsWithCairoDirectly");

}  // namespace
