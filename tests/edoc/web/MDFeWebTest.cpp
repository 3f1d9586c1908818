// The web-API console's cargo manifests against the document server on
// 127.0.0.1 and its SEFAZ simulator: the ticked manifests in one batch,
// each read back by its key, authorised with their XML; the load's invoices
// and the selection checks before a send; the contingency; a refusal right
// after a send leaves the manifest in processing.

#include <gtest/gtest.h>

#include <string>

#include "../SaidasGravadas.h"
#include "../kit/mdfe/KitConsoleMDFeFixture.h"
#include "ConsoleWebFixture.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "edoc/utilities/U_eDocObservacao.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeHttpServer.h"
#include "support/net/FakeSmtpServer.h"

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
    // Ticks exactly the manifest `id` of the page (0: none).
    static void SoOManifesto(TF_eDoc& c, int id) {
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(
                c.Q_MDFe.FieldByName("ID_MDFE").AsInteger() == id ? 1 : 0);
            c.Q_MDFe.Post();
        }
    }
    // The manifests sent and authorised through the server.
    void Autorizados(std::initializer_list<int> ids) {
        for (int id : ids)
            MDFe(id);
        AoAbrirWeb(ui, [&](TF_eDoc& c) { Click(c.btnEnvia); });
        WebMDFe().gerenciarMDFe();
        ui::App().ProcessMessages();
        for (int id : ids)
            ASSERT_EQ(ColunaMDFe(id, "SITUACAO_MDFE"), "A") << id;
    }
    std::vector<const peers::RecordedRequest*> PostsMDFe(const std::string& operacao) const {
        std::vector<const peers::RecordedRequest*> r;
        for (const peers::RecordedRequest& p : peer->Requests())
            if (p.method == "POST" && p.path == "/ManagerAPIWeb/mdfe/" + operacao)
                r.push_back(&p);
        return r;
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

// "Cancela", "Exporta XML" and "Reenvia Email" of the MDF-e page: each
// checks the selection, asks, and runs on the ticked manifests. The e-mail
// goes once per invoicing address, each request with its own recipient; a
// manifest whose parties have none sends and logs nothing.
TEST_F(MDFeWeb, TheButtonsCancelExportAndMailTheTickedManifests) {
    velta::testing::FakeSmtpServer smtp;
    const int porta =
        IniciaServidorWeb(pki, sim(), servidor, peer, 365, "11222333000181", "DEMO", smtp.Port());
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
         "' WHERE CODIGO_EMPRESA = 1");
    Autorizados({77, 78});
    MDFe(79);
    Exec("UPDATE VELTA_FIS.MDFE SET EMITENTE_ID_ENTIDADE = 3 WHERE ID_MDFE = 77");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (1, 3, 'FA', 'fiscal@rapido.com.br'), (2, 3, 'FA', 'frota@rapido.com.br'), "
        "(3, 3, 'CO', 'compras@rapido.com.br')");
    velta::testing::TempDir pasta;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        for (ui::Control* b : {&c.btnCancela, &c.btnExporta, &c.btnReenvia})
            EXPECT_TRUE(b->Visible());
        // A manifest in typing refuses all three.
        SoOManifesto(c, 79);
        ui->ExpectMessage(
            "Não é permitido o cancelamento da(s) MDFe(s) 79 pois somente é permitido o "
            "cancelamento de MDFe Autorizadas! ");
        Click(c.btnCancela);
        ui->ExpectMessage(
            "O(s) MDFe(s) 79 selecionado(s) não podem ser exportados! Somente é permitido "
            "exportar XML de MDFes Autorizados ou Cancelados! ");
        Click(c.btnExporta);
        ui->ExpectMessage(
            "Para a(s) mdfe(s) 79 selecionada(s) não é permitido envio de email! Somente é "
            "permitido enviar e-mail de MDFes Autorizadas ou Canceladas! ");
        Click(c.btnReenvia);
        EXPECT_TRUE(c.btnExporta.Enabled());
        // Both authorised ones exported into the folder chosen.
        for (int id : {77, 78}) {
            c.Q_MDFe.Locate("ID_MDFE", id);
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(1);
            c.Q_MDFe.Post();
        }
        c.Q_MDFe.Locate("ID_MDFE", 79);
        c.Q_MDFe.Edit();
        c.Q_MDFe.FieldByName("SEL").SetAsInteger(0);
        c.Q_MDFe.Post();
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        Click(c.btnExporta);
        EXPECT_TRUE(
            TemLinha(LinhasLogWeb(c), "32768|Xml gerado com Sucesso no caminho: " + pasta.Path()))
            << ::testing::PrintToString(LinhasLogWeb(c));
        ui->ExpectMessage("Deseja reenviar o email da MDFe?").Answer(ui::mrYes);
        Click(c.btnReenvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("32768|", 0) == 0 &&
                   l.find("! MDFe: 77 ! Destinatário :frota@rapido.com.br") != std::string::npos;
        })) << ::testing::PrintToString(log);
        // The cancellation of 78 through the dialog.
        SoOManifesto(c, 78);
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) MDFe(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocCancelamento", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, "Viagem cancelada pelo contratante");
            Click(d.B_OK);
        });
        Click(c.btnCancela);
        EXPECT_TRUE(c.btnCancela.Enabled());
    });
    WebMDFe().gerenciarMDFe();
    for (int id : {77, 78})
        EXPECT_EQ(velta::testing::ReadFileText(pasta.File(ChaveMDFe(id) + ".xml")),
                  ColunaMDFe(id, "ARQUIVO_MDFE"))
            << id;
    EXPECT_EQ(ColunaMDFe(78, "SITUACAO_MDFE"), "C");
    EXPECT_EQ(ColunaMDFe(78, "JUSTIFICATIVA_CANCELAMENTO"), "Viagem cancelada pelo contratante");
    const auto emails = PostsMDFe("email");
    ASSERT_EQ(emails.size(), 2u);
    EXPECT_NE(emails[0]->body.find("fiscal%40rapido.com.br"), std::string::npos);
    EXPECT_EQ(emails[0]->body.find("frota"), std::string::npos);
    EXPECT_NE(emails[1]->body.find("frota%40rapido.com.br"), std::string::npos);
    ASSERT_TRUE(smtp.WaitForMails(2, std::chrono::seconds(5)));
    EXPECT_EQ(smtp.Mails()[0].recipients, std::vector<std::string>{"fiscal@rapido.com.br"});
}

