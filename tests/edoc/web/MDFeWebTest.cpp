// The web-API console's cargo manifests against the document server on
// 127.0.0.1 and its SEFAZ simulator: the ticked manifests in one batch,
// each read back by its key, authorised with their XML; the load's invoices
// and the selection checks before a send; the contingency; a refusal right
// after a send leaves the manifest in processing.

#include <gtest/gtest.h>

#include <string>

#include "../kit/mdfe/KitConsoleMDFeFixture.h"
#include "ConsoleWebFixture.h"
#include "edoc/utilities/U_eDocObservacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeHttpServer.h"

namespace velta::test {
namespace {

class MDFeWeb : public KitConsoleMDFeTest {
protected:
    void SetUp() override {
        KitConsoleMDFeTest::SetUp();
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
        const int porta = IniciaServidorWeb(pki, sim(), servidor, peer, 365);
        Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
             "' WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        ui::App().ProcessMessages();
        if (peer)
            peer->Stop();
        KitConsoleMDFeTest::TearDown();
    }
    TF_eDoc& WebMDFe() {
        auto* c = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 1));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    int PedidosMDFe(const std::string& inicio) const {
        int n = 0;
        for (const std::string& p : PedidosDoPeer(peer.get()))
            if (p.rfind(inicio, 0) == 0)
                ++n;
        return n;
    }
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
};

TEST_F(MDFeWeb, TheTickedManifestsGoInOneBatchAndTakeTheirProtocolsAndXml) {
    MDFe(77);
    MDFe(78);
    MDFe(79, "P");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.documentoMDFeAtivo());
        EXPECT_TRUE(c.btnEnvia.Visible());
        // One in processing refuses the whole send.
        ui->ExpectMessage(
            "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver "
            "caso tenha MDFe em Processamento.");
        Click(c.btnEnvia);
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(
                c.Q_MDFe.FieldByName("ID_MDFE").AsInteger() == 79 ? 0 : 1);
            c.Q_MDFe.Post();
        }
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "0|MDFe 77 adicionado ao lote."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "32768|MDFe: 78 : Resultado: 100  Autorizado o uso do MDF-e"))
            << ::testing::PrintToString(log);
    });
    WebMDFe().gerenciarMDFe();
    for (int id : {77, 78}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ColunaMDFe(id, "SITUACAO_MDFE"), "A");
        EXPECT_EQ(ColunaMDFe(id, "NUMERO_PROTOCOLO"), sim().Protocol(ChaveMDFe(id)));
        EXPECT_EQ(Valida(ColunaMDFe(id, "ARQUIVO_MDFE"), "mdfe_v3_0/procMDFe_v3.00.xsd"), "");
        EXPECT_EQ(ColunaMDFe(id, "ARQUIVO_TX2").rfind("incluirenviMDFe\r\nidLote=", 0), 0u);
    }
    EXPECT_EQ(ColunaMDFe(79, "SITUACAO_MDFE"), "P");
    EXPECT_EQ(PedidosMDFe("POST /ManagerAPIWeb/mdfe/envia"), 1);
    const auto recebidos = Recebidos();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(Valida(recebidos[0], "mdfe_v3_0/mdfe_v3.00.xsd"), "");
}

TEST_F(MDFeWeb, ALoadWithAnUnauthorisedInvoiceHoldsItsManifestBack) {
    MDFe(77);
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SITUACAO, FORMA_EMISSAO) VALUES (501, 1, 345, 'D', 1)");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
        "ID_NOTA_FISCAL) VALUES (501, 1, 501)");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ui->ExpectMessage(
            "Atenção! Não foi possível transmitir MDFe: Documento 77\rPossui nota(s) em que a "
            "situação não está Autorizada, Cancelada ou Contingência.");
        Click(c.btnEnvia);
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "D");
    EXPECT_EQ(PedidosMDFe("POST /ManagerAPIWeb/mdfe/envia"), 0);
}

// A refusal right after a send leaves the manifest in processing with its
// red line. Contingency needs its reason; with one the manifest keeps date
// and reason and its text carries tpEmis 2.
TEST_F(MDFeWeb, ARefusalAfterASendLeavesPAndTheContingencyKeepsItsReason) {
    MDFe(77);
    MDFe(78);
    servidor->ScriptOutcome(ChaveMDFe(77), {"REJEITADA", "539", "Rejeicao: Duplicidade"});
    auto marca = [](TF_eDoc& c, int id) {
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(
                c.Q_MDFe.FieldByName("ID_MDFE").AsInteger() == id ? 1 : 0);
            c.Q_MDFe.Post();
        }
    };
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        marca(c, 77);
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "255|MDFe: 77 : Resultado: 539  Rejeicao: Duplicidade"))
            << ::testing::PrintToString(log);
        marca(c, 78);
        c.comboModo.SetItemIndex(1);
        c.ComboBoxMotivoContingencia.Items().Clear();
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        Click(c.btnEnvia);
        c.ComboBoxMotivoContingencia.Items().Add("Falha de comunicacao com a SEFAZ");
        c.ComboBoxMotivoContingencia.SetItemIndex(0);
        Click(c.btnEnvia);
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "P");
    EXPECT_EQ(ColunaMDFe(78, "FORMA_EMISSAO"), "2");
    EXPECT_FALSE(ColunaMDFe(78, "CONTINGENCIA_DATA").empty());
    EXPECT_EQ(ColunaMDFe(78, "CONTINGENCIA_JUSTIFICATIVA"), "Falha de comunicacao com a SEFAZ");
    EXPECT_NE(ColunaMDFe(78, "ARQUIVO_TX2").find("TPEMIS_15=2\r\n"), std::string::npos);
    EXPECT_EQ(ColunaMDFe(78, "CHAVE_ACESSO"), ChaveMDFe(78, 2));
}

