// The print bases as a report dialog inherits them: the click guard, the
// preview, the PDF and spreadsheet exports read back from the files, and the
// export dialog.

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/forms/C_Consult_Form5.h"
#include "framework/reports/C_Print_Form.h"
#include "framework/reports/C_Print_Form5.h"
#include "framework/reports/U_Preview.h"
#include "framework/reports/U_RelatorioExportar.h"
#include "framework/forms/basesupport/BancosFixture.h"
#include "framework/forms/basesupport/PdfText.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/ui/DBGrid.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;

namespace {

// A report dialog: its preview runs the descendant's handler, which a second
// click reaches while it runs.
template <class Base>
class TF_Relatorio_Teste : public Base {
public:
    explicit TF_Relatorio_Teste(Component* owner) : Base(owner, "F_Relatorio_Teste") {}
    void B_VisualizaClick(Component* Sender) override {
        // The count goes up before the inner click, so a click that got past the guard would show
        // as a further run. The inner click comes while the outer one is still being handled;
        // without the guard it would enter this handler again and again.
        ++execucoes;
        EXPECT_EQ(Sender, &this->B_Visualiza);
        this->B_Visualiza.Click();  // the second click of a double click
        if (falha)
            throw velta::rtl::Exception("falhou");
    }
    int execucoes = 0;
    bool falha = false;
};

template <class Base>
class BothPrintBases : public velta::test::UiTest {};
using PrintBases = ::testing::Types<TF_Print_Form, TF_Print_Form5>;
TYPED_TEST_SUITE(BothPrintBases, PrintBases);

TYPED_TEST(BothPrintBases, ADoubleClickRunsTheDescendantsPreviewOnce) {
    auto form = Make<TF_Relatorio_Teste<TypeParam>>();
    EXPECT_EQ(form->Caption(), "Relatorio");
    // Disabling the button first makes the enabling by Show visible on TF_Print_Form.
    // TF_Print_Form5 is not held to that, so the test enables the button itself there.
    form->B_Visualiza.SetEnabled(false);
    form->Show();
    if constexpr (std::is_same_v<TypeParam, TF_Print_Form>)
        EXPECT_TRUE(form->B_Visualiza.Enabled());  // the print permission enables it
    else
        form->B_Visualiza.SetEnabled(true);
    Click(form->B_Visualiza);
    EXPECT_EQ(form->execucoes, 1);
    EXPECT_FALSE(form->BotaoClicado);

    form->falha = true;
    // The exception is shown as a message, and the guard must be lifted on that path as well, or
    // the following click would be ignored.
    this->ui->ExpectMessage("falhou");
    Click(form->B_Visualiza);
    EXPECT_FALSE(form->BotaoClicado);  // an error ends the action too
    form->falha = false;
    Click(form->B_Visualiza);
    // One run from each of the three outer clicks, the failing one included, as it counts before
    // it throws.
    EXPECT_EQ(form->execucoes, 3);
}

// The bank table with a PDF report of it and a temporary folder.
class ExportTest : public basesupport::BancosTest {
protected:
    void SetUp() override {
        BancosTest::SetUp();
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a literal.
        char pattern[] = "/tmp/velta-export-XXXXXX";
        pasta = mkdtemp(pattern);
        relatorio.DataPipeline = "ppBanco";
        relatorio.AddPipeline(
            std::make_unique<velta::report::DBPipeline>("ppBanco", lista->Q_Banco));
        auto& detalhe = relatorio.AddBand(velta::report::BandKind::Detail, "Detalhe", 8);
        detalhe.Add<velta::report::DBText>("Nome").DataField = "NOME";
        form = Make<TF_Print_Form5>();
    }
    void TearDown() override {
        form.reset();
        std::filesystem::remove_all(pasta);
        BancosTest::TearDown();
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so the comparisons fail instead of the helper.
    static std::string Le(const std::string& caminho) {
        std::ifstream in(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A part of a spreadsheet file (a zip of XML parts).
    static std::string Parte(const std::string& planilha, const std::string& nome) {
        // An unreadable archive or a missing part gives an empty string, so a search in it fails
        // the test without a crash.
        int erro = 0;
        zip_t* z = zip_open(planilha.c_str(), ZIP_RDONLY, &erro);
        if (z == nullptr)
            return {};
        std::string texto;
        if (zip_file_t* f = zip_fopen(z, nome.c_str(), 0)) {
            char bloco[4096];
            for (zip_int64_t n; (n = zip_fread(f, bloco, sizeof bloco)) > 0;)
                texto.append(bloco, static_cast<std::size_t>(n));
            zip_fclose(f);
        }
        zip_close(z);
        return texto;
    }
    std::string pasta;
    velta::report::Report relatorio{"Bancos"};
    Owned<TF_Print_Form5> form;
};

constexpr const char* kExportado = "Relatório exportado com sucesso";
constexpr const char* kSobrescrever =
    "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";

TEST_F(ExportTest, APdfExportWritesTheReportAndAnExistingFileNeedsTheConsent) {
    const std::string arquivo = pasta + "/bancos.pdf";
    ui->ExpectMessage(kExportado);
    form->exportar_pdf(relatorio, arquivo);
    const auto paginas = basesupport::PaginasPdf(Le(arquivo));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NE(paginas[0].find("BANCO DOIS"), std::string::npos);

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the export looks. It still being there after No shows that the file was not touched.
    std::ofstream(arquivo) << "antigo";
    ui->ExpectMessage(kSobrescrever).WithCaption(".:: Advertência ::.").Answer(mrNo);
    form->exportar_pdf(relatorio, arquivo);
    EXPECT_EQ(Le(arquivo), "antigo");
    ui->ExpectMessage(kSobrescrever).Answer(mrYes);
    ui->ExpectMessage(kExportado);
    form->exportar_pdf(relatorio, arquivo);
    // rfind with position 0 matches at the very start or not at all, so this proves that a PDF
    // replaced the old text.
    EXPECT_EQ(Le(arquivo).rfind("%PDF", 0), 0u);
}

TEST_F(ExportTest, TheCellByCellSpreadsheetReadsNumbersAndDatesFromTheTexts) {
    velta::db::Query q;
    // All three columns are texts, and the export works out the kind of each value: "1234,5"
    // becomes the number 1234.5 and 10/03/2024, read day first, the date serial 45361. Row 1 holds
    // the column names, so the values are in row 2.
    q.SQL().Add("SELECT '1234,5' VALOR, '10/03/2024' VENCIMENTO, 'TEXTO' NOME FROM DUAL");
    q.Open();
    const std::string arquivo = pasta + "/celulas.xlsx";
    ui->ExpectMessage(kExportado).WithCaption(".:: Informação ::.");
    form->exportar_excel(q, arquivo, 0);
    const std::string planilha = Parte(arquivo, "xl/worksheets/sheet1.xml");
    EXPECT_NE(planilha.find("<c r=\"A2\"><v>1234.5</v>"), std::string::npos) << planilha;
    EXPECT_NE(planilha.find("<v>45361</v>"), std::string::npos) << planilha;  // 10/03/2024
    // A text cell holds an index into the shared strings, so the words themselves are looked up in
    // that part.
    EXPECT_NE(planilha.find("<c r=\"C2\" t=\"s\">"), std::string::npos) << planilha;
    const std::string textos = Parte(arquivo, "xl/sharedStrings.xml");
    for (const char* t : {"VALOR", "VENCIMENTO", "NOME", "TEXTO"})
        EXPECT_NE(textos.find(t), std::string::npos) << t;

    // Declining the overwrite ends the export, so no success message is announced.
    ui->ExpectMessage(kSobrescrever).Answer(mrNo);
    form->exportar_excel(q, arquivo, 1);
}

TEST_F(ExportTest, TheSpreadsheetFileByFieldKindsAndItsOpening) {
    const std::string arquivo = pasta + "/bancos.xlsx";
    const char* caminhoAntes = std::getenv("PATH");
    // The PATH text is copied because setenv can invalidate the pointer that getenv returned.
    const std::string antes = caminhoAntes ? caminhoAntes : "";
    setenv("PATH", pasta.c_str(), 1);  // no desktop program to open it with
    ui->ExpectMessage("Exportação concluída! \r\nDeseja visualizar a planilha?")
        .WithCaption(".:: Processo Concluído ::.")
        .Answer(mrYes);
    ui->ExpectMessageContaining("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.");
    form->exportar_excel2(lista->Q_Banco, arquivo);
    setenv("PATH", antes.c_str(), 1);
    EXPECT_NE(Parte(arquivo, "xl/workbook.xml").find("name=\"Relatório\""), std::string::npos);
    const std::string planilha = Parte(arquivo, "xl/worksheets/sheet1.xml");
    EXPECT_NE(planilha.find("<c r=\"A2\"><v>1</v>"), std::string::npos) << planilha;
    EXPECT_NE(Parte(arquivo, "xl/sharedStrings.xml").find("BANCO UM"), std::string::npos);

    ui->ExpectMessage(
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
        "OpenOffice.");
    form->exportar_excel2(lista->Q_Banco, pasta + "/sem/pasta/bancos.xlsx");
}

TEST_F(ExportTest, TheExportDialogAsksForThePathAndWritesTheChosenFormat) {
    ui->ExpectModal("F_RelatorioExportar", [this](Form& f) {
        auto& d = static_cast<TF_RelatorioExportar&>(f);
        EXPECT_EQ(d.Caption(), "Exportar");
        EXPECT_EQ(d.cxComboFormaExportar.Text(), "Excel");
        EXPECT_EQ(d.B_Localiza.Caption(), "&Salvar");
        EXPECT_FALSE(d.b_imprime.Visible());
        // No path has been given yet, so nothing is exported: the message announced before the
        // dialog opens is shown, and the focus moves to the path field.
        Click(d.B_Localiza);
        EXPECT_EQ(f.ActiveControl(), &d.caminho);
        // The chosen name has no extension, and the dialog adds .xlsx for the Excel format.
        ui->ExpectFileDialog(FileDialogRequest::Kind::Save).AnswerPaths({pasta + "/lista"});
        Click(d.b_arquivo);
        EXPECT_EQ(d.caminho.Text(), pasta + "/lista.xlsx");
        ui->ExpectMessageContaining("Exportação concluída!").Answer(mrNo);
        Click(d.B_Localiza);
        d.cxComboFormaExportar.Select("PDF");
        // Through the dialog, the PDF extension is added to the path as typed, so lista.pdf is
        // written as lista.pdf.pdf.
        Fill(d.caminho, pasta + "/lista.pdf");
        ui->ExpectMessage(kExportado);
        Click(d.B_Localiza);
        Click(d.B_Sair);
    });
    // Announced after the modal script but before the call, it is ready when the script's first
    // click needs it.
    ui->ExpectMessage("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    form->exportar_relatorio(lista->Q_Banco, relatorio, 0);
    EXPECT_TRUE(std::filesystem::exists(pasta + "/lista.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(pasta + "/lista.pdf.pdf"));
    // The global pointer must be cleared with the dialog, or a later use would reach a freed
    // window.
    EXPECT_EQ(F_RelatorioExportar, nullptr);
}

TEST_F(ExportTest, PreviewShowsTheReportAndReleasesTheWindow) {
    ui->ExpectModal("F_Preview", [](Form& f) {
        EXPECT_EQ(static_cast<TF_Preview&>(f).ppViewer1.PageCount(), 1);
        Click(static_cast<TF_Preview&>(f).B_Sair);
    });
    form->Preview(form.get(), relatorio);
    EXPECT_EQ(F_Preview, nullptr);
}

class ConsultFormTest : public basesupport::BancosTest {};

TEST_F(ConsultFormTest, TheConsultBaseHasItsButtonsAndOrdersItsGrid) {
    auto tela = Make<TF_Consult_Form5>();
    EXPECT_EQ(tela->B_Localiza.Hint(), "Localiza um registro");
    EXPECT_EQ(tela->b_detalhe.Caption(), "&Detalhes");
    EXPECT_EQ(tela->b_imprime.Hint(), "Imprimir os dados da consulta");
    EXPECT_FALSE(tela->b_grafico.Visible());
    EXPECT_EQ(tela->B_Sair.Hint(), "Fechar a janela");
    DBGrid grade(tela.get(), "Grade");
    grade.SetParent(tela.get());
    grade.SetDataSource(&lista->DS_Banco);
    // The test's own grid is wired to the base's sorting by this handler. Sorted by name, BANCO
    // DOIS comes before BANCO UM and becomes the current record.
    grade.OnTitleClick = [&](DBGridColumn& c) { tela->CliqueTitulo(c); };
    tela->Show();
    grade.ClickTitle(1);
    EXPECT_EQ(lista->Q_Banco.FieldByName("NOME").AsString(), "BANCO DOIS");
    ui->ExpectModal("F_Consult_Form5", [](Form& f) { velta::test::PressKey(f, VK_ESCAPE); });
    // The window is already shown, so it is hidden before being opened again as modal.
    tela->Hide();
    tela->ShowModal();
}

}  // namespace
