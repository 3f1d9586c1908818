// The preview window driven by a person: the pages generated when the page
// field takes the focus, the page buttons and keys, the zoom list and the
// print from the viewer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/forms/basesupport/PdfText.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/TextElements.h"
#include "support/report/ServicoDeRelatorio.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;
using velta::test::PressKey;

namespace {

// A report of `linhas` numbered rows, 25 to a page.
std::unique_ptr<velta::report::Report> Relatorio(int linhas) {
    // Rows are numbered from 1, so the last number equals the row count and shows where the data
    // ends. At 25 a page, 110 rows give 5 pages, 60 give 3 and 30 give 2.
    auto r = std::make_unique<velta::report::Report>("Numeros");
    auto dados = std::make_unique<velta::report::MemoryPipeline>(
        "ppNumeros",
        std::vector<velta::report::FieldInfo>{{"N", "N", velta::report::FieldType::Integer}});
    for (int i = 1; i <= linhas; ++i)
        dados->AddRow({velta::rtl::Variant(i)});
    // The report finds its data by name, so this must match the name given to the pipeline above.
    // The report then owns the pipeline.
    r->DataPipeline = "ppNumeros";
    r->AddPipeline(std::move(dados));
    auto& detalhe = r->AddBand(velta::report::BandKind::Detail, "Detalhe", 10);
    auto& n = detalhe.Add<velta::report::DBText>("N");
    n.DataField = "N";
    return r;
}

// Prints are recorded instead of spooled.
struct Impressora : velta::test::ServicoDeRelatorio {
    bool PrintDialog(velta::report::Report&) override { return true; }
    void Print(const velta::report::Document& d, const velta::report::SpoolTarget&) override {
        paginas += d.PageCount();
    }
    int paginas = 0;
};

class PreviewTest : public velta::test::UiTest {};

TEST_F(PreviewTest, ThePagesAreGeneratedOnceAndTheKeysMoveThroughThem) {
    auto relatorio = Relatorio(110);
    auto preview = Make<TF_Preview>();
    EXPECT_EQ(preview->Caption(), "Visualização");
    EXPECT_EQ(preview->WindowState(), WindowState::wsMaximized);
    // The script is registered first and runs inside Execute, once the window is modal. Its last
    // key, Escape, closes the window so that Execute returns.
    ui->ExpectModal("F_Preview", [](Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        TppViewer& v = p.ppViewer1;
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(f.ActiveControl(), &p.NumEdit1);
        EXPECT_EQ(p.AdrockComboBox1.Text(), "Largura da Página");
        EXPECT_EQ(v.PageCount(), 5);
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_EQ(p.L_Status.Caption(), "Página 1 de 5");

        Click(p.SpeedButton5);
        EXPECT_EQ(p.NumEdit1.Value(), 2);
        PressKey(f, VK_END, ssCtrl);
        EXPECT_EQ(v.AbsolutePageNo(), 5);
        PressKey(f, VK_HOME, ssCtrl);
        EXPECT_EQ(v.AbsolutePageNo(), 1);

        PressKey(f, VK_END);  // End alone only scrolls
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.AtBottom());
        EXPECT_GT(v.ScrollPosition(), 0);
        PressKey(f, VK_NEXT);  // at the bottom: the next page, from its top
        EXPECT_EQ(v.AbsolutePageNo(), 2);
        EXPECT_TRUE(v.AtTop());
        // Away from the bottom, Page Down stays on the page and moves ten scroll steps.
        PressKey(f, VK_NEXT);
        EXPECT_EQ(v.ScrollPosition(), 10 * TppViewer::kScrollStep);
        // Home alone returns to the top of page 2 without leaving it, which sets up the next key
        // to cross back to page 1.
        PressKey(f, VK_HOME);
        PressKey(f, VK_PRIOR);  // at the top: the previous page, at its bottom
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.AtBottom());
        PressKey(f, VK_UP);
        EXPECT_EQ(v.ScrollPosition(), v.MaxScroll() - TppViewer::kScrollStep);

        Fill(p.NumEdit1, "4");
        PressKey(f, VK_RETURN);
        EXPECT_EQ(v.AbsolutePageNo(), 4);
        // The field takes a number beyond the 5 pages; on leaving it the viewer goes to the last
        // one and the field is corrected to match.
        Fill(p.NumEdit1, "99");
        velta::test::Focus(p.AdrockComboBox1);  // leaving the field: beyond the last page
        EXPECT_EQ(v.AbsolutePageNo(), 5);
        EXPECT_EQ(p.NumEdit1.Value(), 5);
        Click(p.SpeedButton3);
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        PressKey(f, VK_ESCAPE);
    });
    preview->Execute(*relatorio);
}

