// "Imprime" and "Preview" of the web-API console against the document
// server on 127.0.0.1: the authorised invoices printed by the server or
// merged from its PDFs into one spooled or opened file, the typed ones
// listed or sent to the conference copy; the CT-e conference previews.

#include <gtest/gtest.h>

#include <regex>

#include "../SaidasGravadas.h"
#include "CTeWebFixture.h"
#include "ConsoleWebFixture.h"
#include "DemoWebFixture.h"
#include "framework/reports/U_Preview.h"

namespace velta::test {
namespace {

// The preview window's first page texts, closed at once.
void EsperaPreviewWeb(ScriptedUi& ui, std::string& textos) {
    ui->ExpectModal("TF_Preview", [&textos](ui::Form& janela) {
        auto& preview = dynamic_cast<TF_Preview&>(janela);
        preview.ppViewer1.GeneratePages();
        textos = Juntos(preview.ppViewer1.Pages().Texts(0));
        janela.SetModalResult(ui::mrCancel);
    });
}

class ImpressaoNotasWeb : public DemoWeb {
protected:
    void SetUp() override {
        DemoWeb::SetUp();
        saidas = std::make_unique<SaidasGravadas>(pasta.Path());
    }
    void TearDown() override {
        saidas.reset();
        DemoWeb::TearDown();
    }
    // The load's invoices authorised, then the Churrascaria's typed again.
    void Autoriza(TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        ASSERT_EQ(Coluna(4902, "SITUACAO"), "A");
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 4903");
        c.b_SelecionarTodos.Click();
    }
    int PedidosImprime(const std::string& parametro) {
        int n = 0;
        for (const auto& p : peer->Requests())
            if (p.path == "/ManagerAPIWeb/nfe/imprime" &&
                p.target.find(parametro) != std::string::npos)
                ++n;
        return n;
    }
    std::unique_ptr<SaidasGravadas> saidas;
};

TEST_F(ImpressaoNotasWeb, TheServerPrintsTheAuthorisedAndTheTypedOneIsNamed) {
    NaCarga([&](TF_eDoc& c) {
        Autoriza(c);
        EXPECT_TRUE(c.btnImprime.Visible());
        peer->ClearRequests();
        ui->ExpectMessage(
            "Os Documentos 61003 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        Click(c.btnImprime);
        EXPECT_TRUE(c.btnImprime.Enabled());
    });
    EXPECT_EQ(PedidosImprime("ModoImpressao=Impressora"), 2);
    EXPECT_EQ(PedidosImprime("Impressora=&"), 2);
    EXPECT_EQ(saidas->impressos.size(), 2u);
    // The DANFE's unit option goes first, once.
    const auto pedidos = peer->Requests();
    EXPECT_EQ(std::count_if(pedidos.begin(), pedidos.end(),
                            [](const auto& p) {
                                return p.path == "/ManagerAPIWeb/nfe/modo" &&
                                       p.target.find("ImprimirUnidadeTributada=") !=
                                           std::string::npos;
                            }),
              1);
}

// The printer chosen on the console goes to the server at once, before any
// preference is stored; with "Utilizar Gerenciador eDoc" unchecked the
// server's default printer prints whatever the combo showed. The invoice's
// company comes from the invoice.
TEST_F(ImpressaoNotasWeb, TheServerPrintsOnThePrinterChosenOnTheConsole) {
    base.ExecSQL(
        "UPDATE VELTA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'EXPEDICAO;FATURAMENTO' WHERE "
        "CODIGO_EMPRESA = 61");
    const std::string aviso =
        "Os Documentos 61003 não serão impressos pois não se encontram Autorizados, "
        "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!";
    NaCarga([&](TF_eDoc& c) {
        EXPECT_EQ(c.EmpresaDaNota(4901), 61);
        EXPECT_EQ(c.EmpresaDaNota(-1), 0);
        Autoriza(c);
        c.chkUtilizarGerenciador.SetChecked(true);
        c.cmbImpressoras.Select(2);
        std::string impressora;
        c.impressoraEdocSelecionada(impressora);
        EXPECT_EQ(impressora, "FATURAMENTO");
        peer->ClearRequests();
        ui->ExpectMessage(aviso);
        Click(c.btnImprime);
        EXPECT_EQ(PedidosImprime("Impressora=FATURAMENTO&"), 2);
        c.cmbImpressoras.Select(0);
        c.impressoraEdocSelecionada(impressora);
        EXPECT_EQ(impressora, "");
        c.cmbImpressoras.Select(1);
        c.chkUtilizarGerenciador.SetChecked(false);
        peer->ClearRequests();
        ui->ExpectMessage(aviso);
        Click(c.btnImprime);
        EXPECT_EQ(PedidosImprime("Impressora=&"), 2);
    });
}

TEST_F(ImpressaoNotasWeb, InPdfModeTheMergedFileIsSpooledAndThePreviewAddsTheConferenceCopy) {
    base.ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 61");
    std::string conferencia;
    NaCarga([&](TF_eDoc& c) {
        Autoriza(c);
        ui->ExpectMessage("Documentos impressos na impressora padrão!");
        Click(c.btnImprime);
        EsperaPreviewWeb(ui, conferencia);
        Click(c.btnPreview);
        const auto log = LinhasLogWeb(c);
        EXPECT_NE(std::find(log.begin(), log.end(), "0|Realizando download da NF-e 61001 ..."),
                  log.end())
            << ::testing::PrintToString(log);
        // Cancelled without the stamp: the PDFs open, the copy is refused.
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C', NFE_TARJA_CANCELADA = 0 WHERE "
            "ID_NOTA_FISCAL = 4903");
        ui->ExpectMessage(
            "ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
        Click(c.btnPreview);
    });
    const auto impressos = saidas->Recebidos(os::kPrintProgram, 1);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_TRUE(std::regex_search(impressos[0], std::regex("/Danfe[0-9]{14}\\.pdf$")))
        << impressos[0];
    const auto abertos = saidas->Recebidos(os::kOpenProgram, 2);
    ASSERT_EQ(abertos.size(), 2u);
    std::string saida;
    EXPECT_EQ(velta::testing::RunProgram("pdfinfo", {abertos[0]}, &saida), 0) << saida;
    EXPECT_NE(saida.find("Pages:           2"), std::string::npos) << saida;
    const std::string texto = saidas->TextoDoPdf(os::kOpenProgram);
    EXPECT_NE(texto.find("61.001"), std::string::npos) << texto;
    EXPECT_NE(conferencia.find("Conferência"), std::string::npos) << conferencia;
    EXPECT_NE(conferencia.find("61003"), std::string::npos) << conferencia;
}

class ImpressaoCTeWeb : public CTeWeb {};

TEST_F(ImpressaoCTeWeb, AManualAndATypedCTeGiveTwoConferencePreviewsInThatOrder) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    Exec("UPDATE VELTA_FIS.CTE SET ID_CATEGORIA_CTE = 2 WHERE ID_CTE = 1");
    // The ordinary one's taker is its recipient (code 3).
    Exec("UPDATE VELTA_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 2");
    std::string primeira, segunda;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.btnPreview.Visible());
        MarcaCTeWeb(c.Q_Cte, {1, 2});
        EsperaPreviewWeb(ui, primeira);
        EsperaPreviewWeb(ui, segunda);
        Click(c.btnPreview);
        EXPECT_TRUE(c.btnPreview.Enabled());
        // Typed CT-e are not printed: both listed.
        ui->ExpectMessage(
            "Os Documentos 12, 13 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!");
        Click(c.btnImprime);
    });
    Web().gerenciarCTe();
    EXPECT_NE(primeira.find("DACTE\nDocumento Auxiliar de Conhecimento Transporte Eletrônico\n"),
              std::string::npos)
        << primeira;
    std::size_t destinatario = 0;
    for (auto p = primeira.find("ACOUGUE CENTRAL ME"); p != std::string::npos;
         p = primeira.find("ACOUGUE CENTRAL ME", p + 1))
        ++destinatario;
    EXPECT_EQ(destinatario, 2u) << "the recipient and the taker\n" << primeira;
    EXPECT_NE(segunda.find("\nCT\nConhecimento Transporte\n"), std::string::npos) << segunda;
}

}  // namespace
}  // namespace velta::test
