// The web-API console's NF-e cancellation on the demo's web branch against
// the document server: "Cancela" on an authorised invoice of the load opens
// the cancel dialog with the console and cancels in one transaction, kept
// only when the server holds the invoice cancelled; the checks before.

#include <gtest/gtest.h>

#include <algorithm>

#include "ConsoleWebFixture.h"
#include "DemoWebFixture.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"

namespace velta::test {
namespace {

class CancelamentoNFeWeb : public DemoWeb {
protected:
    // Ticks only the invoice `id` of the load.
    static void SoAMarcada(TF_eDoc& c, int id) {
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(
                c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger() == id ? 1 : 0);
            c.Q_Romaneio.Post();
        }
    }
    // "Cancela" confirmed, the dialog answered with a justification; then
    // the box `depois` when given.
    void Cancela(TF_eDoc& c, const std::string& justificativa, const std::string& depois = "") {
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) NFe(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocCancelamento", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, justificativa);
            Click(d.B_OK);
        });
        if (!depois.empty())
            ui->ExpectMessage(depois);
        Click(c.btnCancela);
        ui.Verify();
    }
    int Pedidos(const std::string& caminho) {
        const auto pedidos = peer->Requests();
        return static_cast<int>(std::count_if(pedidos.begin(), pedidos.end(),
                                              [&](const auto& p) { return p.path == caminho; }));
    }
};

TEST_F(CancelamentoNFeWeb, AutorizadaCanceladaNoServidorFicaCComProtocoloEEvento) {
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        EXPECT_TRUE(c.btnCancela.Visible());
        SoAMarcada(c, 4901);
        peer->ClearRequests();
        Cancela(c, "Cliente desistiu & pediu outra");
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/cancela"), 1);
        for (const auto& p : peer->Requests())
            if (p.path == "/ManagerAPIWeb/nfe/cancela") {
                EXPECT_EQ(p.Field("ChaveNota"), Coluna(4901, "CHAVE_ACESSO"));
                EXPECT_EQ(p.Field("Justificativa"), "Cliente desistiu & pediu outra");
            }
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "C");
        EXPECT_EQ(Coluna(4901, "JUSTIFICATIVA_CANCELAMENTO"), "Cliente desistiu & pediu outra");
        EXPECT_FALSE(Coluna(4901, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
        EXPECT_FALSE(Coluna(4901, "DATA_CANCELAMENTO").empty());
        const std::string xml = Coluna(4901, "XML_CANCELAMENTO");
        EXPECT_EQ(xml.rfind("<procEventoNFe", 0), 0u) << xml.substr(0, 60);
        EXPECT_NE(xml.find("</procEventoNFe>"), std::string::npos);
        EXPECT_EQ(ErrosEsquemaCancelamento(xml), "");
        EXPECT_EQ(Coluna(4902, "SITUACAO"), "A");
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::find(log.begin(), log.end(), "32768|") != log.end())
            << ::testing::PrintToString(log);
    });
}

// The server answering a refusal (the invoice still authorised there), or
// failing: the database's cancellation is undone, the invoice stays in
// processing and the reason is logged in red.
TEST_F(CancelamentoNFeWeb, RecusaOuFalhaDoServidorDesfazEDeixaP) {
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        SoAMarcada(c, 4901);
        servidor->ScriptReply("nfe", "cancela", "|573|Rejeição: Duplicidade de evento");
        Cancela(c, "Cancelamento por erro de digitação");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "P");
        EXPECT_TRUE(Coluna(4901, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
        EXPECT_TRUE(Coluna(4901, "XML_CANCELAMENTO").empty());
        auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::find(log.begin(), log.end(), "255|Rejeição: Duplicidade de evento") !=
                    log.end())
            << ::testing::PrintToString(log);

        // A reply without delimiter: the consult decides (still authorised).
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 4901");
        servidor->ScriptReply("nfe", "cancela", "Pedido de cancelamento recebido");
        Cancela(c, "Cancelamento por erro de digitação");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "P");
        EXPECT_TRUE(Coluna(4901, "DATA_CANCELAMENTO").empty());
        log = LinhasLogWeb(c);
        EXPECT_TRUE(std::find(log.begin(), log.end(), "255|Autorizada") != log.end())
            << ::testing::PrintToString(log);

        // A failing request: the error box, nothing cancelled.
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 4901");
        peer->ScriptFault("POST", "/ManagerAPIWeb/nfe/cancela", peers::Fault{500, "erro"});
        Cancela(c, "Cancelamento por erro de digitação",
                "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                "vermelho no campo \"Progresso\" !");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "P");
        EXPECT_TRUE(Coluna(4901, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    });
}

// Only authorised invoices: the selection check refuses the others, and an
// invoice that left "A" meanwhile only warns.
TEST_F(CancelamentoNFeWeb, SoAutorizadasSaoCanceladas) {
    NaCarga([&](TF_eDoc& c) {
        SoAMarcada(c, 4901);
        peer->ClearRequests();
        ui->ExpectMessage(
            "Não é permitido o cancelamento da(s) nota(s) 61001 pois somente é permitido o "
            "cancelamento de notas fiscais Autorizadas! ");
        Click(c.btnCancela);
        ui.Verify();
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 4901");
        c.dadosCancelamento("Justificativa longa o bastante", "", 0, 0, 0, true);
        ui->ExpectMessage(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
            "\"Autorizada\"!");
        c.cancelarNFe(Coluna(4901, "CHAVE_ACESSO"), 4901);
        ui.Verify();
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "P");
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/cancela"), 0);
    });
}

// An invoice on a manifest that is neither in typing nor cancelled only
// warns; nothing is asked of the server.
TEST_F(CancelamentoNFeWeb, NotaEmMDFeAutorizadoNaoECancelada) {
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        base.ExecSQL(
            "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, "
            "SITUACAO_MDFE) VALUES (4970, 61, 4970, '1', 'C'), (4971, 61, 4971, '1', 'A')");
        base.ExecSQL(
            "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) "
            "VALUES (4970, 4970, 4901), (4971, 4971, 4901)");
        SoAMarcada(c, 4901);
        peer->ClearRequests();
        Cancela(c, "Cliente desistiu da compra",
                "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que "
                "está com a situação \"Autorizado\"!");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/cancela"), 0);
    });
}

// A company without electronic invoices: a printed invoice is cancelled in
// the database only, committed; another one only warns.
TEST_F(CancelamentoNFeWeb, SemNFeCancelaNoBancoSoANotaImpressa) {
    NaCarga([&](TF_eDoc& c) {
        base.ExecSQL("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 61");
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 4901");
        c.abrirParametros(61);
        peer->ClearRequests();
        db::Query& sel = *c.selecionarNFe();
        ui->ExpectModal("TF_eDocCancelamento", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, "Nota impressa com erro de peso");
            Click(d.B_OK);
        });
        for (int i = 0; i < 2; ++i)
            ui->ExpectMessage(
                "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                "\"Impressa\"!");
        c.gerenciaCancelamento(sel);
        ui.Verify();
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "C");
        EXPECT_EQ(Coluna(4901, "JUSTIFICATIVA_CANCELAMENTO"), "Nota impressa com erro de peso");
        EXPECT_EQ(Coluna(4902, "SITUACAO"), "D");
        EXPECT_TRUE(peer->Requests().empty());
        EXPECT_FALSE(framework::DataBase().InTransaction());
    });
}

}  // namespace
}  // namespace velta::test