// After a send: a cancellation kept only on 135 (a refusal rolls back and
// leaves "P"), a closing whose consult says "E", and the resolve of the
// manifest left in processing, authorised at the server, without a resolve
// request.
TEST_F(MDFeWeb, CancellationClosingAndResolveOfSentManifests) {
    MDFe(77);
    MDFe(78);
    MDFe(79);
    AoAbrirWeb(ui, [&](TF_eDoc& c) { Click(c.btnEnvia); });
    WebMDFe().gerenciarMDFe();
    ui::App().ProcessMessages();
    for (int id : {77, 78, 79})
        ASSERT_EQ(ColunaMDFe(id, "SITUACAO_MDFE"), "A") << id;
    servidor->ScriptReply("mdfe", "cancela", "|102|Rejeicao: Prazo de cancelamento superior");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        c.dadosCancelamento("Viagem cancelada pelo contratante", "", 0, 0, 0, true);
        EXPECT_THROW(c.cancelarMDFe(78), rtl::Exception);
        c.cancelarMDFe(77);
        EXPECT_TRUE(c.btnEncerra.Visible());
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(
                c.Q_MDFe.FieldByName("ID_MDFE").AsInteger() == 79 ? 1 : 0);
            c.Q_MDFe.Post();
        }
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Click(c.btnEncerra);
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(
                c.Q_MDFe.FieldByName("ID_MDFE").AsInteger() == 78 ? 1 : 0);
            c.Q_MDFe.Post();
        }
        c.RichProgresso.Clear();
        Click(c.btnResolve);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "32768|MDFe: 78 : Resultado: 100  Autorizado o uso do MDF-e"))
            << ::testing::PrintToString(log);
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "C");
    EXPECT_FALSE(ColunaMDFe(77, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_EQ(ColunaMDFe(77, "JUSTIFICATIVA_CANCELAMENTO"), "Viagem cancelada pelo contratante");
    EXPECT_EQ(ColunaMDFe(78, "SITUACAO_MDFE"), "A");
    EXPECT_EQ(ColunaMDFe(78, "NUMERO_PROTOCOLO_CANCELAMENTO"), "");
    EXPECT_EQ(ColunaMDFe(79, "SITUACAO_MDFE"), "E");
    EXPECT_FALSE(ColunaMDFe(79, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());
    EXPECT_FALSE(ColunaMDFe(79, "DATA_ENCERRAMENTO").empty());
    EXPECT_EQ(PedidosMDFe("POST /ManagerAPIWeb/mdfe/resolve"), 0);
    EXPECT_EQ(PedidosMDFe("POST /ManagerAPIWeb/mdfe/encerra"), 1);
    // The authorised manifest's XML exported as the server holds it.
    ui::App().ProcessMessages();
    velta::testing::TempDir pasta;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        c.exportarXMLMDFe(ChaveMDFe(78), pasta.Path());
        ui->ExpectMessageContaining("Problemas ao exportar XML!");
        EXPECT_THROW(c.exportarXMLMDFe("../78", pasta.Path()), rtl::Exception);
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(velta::testing::ReadFileText(pasta.File(ChaveMDFe(78) + ".xml")),
              ColunaMDFe(78, "ARQUIVO_MDFE"));
}

// The page's "Observações" opens the observations dialog on a manifest in
// typing; one in processing is refused.
TEST_F(MDFeWeb, TheObservationsOfAManifestInTyping) {
    MDFe(77);
    MDFe(78, "P");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnObservacaoMDFe.Visible());
        ui->ExpectMessage("Somente é permitido alterar observações de MDFe em digitaçao!");
        Click(c.btnObservacaoMDFe);
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(
                c.Q_MDFe.FieldByName("ID_MDFE").AsInteger() == 77 ? 1 : 0);
            c.Q_MDFe.Post();
        }
        ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocObservacao&>(form);
            Fill(d.DBMemo1, "Carga lacrada na origem");
            Click(d.B_Grava);
        });
        Click(c.btnObservacaoMDFe);
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "INFORMACAO_COMPLEMENTAR"), "Carga lacrada na origem");
}

}  // namespace
}  // namespace velta::test
