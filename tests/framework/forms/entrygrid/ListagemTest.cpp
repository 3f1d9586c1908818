// The listings of a list screen's grid, read back from the PDF pages the
// preview window shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListScreens.h"
#include "framework/reports/U_Listagem.h"
#include "framework/reports/U_Listagem5.h"
#include "framework/reports/U_Preview.h"
#include "framework/forms/basesupport/PdfText.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/report/Report.h"
#include "platform/ui/KitGrid.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::PressKey;

namespace entrygrid {
namespace {

// Prints lists through the report forms and checks the resulting pages, either from the preview
// window or from Generate directly. EsperaPreview queues a script for the preview; the click on
// B_Print then opens the window, and the script stores the page texts and width and closes it with
// Esc so that the click returns. EsperaPreview must therefore be called before the click, and
// paginas stays empty when no preview opened.
class ListagemTest : public basesupport::BancosTest {
protected:
    ListagemTest() { comQuatroBancos = true; }
    // The preview of a listing is expected; its pages are kept.
    void EsperaPreview() {
        ui->ExpectModal("F_Preview", [this](Form& f) {
            auto& preview = static_cast<TF_Preview&>(f);
            EXPECT_TRUE(preview.Executed);
            largura = preview.ppViewer1.Pages().PageWidth(0);
            // The pages are copied out before Esc, since the window is released once it has
            // closed.
            paginas = basesupport::PaginasPdf(preview.ppViewer1.Pages().Pdf());
            PressKey(f, VK_ESCAPE);
        });
    }
    std::vector<std::string> paginas;
    double largura = 0;
};

bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

TEST_F(ListagemTest, ImprimeListsTheGridOnAPortraitPageWithTheScreensTitle) {
    auto tela = Make<TF_Banco>(*lista);
    tela->Show();
    EsperaPreview();
    Click(tela->B_Print);
    ASSERT_EQ(paginas.size(), 1u);
    const std::string& p = paginas[0];
    for (const char* texto : {"Listagem Bancos", "Código", "Nome", "BANCO DOIS", "O'BRIEN",
                              "VELTA - Sistemas Corporativos", "Emissão:", "Página:"})
        EXPECT_TRUE(Contem(p, texto)) << texto << " in\n" << p;
    EXPECT_DOUBLE_EQ(largura, 210);
    EXPECT_EQ(F_Preview, nullptr);  // the window was released
}

TEST_F(ListagemTest, AWideGridTurnsThePageAndLeavesOutWhatStillDoesNotFit) {
    DBGrid grade(nullptr, "Grade");
    grade.SetDataSource(&lista->DS_Banco);
    // Five columns of 240 are too wide even for the turned page: four headers fit and Coluna 5 is
    // dropped. Columns 1, 3 and 5 show CODIGO_BANCO, 2 and 4 NOME.
    for (int i = 0; i < 5; ++i)
        grade.AddColumn(i % 2 ? "NOME" : "CODIGO_BANCO", "Coluna " + std::to_string(i + 1), 240);
    auto listagem = Make<TF_Listagem>();
    const double data = listagem->QRLabel5->Left;
    listagem->CriaRelatorio(grade);
    EXPECT_EQ(listagem->QuickRep1.PrinterSetup.Orientation, velta::report::Orientation::Landscape);
    // QRLabel5 moves right on the turned page; its starting position had to be read before
    // CriaRelatorio moved it.
    EXPECT_NEAR(listagem->QRLabel5->Left - data, UnidadesParaMm(328), 1e-9);
    EXPECT_EQ(listagem->Colunas.ColumnHeaderBand1->Elements().size(), 4u);
    // This local paginas hides the fixture's member, since the report is generated here without a
    // preview.
    const auto paginas = basesupport::PaginasPdf(listagem->QuickRep1.Generate().Pdf());
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(Contem(paginas[0], "Coluna 4"));
    EXPECT_FALSE(Contem(paginas[0], "Coluna 5"));
}

TEST_F(ListagemTest, Generation5TitlesInTheUsersLanguageWithoutABlank) {
    velta::i18n::Dispatcher().SetActiveLanguage(velta::i18n::Spanish);
    auto tela = Make<TF_Banco5>();
    tela->Show();
    EsperaPreview();
    Click(tela->B_Print);
    // The dispatcher is shared, so the language is reset before the ASSERT, which could leave the
    // test early and pass Spanish on to the next one.
    velta::i18n::Dispatcher().SetActiveLanguage(velta::i18n::Portuguese);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(Contem(paginas[0], "ListadoBancos"));
}

TEST_F(ListagemTest, TheKitsViewsRightAlignTextsAndTheDataGridOnlyNumbers) {
    auto dono = Make<Form>();
    GridDBTableView vista(dono.get(), "Vista");
    vista.SetDataSource(&lista->DS_Banco);
    for (const char* campo : {"CODIGO_BANCO", "NOME"})
        vista.CreateColumn(std::string("c") + campo).SetFieldName(campo);
    auto kit = Make<TF_Listagem5>();
    kit->CriaRelatorio(vista);
    // No columns are added to this grid, yet its report gets two, so they come from the fields of
    // the data source.
    DBGrid grade(nullptr, "Grade");
    grade.SetDataSource(&lista->DS_Banco);
    auto simples = Make<TF_Listagem5>();
    simples->CriaRelatorio(grade);

    // Reads the alignments of the detail band in column order; the cast relies on every element
    // there being a text element.
    auto alinhamentos = [](TF_Listagem5& l) {
        std::vector<velta::report::Alignment> a;
        for (const auto& e : l.Colunas.DetailBand1->Elements())
            a.push_back(static_cast<velta::report::TextElement&>(*e).Alignment);
        return a;
    };
    using velta::report::Alignment;
    EXPECT_EQ(alinhamentos(*kit), (std::vector<Alignment>{Alignment::Right, Alignment::Right}));
    EXPECT_EQ(alinhamentos(*simples), (std::vector<Alignment>{Alignment::Right, Alignment::Left}));
}

TEST_F(ListagemTest, TheCompanyLogoIsLoadedOncePerReport) {
    auto desenho = Make<TF_Listagem>();
    desenho->QRLabel1->Caption = "LOGO";
    // A small report rendered to PNG serves as the logo, so the test needs no image file.
    const std::string png = desenho->QuickRep1.Generate().Png(0, 10);
    velta::db::Params p;
    p.CreateParam("LOGO").SetAsBlob(png);
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (1, 'A', "
        ":LOGO)",
        p);
    DBGrid grade(nullptr, "Grade");
    grade.SetDataSource(&lista->DS_Banco);
    auto listagem = Make<TF_Listagem5>();
    listagem->CriaRelatorio(grade);
    listagem->QuickRep1.Generate();
    EXPECT_EQ(listagem->QRImage1->Tag, 1);
    EXPECT_EQ(listagem->QRImage1->Data(), png);
    // With the logo gone from the table, a second read would lose the picture; the unchanged bytes
    // show that the report loads it only the first time.
    banco.Db().ExecSQL("UPDATE VELTA_FIS.EMPRESA SET LOGOTIPO = NULL");
    listagem->QuickRep1.Generate();
    EXPECT_EQ(listagem->QRImage1->Data(), png);
}

TEST_F(ListagemTest, AnEmptyListPrintsNothingAndAScreenWithoutAGridNeither) {
    banco.Db().ExecSQL("DELETE FROM VELTA_FIN.BANCO");
    // Closed so that the dataset does not go on holding rows read before the DELETE.
    lista->Q_Banco.Close();
    auto tela = Make<TF_Banco>(*lista);
    tela->Show();
    // No preview is expected: the scripted person fails the test on one.
    Click(tela->B_Print);
    tela->Grid = nullptr;
    Click(tela->B_Print);
    EXPECT_TRUE(paginas.empty());
    EXPECT_EQ(F_Preview, nullptr);
}

}  // namespace
}  // namespace entrygrid