// The driver inclusion (its button hidden by the page set-up): the first
// authorised manifest gets the driver at the server and in the database;
// the run stops at a manifest in typing.
TEST_F(MDFeWeb, TheDriverGoesIntoTheAuthorisedManifestsUntilOneIsNot) {
    Autorizados({77});
    MDFe(78);
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_FUNCAO_MOTORISTA = 9");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
        "TIPO_PESSOA) VALUES (7, 7, 'MARIA SOUZA', '98765432100', 'SP', 'F')");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, "
        "CODIGO_FUNCAO) VALUES (31, 'MARIA SOUZA', 7, 9)");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_FALSE(c.btnInserirCondutor.Visible());
        ui->ExpectModal("TF_PesquisaGlobal5", [](ui::Form& form) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(form);
            p.Query.First();
            Click(p.B_OK);
        });
        ui->ExpectMessage(
            "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
            "\"Autorizada\"!");
        c.btnInserirCondutorClick(&c.btnInserirCondutor);
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 77 AND "
                    "ID_ENTIDADE = 7 AND NOME = 'MARIA SOUZA' AND CPF = '98765432100'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 78"), 1);
    const auto inclusoes = PostsMDFe("inccond");
    ASSERT_EQ(inclusoes.size(), 1u);
    const auto& form = inclusoes[0]->form;
    EXPECT_NE(std::find(form.begin(), form.end(), net::NameValue{"NomeCondutor", "MARIA SOUZA"}),
              form.end())
        << inclusoes[0]->body;
}

// The status reply chooses the mode shown; the mode change asks the server
// and shows the reason box in contingency; a refused change shows its box
// and reads the status again.
TEST_F(MDFeWeb, TheStatusAndTheModeChange) {
    MDFe(77);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_EQ(c.comboModo.Items().Count(), 2);
        struct Caso {
            const char* modo;
            int item;
        };
        for (const Caso& caso : {Caso{"CONTINGENCIA", 1}, Caso{"Normal", 0}}) {
            SCOPED_TRACE(caso.modo);
            c.validarStatusMDFe(std::string("[Status]\r\nAMBIENTE=2 - Homologação\r\nMODOATUAL=") +
                                caso.modo +
                                "\r\nSCAN=107 - Servico em Operacao\r\nNORMAL=107 - Servico em "
                                "Operacao\r\n[Estatística]\r\n");
            EXPECT_EQ(c.comboModo.ItemIndex(), caso.item);
            EXPECT_EQ(c.GroupBoxMotivoContingencia.Visible(), caso.item == 1);
            EXPECT_EQ(c.lblAmbiente.Caption(), "2 - Homologação");
        }
        c.comboModo.SetItemIndex(1);
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage(
            "Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
            "Contingência.");
        c.comboModoCloseUp(&c.comboModo);
        EXPECT_TRUE(c.GroupBoxMotivoContingencia.Visible());
        servidor->ScriptReply("mdfe", "modo", "EXCEPTION|EspdManModoException|Modo recusado");
        c.btnAtualizaStatus.SetEnabled(true);
        ui->ExpectMessageContaining("Problemas ao alterar Modo! Verifique a mensagem em vermelho");
        c.alterarModoMDFe("NORMAL");
        // The status read again after the refusal: the server's contingency.
        EXPECT_EQ(c.comboModo.ItemIndex(), 1);
        EXPECT_FALSE(c.btnAtualizaStatus.Enabled());
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(PedidosMDFe("GET /ManagerAPIWeb/mdfe/modo?Modo=CONTINGENCIA"), 1);
}

