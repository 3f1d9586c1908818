// The web-API console's CT-e cancellation, XML export and e-mail against
// the document server on 127.0.0.1: the database's cancellation kept only
// on the server's 135, the event valid against its schema, a CT-e issued
// outside the system cancelled in the database only; the exported XML and
// the e-mail request of the payer's addresses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CTeWebFixture.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeHttpServer.h"

namespace velta::test {
namespace {

// Tests cancellation, XML export and e-mail of CT-e that the document server really holds. SetUp
// sends CT-e 1, 2 and 3 (numbers 12, 13 and 14) through the console itself and requires all three
// to be authorised before a test body starts. The tests then act inside the AoAbrirWeb callback
// while gerenciarCTe has the form open, and afterwards compare the CT-e columns, the exported file
// and the number of requests the peer received.
class CTeCancelamentoWeb : public CTeWeb {
protected:
    void SetUp() override {
        CTeWeb::SetUp();
        CTe(1, 12, "D");
        CTe(2, 13, "D");
        CTe(3, 14, "D");
        Exec("UPDATE VELTA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
        // Authorised through the server.
        AoAbrirWeb(ui, [&](TF_eDoc& c) {
            MarcaCTeWeb(c.Q_Cte, {1, 2, 3});
            Click(c.btnEnvia);
        });
        Web().gerenciarCTe();
        // Handles what the first console run left queued before the test body opens the console
        // again.
        ui::App().ProcessMessages();
        for (int id : {1, 2, 3})
            ASSERT_EQ(ColunaCTe(id, "SITUACAO"), "A") << id;
    }
    // Counts the requests that begin with the given method and path, so it serves the e-mail posts
    // as well as the cancellations.
    int PedidosCancelamento(const std::string& inicio) const {
        int n = 0;
        for (const std::string& p : PedidosDoPeer(peer.get()))
            if (p.rfind(inicio, 0) == 0)
                ++n;
        return n;
    }
};

TEST_F(CTeCancelamentoWeb, OnlyTheServersAcceptanceKeepsTheCancellation) {
    // CT-e 3 moves to a category marked as issued outside the system, so its cancellation stays in
    // the database although the server authorised it in SetUp.
    Exec(
        "UPDATE VELTA_FIS.CATEGORIA_CTE SET DOCUMENTO_EMITIDO_FORA_SISTEMA = 1 WHERE "
        "ID_CATEGORIA_CTE = 2");
    Exec("UPDATE VELTA_FIS.CTE SET ID_CATEGORIA_CTE = 2 WHERE ID_CTE = 3");
    // The scripted refusal answers the next cancellation to arrive, which is why CT-e 2 is
    // cancelled before CT-e 1.
    servidor->ScriptReply("cte", "cancela", "|102|Rejeicao: Prazo de cancelamento superior");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        // Sets the justification once for the cancelarCTe calls that follow, so no reason dialog
        // opens here.
        c.dadosCancelamento(kJustificativaCTe, "", 0, 0, 0, true);
        c.cancelarCTe(2);  // the scripted refusal
        c.cancelarCTe(1);
        c.cancelarCTe(3);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "255|Rejeicao: Prazo de cancelamento superior"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log,
                             "32768|CTe emitido fora do sistema cancelado somente no banco de "
                             "dados."));
        // A cancelled CT-e is refused.
        ui->ExpectMessage(
            "Atenção! Somente é permitido cancelar uma CTe na situação "
            "\"Autorizada\"!");
        c.cancelarCTe(1);
    });
    Web().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    EXPECT_FALSE(ColunaCTe(1, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_EQ(ColunaCTe(1, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativaCTe);
    EXPECT_FALSE(ColunaCTe(1, "USUARIO_CANCELAMENTO").empty());
    EXPECT_FALSE(ColunaCTe(1, "DATA_CANCELAMENTO").empty());
    // Valida returns the schema errors as text; an empty string means the event is valid.
    EXPECT_EQ(Valida(ColunaCTe(1, "XML_CANCELAMENTO"), "cte_v4_0/procEventoCTe_v4.00.xsd"), "");
    // Refused: the database's cancellation rolled back; in processing for the
    // resolve.
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "P");
    EXPECT_EQ(ColunaCTe(2, "DATA_CANCELAMENTO"), "");
    EXPECT_EQ(ColunaCTe(2, "NUMERO_PROTOCOLO_CANCELAMENTO"), "");
    EXPECT_EQ(ColunaCTe(3, "SITUACAO"), "C");
    EXPECT_EQ(ColunaCTe(3, "XML_CANCELAMENTO"), "");
    // Four calls give two posts: CT-e 2 (refused) and CT-e 1. CT-e 3 is cancelled locally, and the
    // second try on CT-e 1 stops at the check of its situation.
    EXPECT_EQ(PedidosCancelamento("POST /ManagerAPIWeb/cte/cancela"), 2);
}

TEST_F(CTeCancelamentoWeb, TheXmlIsExportedAsTheServerHoldsItAndMailedToThePayer) {
    velta::testing::TempDir pasta;
    // Only entity 1 gets a billing address. Entity 2, used for CT-e 13 below, has none, so that
    // call ends in a log line and adds no e-mail request to the single one counted at the end.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (1, 1, 'FA', 'faturamento@velta.com.br')");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        c.exportarXmlCTe(ChaveCTe(12), pasta.Path());
        ui->ExpectMessageContaining("Problemas ao exportar XML!");
        // A text that is no access key is answered with the message and an exception. The count of
        // one file in the folder shows that only the first export wrote there.
        EXPECT_THROW(c.exportarXmlCTe("../../etc/passwd", pasta.Path()), rtl::Exception);
        MarcaCTeWeb(c.Q_Cte, {1});
        c.gerenciaReenvioEmailsCte(*c.selecionarCTe());
        c.reenviarEmailCTe(ChaveCTe(13), 2, "ACOUGUE CENTRAL ME", "13", 2);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log,
                             "255|Não existe email cadastrado para destinatário: ACOUGUE "
                             "CENTRAL ME, cte :13"))
            << ::testing::PrintToString(log);
    });
    Web().gerenciarCTe();
    const std::string arquivo = pasta.File(ChaveCTe(12) + ".xml");
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    EXPECT_EQ(velta::testing::ReadFileText(arquivo), ColunaCTe(1, "ARQUIVO_CTE"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(PedidosCancelamento("POST /ManagerAPIWeb/cte/email"), 1);
}

// The CT-e page's "Cancela", "Exporta XML" and "Reenvia Email": the check,
// the question, then the action on the ticked CT-e.
TEST_F(CTeCancelamentoWeb, TheButtonsOfTheCTePageCancelExportAndMail) {
    velta::testing::TempDir pasta;
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (1, 1, 'FA', 'faturamento@velta.com.br')");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        for (ui::Control* b : {&c.btnCancela, &c.btnExporta, &c.btnReenvia})
            EXPECT_TRUE(b->Visible());
        MarcaCTeWeb(c.Q_Cte, {1});
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        Click(c.btnExporta);
        // Answered with no and then with yes: the single e-mail request counted at the end belongs
        // to the second click.
        ui->ExpectMessage("Deseja reenviar o email da CTe?").Answer(ui::mrNo);
        Click(c.btnReenvia);
        ui->ExpectMessage("Deseja reenviar o email da CTe?").Answer(ui::mrYes);
        Click(c.btnReenvia);
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) CTe(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocCancelamento", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, kJustificativaCTe);
            Click(d.B_OK);
        });
        Click(c.btnCancela);
        // Cancelled now: a second cancellation is refused by the check.
        MarcaCTeWeb(c.Q_Cte, {1});
        // The message names the CT-e by its number, 12, not by its id, 1.
        ui->ExpectMessage(
            "Não é permitido o cancelamento da(s) CTe(s) 12 pois somente é permitido o "
            "cancelamento de CTe Autorizadas! ");
        Click(c.btnCancela);
        // The refusal must leave the button usable again.
        EXPECT_TRUE(c.btnCancela.Enabled());
    });
    Web().gerenciarCTe();
    EXPECT_EQ(velta::testing::ReadFileText(pasta.File(ChaveCTe(12) + ".xml")),
              ColunaCTe(1, "ARQUIVO_CTE"));
    EXPECT_EQ(PedidosCancelamento("POST /ManagerAPIWeb/cte/email"), 1);
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    EXPECT_EQ(ColunaCTe(1, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativaCTe);
    // CT-e 2 was never ticked, so the cancellation must not have touched it.
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "A");
}

}  // namespace
}  // namespace velta::test