TEST_F(PreviewTest, TheWheelScrollsThePageAndTurnsItAtItsEnds) {
    auto relatorio = Relatorio(60);
    auto preview = Make<TF_Preview>();
    ui->ExpectModal("F_Preview", [](Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        TppViewer& v = p.ppViewer1;
        const int notch = TppViewer::kWheelSteps * TppViewer::kScrollStep;
        v.WheelScroll(2, false);
        EXPECT_EQ(v.ScrollPosition(), 2 * notch);
        v.WheelScroll(-1, false);
        EXPECT_EQ(v.ScrollPosition(), notch);
        // From one notch down, five up stop at the top instead of turning the page: a turn needs
        // the page to be at its end already when the wheel moves.
        v.WheelScroll(-5, false);  // kept within the page
        EXPECT_TRUE(v.AtTop());
        v.WheelScroll(-1, false);  // before the first page's start: nothing
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        v.ScrollToBottom();
        v.WheelScroll(1, false);  // past the end: the next page, from its top
        EXPECT_EQ(v.AbsolutePageNo(), 2);
        EXPECT_TRUE(v.AtTop());
        EXPECT_EQ(p.L_Status.Caption(), "Página 2 de 3");
        v.WheelScroll(-1, false);  // before its start: the prior page's end
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.AtBottom());
        v.LastPage();
        v.ScrollToBottom();
        v.WheelScroll(3, false);  // past the last page's end: it stays
        EXPECT_EQ(v.AbsolutePageNo(), 3);
        // At 300% the page is wider than the window, so there is room to scroll sideways; the true
        // argument chooses that direction.
        v.SetZoomPercentage(300);
        v.WheelScroll(1, true);
        EXPECT_EQ(v.HorizontalPosition(), notch);
        PressKey(f, VK_ESCAPE);
    });
    preview->Execute(*relatorio);
}

TEST_F(PreviewTest, TheZoomListSetsTheScaleAndGivesTheFocusBackToThePageField) {
    auto relatorio = Relatorio(3);
    auto preview = Make<TF_Preview>();
    ui->ExpectModal("F_Preview", [](Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        TppViewer& v = p.ppViewer1;
        // The window opens fitted to the page width, so this is the scale to compare with; the
        // whole page needs a smaller one.
        const int largura = v.ZoomPercentage();
        // The focus has to be on the list first, or its return to the page field would show
        // nothing.
        p.AdrockComboBox1.SetFocus();
        p.AdrockComboBox1.Select("Página Inteira");
        EXPECT_EQ(v.ZoomSetting(), TppViewer::TZoom::WholePage);
        EXPECT_LT(v.ZoomPercentage(), largura);
        EXPECT_EQ(f.ActiveControl(), &p.NumEdit1);
        for (auto [entrada, percentual] :
             {std::pair{"Tamanho Normal", 100}, std::pair{"25%", 25}, std::pair{"150%", 150}}) {
            p.AdrockComboBox1.Select(entrada);
            EXPECT_EQ(v.ZoomPercentage(), percentual);
        }
        PressKey(f, 'Z', ssCtrl);
        EXPECT_EQ(f.ActiveControl(), &p.AdrockComboBox1);
        PressKey(f, 'G', ssCtrl);
        EXPECT_EQ(f.ActiveControl(), &p.NumEdit1);
        Click(p.B_Sair);
    });
    preview->Execute(*relatorio);
}

TEST_F(PreviewTest, ImprimePrintsTheReportAndEachShowingGeneratesAgain) {
    auto impressora = std::make_unique<Impressora>();
    // The service takes ownership of the printer, so this plain pointer is how the test still
    // reads the count. It is valid while that service is installed, hence the check comes before
    // the former one is restored.
    Impressora* registro = impressora.get();
    auto anterior = velta::report::SetReportService(std::move(impressora));
    auto relatorio = Relatorio(30);
    auto preview = Make<TF_Preview>();
    // The same window and report are shown twice. Pages of the first showing must not add to the
    // second, so each time there are 2, and two prints of 2 pages give the 4 checked at the end.
    for (int vez = 0; vez < 2; ++vez) {
        ui->ExpectModal("F_Preview", [](Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            EXPECT_EQ(p.ppViewer1.PageCount(), 2);
            const auto paginas = basesupport::PaginasPdf(p.ppViewer1.Pages().Pdf());
            // ASSERT stops the script before paginas[1] is read when there are fewer pages. Rows
            // 26 to 30 fall on the second page, so the last number must be found there.
            ASSERT_EQ(paginas.size(), 2u);
            EXPECT_NE(paginas[1].find("30"), std::string::npos);
            PressKey(f, 'P', ssCtrl);
            PressKey(f, VK_ESCAPE);
        });
        preview->Execute(*relatorio);
    }
    EXPECT_EQ(registro->paginas, 4);
    EXPECT_EQ(relatorio->DeviceType, "Screen");
    velta::report::SetReportService(std::move(anterior));
}

}  // namespace