// The web console's manifest text: a complete CIOT gives its block (the
// registration padded to 12) and holds the contracting parties back;
// without CIOT and toll voucher one block per party; technical note
// 2021.001 not in force: no vehicle category and no PIX key.
TEST_F(MDFeWeb, TheCiotAndTheContractingPartiesOfTheWebText) {
    MDFe(77);
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME) "
        "VALUES (48001, 77, '44555666000262', 'TRANSPORTES RAPIDO LTDA')");
    Exec("DELETE FROM VELTA_FIS.MDFE_VALE_PEDAGIO");
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, "
        "CNPJ_RESPONSAVEL_CIOT) VALUES (48001, 77, '12345', '11222333000181')");
    auto conta = [](const std::string& texto, const std::string& palavra) {
        int n = 0;
        for (std::size_t p = texto.find(palavra); p != std::string::npos;
             p = texto.find(palavra, p + 1))
            ++n;
        return n;
    };
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        struct Caso {
            bool ciot;
            int ciots, contratantes;
        };
        for (const Caso& caso : {Caso{true, 1, 0}, Caso{false, 0, 2}}) {
            SCOPED_TRACE(caso.ciot);
            if (!caso.ciot)
                Exec("DELETE FROM VELTA_FIS.MDFE_CIOT");
            TMDFe m;
            m.id_mdfe = 77;
            c.gerarTX2MDFe(m, 1);
            const std::string tx2 = m.MDFe->Text();
            EXPECT_EQ(conta(tx2, "INCLUIRINFCIOT"), caso.ciots);
            EXPECT_EQ(conta(tx2, "CIOT_RODO_3=000000012345"), caso.ciots);
            EXPECT_EQ(conta(tx2, "INCLUIRINFCONTRATANTE"), caso.contratantes);
            EXPECT_EQ(conta(tx2, "CNPJ_RODO_173=44555666000262"), caso.contratantes / 2);
            for (const char* campo : {"CATEGCOMBVEIC_RODO_213", "PIX_215"})
                EXPECT_EQ(tx2.find(campo), std::string::npos) << campo;
        }
    });
    WebMDFe().gerenciarMDFe();
}

// The resolve of a manifest the server does not know posts the resolve and
// records its reply in the database log, under the manifest's own number;
// the log row is written outside the caller's transaction.
TEST_F(MDFeWeb, TheResolveReplyGoesToTheDatabaseLogOutsideTheTransaction) {
    MDFe(77, "P");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        Click(c.btnResolve);
        Db().StartTransaction();
        c.Registra_Log_Retorno("F_eDoc", "insert", "Linha da transacao desfeita");
        Db().Rollback();
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(PedidosMDFe("POST /ManagerAPIWeb/mdfe/resolve"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE FORM = 'F_eDoc' AND ACTION = "
                    "'insert' AND OBSERVACAO LIKE 'Resolve MDFE - 77 - %'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE OBSERVACAO = 'Linha da transacao "
                    "desfeita'"),
              1);
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "D");
}

TEST_F(MDFeWeb, ThePreviewMergesTheAuthorisedManifestsAfterNamingTheTypedOne) {
    Autorizados({77, 78});
    MDFe(79);
    velta::testing::TempDir pasta;
    SaidasGravadas saidas(pasta.Path());
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.btnPreview.Visible());
        c.b_SelecionarTodos.Click();
        ui->ExpectMessage(
            "Os Documentos 79 não serão impressos pois não se encontram Autorizados, Cancelados "
            "ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        Click(c.btnPreview);
        EXPECT_TRUE(c.btnPreview.Enabled());
    });
    WebMDFe().gerenciarMDFe();
    EXPECT_EQ(PedidosMDFe("GET /ManagerAPIWeb/mdfe/imprime?"), 2);
    const auto abertos = saidas.Recebidos(os::kOpenProgram, 1);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_NE(abertos[0].find("/MDFe"), std::string::npos) << abertos[0];
    std::string info;
    EXPECT_EQ(velta::testing::RunProgram("pdfinfo", {abertos[0]}, &info), 0) << info;
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
}

}  // namespace
}  // namespace velta::test
