#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta::report;
using velta::rtl::Variant;

namespace {

// Three clients, their invoices, each with an amount.
std::unique_ptr<MemoryPipeline> Invoices(std::map<std::string, double>& totals) {
    auto p = std::make_unique<MemoryPipeline>(
        "ppNotas", std::vector<FieldInfo>{{"CLIENTE", "Cliente", FieldType::String},
                                          {"NOTA", "Nota", FieldType::Integer},
                                          {"VALOR", "Valor", FieldType::Float}});
    const std::pair<const char*, int> clients[] = {{"ALFA", 17}, {"BETA", 31}, {"GAMA", 9}};
    int note = 1000;
    for (auto [client, rows] : clients) {
        for (int i = 0; i < rows; ++i) {
            const double value = 100.0 + note % 7 * 12.25;
            totals[client] += value;
            totals["*"] += value;
            p->AddRow({client, ++note, value});
        }
    }
    return p;
}

Report GroupedReport(std::unique_ptr<MemoryPipeline> data) {
    Report r("Notas por cliente");
    r.PrinterSetup.SetPaper("A5");
    r.DataPipeline = data->Name();
    r.AddPipeline(std::move(data));

    Band& header = r.AddBand(BandKind::PageHeader, "Cabecalho", 10);
    header.Add<Label>("lblTitulo").Caption = "Relação de notas";

    Group& g = r.AddGroup("Cliente", "CLIENTE");
    auto& client = g.Header->Add<DBText>("dbCliente");
    client.DataField = "CLIENTE";
    client.Width = 60;
    auto& caption = g.Footer->Add<Label>("lblTotal");
    caption.Caption = "Total do cliente";
    caption.Width = 40;
    auto& footerClient = g.Footer->Add<DBText>("dbClienteRodape");
    footerClient.DataField = "CLIENTE";
    footerClient.Left = 42;
    auto& sum = g.Footer->Add<Variable>("varTotalCliente");
    sum.DataField = "VALOR";
    sum.Reset = Variable::ResetOn::Group;
    sum.ResetGroup = "Cliente";
    sum.DisplayFormat = "#,##0.00";
    sum.Left = 80;
    sum.Width = 40;
    sum.Alignment = Alignment::Right;
    auto& count = g.Footer->Add<Variable>("varQtdCliente");
    count.CalcType = Variable::Calculation::Count;
    count.Reset = Variable::ResetOn::Group;
    count.ResetGroup = "Cliente";
    count.Left = 64;
    count.Width = 14;

    Band& detail = r.AddBand(BandKind::Detail, "Detalhe", 8);
    auto& note = detail.Add<DBText>("dbNota");
    note.DataField = "NOTA";
    auto& value = detail.Add<DBText>("dbValor");
    value.DataField = "VALOR";
    value.DisplayFormat = "#,##0.00";
    value.Left = 80;
    value.Width = 40;
    value.Alignment = Alignment::Right;

    Band& summary = r.AddBand(BandKind::Summary, "Resumo", 10);
    summary.Add<Label>("lblGeral").Caption = "Total geral";
    auto& grand = summary.Add<Variable>("varTotalGeral");
    grand.DataField = "VALOR";
    grand.DisplayFormat = "#,##0.00";
    grand.Left = 80;
    grand.Width = 40;

    Band& footer = r.AddBand(BandKind::PageFooter, "Rodape", 10);
    auto& page = footer.Add<SystemVariable>("svPagina");
    page.Pattern = "Página {page} de {pages}";
    page.Width = 50;
    auto& pageSum = footer.Add<Variable>("varTotalPagina");
    pageSum.DataField = "VALOR";
    pageSum.Reset = Variable::ResetOn::Page;
    pageSum.DisplayFormat = "#,##0.00";
    pageSum.Left = 80;
    pageSum.Width = 40;
    return r;
}

double Amount(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == ',') {
            digits += '.';
        } else if (c != '.') {
            digits += c;
        }
    }
    return std::stod(digits);
}

}  // namespace

TEST(GroupedReport, GroupSumsAndPageNumbersReadBackFromThePdf) {
    std::map<std::string, double> totals;
    Report r = GroupedReport(Invoices(totals));
    const std::vector<std::string> pages = test::PdfPages(r.Generate().Pdf());
    const int pageCount = static_cast<int>(pages.size());
    ASSERT_GE(pageCount, 3);  // 57 rows of 8 mm on A5 pages

    std::string all;
    double printedRows = 0;
    for (int i = 0; i < pageCount; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const std::string& text = pages[static_cast<std::size_t>(i)];
        all += text;
        EXPECT_NE(text.find("Relação de notas"), std::string::npos);
        EXPECT_NE(text.find("Página " + std::to_string(i + 1) + " de " + std::to_string(pageCount)),
                  std::string::npos);
        // The page total (last amount with a decimal point, in the footer) is
        // the sum of the detail amounts printed on the page.
        std::smatch m;
        std::regex detailRow(R"((\d{4})\s+([\d.]+,\d\d))");
        double onPage = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), detailRow);
             it != std::sregex_iterator(); ++it) {
            onPage += Amount((*it)[2]);
            ++printedRows;
        }
        std::regex pageTotal(R"(Página \d+ de \d+\s+([\d.]+,\d\d))");
        ASSERT_TRUE(std::regex_search(text, m, pageTotal)) << text;
        EXPECT_NEAR(Amount(m[1]), onPage, 0.001);
    }
    EXPECT_EQ(printedRows, 57);

    // Each footer names the group it closes and carries its own sum and count.
    const std::pair<const char*, int> counts[] = {{"ALFA", 17}, {"BETA", 31}, {"GAMA", 9}};
    for (auto [client, rows] : counts) {
        SCOPED_TRACE(client);
        const std::string expected = "Total do cliente " + std::string(client) + " " +
                                     std::to_string(rows) + " " +
                                     velta::rtl::FormatFloat("#,##0.00", totals[client]);
        std::string flat = std::regex_replace(all, std::regex(R"(\s+)"), " ");
        EXPECT_NE(flat.find(expected), std::string::npos) << expected;
    }
    EXPECT_NE(std::regex_replace(pages.back(), std::regex(R"(\s+)"), " ")
                  .find("Total geral " + velta::rtl::FormatFloat("#,##0.00", totals["*"])),
              std::string::npos);
}
