// The web-API console's NF-e transmission on the demo's web branch (company
// 61, load 4901) against the document server: every invoice still to send
// converts to a valid NF-e; "Envia" on the load's invoices sends one batch,
// writes each invoice's situation and keeps the authorised XML as the
// server holds it; the checks before sending; the server's answers read
// into situations.

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include "ConsoleWebFixture.h"
#include "DemoWebFixture.h"

#include "database/demo/DemoDatabase.h"
#include "database/packages/Packages.h"
#include "edoc/common/ChaveAutorizada.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/utilities/U_eDocObservacao.h"
#include "framework/global/KeyLists.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/WriteRefusals.h"
#include "support/net/FakeSmtpServer.h"

namespace velta::test {
namespace {

TEST_F(DemoWeb, EnviaOsTresDaCargaNumLoteEGuardaASituacaoDeCadaUm) {
    NaCarga([&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnEnvia.Visible());
        ASSERT_EQ(c.Q_Romaneio.RecordCount(), 3);
        peer->ClearRequests();
        Click(c.btnEnvia);
        const auto pedidos = peer->Requests();
        const auto envios = std::count_if(pedidos.begin(), pedidos.end(), [](const auto& p) {
            return p.method == "POST" && p.path == "/ManagerAPIWeb/nfe/envia";
        });
        EXPECT_EQ(envios, 1);
        for (const auto& p : pedidos)
            if (p.path == "/ManagerAPIWeb/nfe/envia") {
                const std::string arquivo = p.Field("arquivo");
                EXPECT_EQ(arquivo.rfind("NumLote=", 0), 0u) << arquivo.substr(0, 40);
                EXPECT_NE(arquivo.find("\r\nFormato=tx2\r\nINCLUIR\r\n"), std::string::npos);
            }
        for (int id : {4901, 4902}) {
            EXPECT_EQ(Coluna(id, "SITUACAO"), "A") << id;
            EXPECT_FALSE(Coluna(id, "NUMERO_PROTOCOLO").empty()) << id;
            EXPECT_FALSE(Coluna(id, "DATA_AUTORIZACAO").empty()) << id;
            EXPECT_EQ(Coluna(id, "USUARIO_TRANSMISSAO"), "TESTE") << id;
            const std::string chave = Coluna(id, "CHAVE_ACESSO");
            const std::string servidorXml = c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", chave}});
            EXPECT_EQ(Coluna(id, "ARQUIVO_NFE"), servidorXml) << id;
            EXPECT_EQ(ErrosEsquemaNFe(servidorXml), "") << id;
            EXPECT_FALSE(Coluna(id, "ARQUIVO_TX2").empty()) << id;
        }
        // The Churrascaria's inactive registration: denied.
        EXPECT_EQ(Coluna(4903, "SITUACAO"), "G");
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("32768|NFe: 61001 : ", 0) == 0;
        })) << ::testing::PrintToString(log);
        // The load's rows are ticked again.
        int marcadas = 0;
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next())
            marcadas += c.Q_Romaneio.FieldByName("SEL").AsInteger();
        EXPECT_EQ(marcadas, 3);
    });
}

TEST_F(DemoWeb, ChecagensAntesDoEnvio) {
    NaCarga([&](TF_eDoc& c) {
        // Automatic numbering at the server: nothing sent.
        servidor->ScriptNumeroAutomatico("11222333006112", "nfe", true);
        peer->ClearRequests();
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l ==
                   "255|Atenção! Operação não permitida!\r    O ducumento NF-e está com "
                   "numeração\r      automática ativa no ManagerEdoc.";
        })) << ::testing::PrintToString(log);
        for (const auto& p : peer->Requests())
            EXPECT_NE(p.path, "/ManagerAPIWeb/nfe/envia");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "D");
        servidor->ScriptNumeroAutomatico("11222333006112", "nfe", false);
        // A contingency form without its reason.
        c.comboModo.SetItemIndex(3);
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        Click(c.btnEnvia);
        c.comboModo.SetItemIndex(0);
        // Only invoices in typing.
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 4902");
        ui->ExpectMessage(
            "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
            "tenha NFe em Processamento.");
        Click(c.btnEnvia);
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "D");
    });
}

TEST_F(DemoWeb, CinquentaEUmaNotasNaoSaemEResolverNaoConta) {
    NaCarga([&](TF_eDoc& c) {
        LimpaClausulaIn(1);
        for (int i = 0; i < 51; ++i)
            InsereClausulaIn(1, 90000 + i);
        base.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) SELECT "
            "CI.NUMERO, 61, 'D' FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1");
        c.Q_NFeSelecionada.Close();
        c.Q_NFeSelecionada.Open();
        ASSERT_EQ(c.Q_NFeSelecionada.RecordCount(), 51);
        ui->ExpectMessage("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        EXPECT_FALSE(c.verificaSelecaoEnvioResolve("E"));
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL >= 90000");
        EXPECT_TRUE(c.verificaSelecaoEnvioResolve("R"));
        // Nothing selected in a contingency form without reason: both warnings.
        LimpaClausulaIn(1);
        c.Q_NFeSelecionada.Close();
        c.Q_NFeSelecionada.Open();
        c.comboModo.SetItemIndex(3);
        ui->ExpectMessage("Atenção! Selecione uma nota para prosseguir! ");
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        EXPECT_FALSE(c.verificaSelecaoEnvioResolve("E"));
        ui.Verify();
        c.comboModo.SetItemIndex(0);
    });
}

// The server's consult lines as situations: the word, the reason's
// overrides, the EPEC key and the contingency registration.
TEST_F(DemoWeb, LinhasDaConsultaViramSituacoes) {
    NaCarga([&](TF_eDoc& c) {
        const std::string normal = "35261211222333006112550010000610011000049016";
        std::string epec = normal;
        epec[34] = '4';
        struct Caso {
            std::string linha;
            std::string letra;
        };
        const Caso casos[] = {
            {"135000000000001|" + normal + "|100|Autorizado o uso da NF-e|AUTORIZADA", "A"},
            {"135000000000001|" + normal + "|204|Rejeicao: Duplicidade de NF-e|AUTORIZADA", "P"},
            {"|" + normal + "|208|Rejeicao: CNPJ do destinatario invalido|REJEITADA", "D"},
            {"|" + normal + "|999|Uso ja AUTORIZADO|REJEITADA", "P"},
            {"|" + normal + "|124|Evento registrado|REGISTRADA", "REGISTRADA"},
            {"135000000000002|" + normal + "|110|Uso Denegado|DENEGADA", "G"},
            {"|" + epec + "|215|Rejeicao: falha no schema|REJEITADA", "P"},
            // Never "A" without the authority's protocol.
            {"|" + normal + "|100|Autorizado o uso da NF-e|AUTORIZADA", "P"},
        };
        for (const Caso& k : casos) {
            TRetornoManager r;
            c.lerRetornoManager(k.linha, r, 4901);
            EXPECT_EQ(r.situacao, k.letra) << k.linha;
        }
        TRetornoManager r;
        c.lerRetornoManager("|" + epec + "|215|x|REJEITADA", r, 4901);
        EXPECT_TRUE(r.EPEC);
        EXPECT_EQ(r.modeloDocumento, "55");
        c.interpretarRetorno(4901, normal, r, false, "FS-DA",
                             "|" + normal + "|999|NFe REGISTRADA em contingencia 999|REGISTRADA");
        EXPECT_EQ(r.situacao, "P");
        EXPECT_EQ(r.codigoRetorno, "999");
        EXPECT_EQ(r.descricaoRetorno, "NFe emitida em Contingência FS-DA");
    });
}

// A batch consult without a line for an invoice leaves it in processing,
// nothing discarded; the contingency reasons skip their empty pieces.
TEST_F(DemoWeb, SemLinhaNaConsultaFicaEmProcessamentoEMotivosSemVazios) {
    NaCarga([&](TF_eDoc& c) {
        servidor->ScriptReply("nfe", "consulta", "");
        peer->ClearRequests();
        Click(c.btnEnvia);
        for (int id : {4901, 4902, 4903})
            EXPECT_EQ(Coluna(id, "SITUACAO"), "P") << id;
        for (const auto& p : peer->Requests())
            EXPECT_NE(p.path, "/ManagerAPIWeb/nfe/descarta");
        struct Caso {
            std::string texto;
            std::vector<std::string> itens;
        };
        for (const Caso& k : {Caso{"a;;b", {"a", "b"}}, Caso{" ; Falha ;", {"Falha"}}, Caso{"", {}},
                              Caso{"Sem ponto e vírgula", {"Sem ponto e vírgula"}}}) {
            c.carregarMotivosContingencia(k.texto);
            std::vector<std::string> itens;
            for (int i = 0; i < c.ComboBoxMotivoContingencia.Items().Count(); ++i)
                itens.push_back(c.ComboBoxMotivoContingencia.Items()[i]);
            EXPECT_EQ(itens, k.itens) << k.texto;
        }
    });
}

// In EPEC the server registers the prior event (124, received): the invoice
// is discarded at the server and sent once more outside the server's mode,
// its text ending "SALVAR" and "ignorarmodo=true".
TEST_F(DemoWeb, EpecRegistradoEDescartadoEReenviadoIgnorandoOModo) {
    NaCarga([&](TF_eDoc& c) {
        c.IdHTTP1->validaException(c.IdHTTP1->get("nfe", "modo", {{"Modo", "EPEC"}}));
        c.comboModo.SetItemIndex(3);
        c.ComboBoxMotivoContingencia.SetItemIndex(0);
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(
                c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger() == 4901 ? 1 : 0);
            c.Q_Romaneio.Post();
        }
        peer->ClearRequests();
        Click(c.btnEnvia);
        const std::string chave = Coluna(4901, "CHAVE_ACESSO");
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_EQ(chave[34], '4');
        std::vector<std::string> envios;
        int descartes = 0;
        for (const auto& p : peer->Requests()) {
            if (p.path == "/ManagerAPIWeb/nfe/envia")
                envios.push_back(p.Field("arquivo"));
            descartes += p.path == "/ManagerAPIWeb/nfe/descarta" && p.Field("chaveNota") == chave;
        }
        ASSERT_EQ(envios.size(), 2u) << ::testing::PrintToString(LinhasLogWeb(c));
        EXPECT_EQ(envios[0].find("ignorarmodo"), std::string::npos);
        EXPECT_NE(envios[1].find("\r\nSALVAR\r\nignorarmodo=true"), std::string::npos)
            << envios[1].substr(envios[1].size() - 60);
        EXPECT_EQ(descartes, 1);
        EXPECT_EQ(Coluna(4901, "FORMA_EMISSAO"), "4");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A") << ::testing::PrintToString(LinhasLogWeb(c));
        EXPECT_EQ(ErrosEsquemaNFe(Coluna(4901, "ARQUIVO_NFE")), "");
    });
}

// A refusal discards the invoice at the server and returns it to typing in
// the normal form; an exception reply to the send leaves every invoice in
// processing.
TEST_F(DemoWeb, RejeitadaVoltaADigitacaoEExcecaoNoEnvioDeixaEmProcessamento) {
    NaCarga([&](TF_eDoc& c) {
        const std::string chave = [&] {
            db::Statement s =
                base.Prepare("SELECT CHAVE_ACESSO FROM VELTA_NFE.VW_NFE2 WHERE ID_NOTA = 4902");
            s.Bind(db::Params());
            const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
            s.Reset();
            return v;
        }();
        servidor->ScriptOutcome(chave,
                                {"REJEITADA", "208", "Rejeicao: IE do destinatario invalida"});
        servidor->ScriptException("nfe", "envia", "EspdManTX2Exception", "lote recusado", 1);
        Click(c.btnEnvia);
        for (int id : {4901, 4902, 4903})
            EXPECT_EQ(Coluna(id, "SITUACAO"), "P") << id;
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("255|", 0) == 0 && l.find("lote recusado") != std::string::npos;
        })) << ::testing::PrintToString(log);
        // Sent again (the invoices back in typing): the refused one returns to
        // typing, discarded at the server.
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE CODIGO_EMPRESA = 61");
        peer->ClearRequests();
        Click(c.btnEnvia);
        EXPECT_EQ(Coluna(4902, "SITUACAO"), "D");
        EXPECT_EQ(Coluna(4902, "FORMA_EMISSAO"), "1");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
        const auto pedidos = peer->Requests();
        EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [&](const auto& p) {
            return p.path == "/ManagerAPIWeb/nfe/descarta" && p.Field("chaveNota") == chave;
        }));
    });
}

// Resolve: only in the normal form; an invoice the server already
// authorised is applied without a resolve request; one the server does not
// know goes back to typing without a discard; a row without key goes back
// to typing; a failed request keeps the invoice in processing.
TEST_F(DemoWeb, ResolveDasNotasEmProcessamento) {
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        const std::string chave1 = Coluna(4901, "CHAVE_ACESSO");
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', ARQUIVO_NFE = NULL WHERE "
            "ID_NOTA_FISCAL = 4901");
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = NULL WHERE "
            "ID_NOTA_FISCAL = 4902");
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = "
            "'35261211222333006112550010000619991000049996' WHERE ID_NOTA_FISCAL = 4903");
        // Outside the normal form only the warning.
        c.comboModo.SetItemIndex(1);
        ui->ExpectMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        Click(c.btnResolve);
        EXPECT_EQ(Coluna(4902, "SITUACAO"), "P");
        c.comboModo.SetItemIndex(0);
        peer->ClearRequests();
        Click(c.btnResolve);
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
        EXPECT_EQ(Coluna(4901, "ARQUIVO_NFE"),
                  c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", chave1}}));
        EXPECT_EQ(Coluna(4902, "SITUACAO"), "D");
        EXPECT_EQ(Coluna(4903, "SITUACAO"), "D");
        int resolve = 0, descarta = 0;
        for (const auto& p : peer->Requests()) {
            resolve += p.path == "/ManagerAPIWeb/nfe/resolve";
            descarta += p.path == "/ManagerAPIWeb/nfe/descarta";
        }
        EXPECT_EQ(resolve, 1);  // the unknown invoice only
        EXPECT_EQ(descarta, 0);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::find(log.begin(), log.end(), "0|NFe Resolvida!!") != log.end());

        // A request failing on the way: still in processing, nothing
        // discarded.
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 4903");
        LimpaClausulaIn(1);
        peer->ScriptFault("POST", "/ManagerAPIWeb/nfe/resolve", peers::Fault{500, "erro"});
        peer->ClearRequests();
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(
                c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger() == 4903 ? 1 : 0);
            c.Q_Romaneio.Post();
        }
        Click(c.btnResolve);
        EXPECT_EQ(Coluna(4903, "SITUACAO"), "P");
        for (const auto& p : peer->Requests())
            EXPECT_NE(p.path, "/ManagerAPIWeb/nfe/descarta");
    });
}

TEST_F(DemoWeb, AutorizadaComAChaveNaoGravadaGuardaAChaveDoSeuXml) {
    // The TX2 and the key cannot be stored (as a full disk refuses them):
    // the authorised invoices take their keys from the XML kept with them.
    velta::testing::RefuseWrites(base, {"RECUSA_TX2", "VELTA_NFE.NOTA_FISCAL",
                                        "UPDATE OF ARQUIVO_TX2", "", "ORA-20001: disco cheio"});
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        int autorizadas = 0;
        for (int id : {4901, 4902, 4903}) {
            SCOPED_TRACE(id);
            if (Coluna(id, "SITUACAO") != "A")
                continue;  // the demo's SEFAZ denies one recipient
            ++autorizadas;
            const std::string chave = ChaveDoXmlAutorizado(Coluna(id, "ARQUIVO_NFE"));
            ASSERT_EQ(chave.size(), 44u);
            EXPECT_EQ(Coluna(id, "CHAVE_ACESSO"), chave);
            EXPECT_TRUE(TemLinha(log, "32768|NFe " + Coluna(id, "NUMERO_DOCUMENTO") +
                                          ": chave de acesso " + chave +
                                          " recuperada do XML autorizado."))
                << ::testing::PrintToString(log);
        }
        EXPECT_GE(autorizadas, 2);
    });
}

TEST_F(DemoWeb, ResolveDevolveAChaveDaNotaAutorizadaPeloSeuXml) {
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        const std::string chave1 = Coluna(4901, "CHAVE_ACESSO");
        const std::string chave2 = Coluna(4902, "CHAVE_ACESSO");
        // Authorised while their keys failed to store; the second keeps an
        // XML whose protocol names another key.
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL IN (4901, "
            "4902)");
        std::string outro = Coluna(4902, "ARQUIVO_NFE");
        const std::size_t p = outro.find("<chNFe>" + chave2);
        ASSERT_NE(p, std::string::npos);
        outro.replace(p + 7, 44, chave1);
        db::Params x;
        x.CreateParam("XML").SetAsString(outro);
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = 4902", x);
        LimpaClausulaIn(1);
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(
                c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger() != 4903 ? 1 : 0);
            c.Q_Romaneio.Post();
        }
        peer->ClearRequests();
        c.RichProgresso.Clear();
        Click(c.btnResolve);
        EXPECT_EQ(Coluna(4901, "CHAVE_ACESSO"), chave1);
        EXPECT_EQ(Coluna(4902, "CHAVE_ACESSO"), "");
        EXPECT_EQ(Coluna(4901, "SITUACAO") + Coluna(4902, "SITUACAO"), "AA");
        // Nothing asked of the server: nothing resolved, discarded or typed again.
        EXPECT_TRUE(peer->Requests().empty());
        const auto log = LinhasLogWeb(c);
        const std::string n1 = Coluna(4901, "NUMERO_DOCUMENTO");
        const std::string n2 = Coluna(4902, "NUMERO_DOCUMENTO");
        EXPECT_TRUE(TemLinha(log, "32768|NFe " + n1 + " autorizada: chave de acesso " + chave1 +
                                      " recuperada do XML autorizado."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "255|Atenção! A NFe " + n2 +
                                      " está autorizada sem chave de acesso e o XML gravado não a "
                                      "comprova; consulte-a pela SEFAZ antes de qualquer outra "
                                      "operação."));
    });
    EXPECT_EQ(ChaveDoXmlAutorizado("<!DOCTYPE x><nfeProc/>"), "");
}

// "Atualiza" reads the server's NF-e status into the labels and the mode
// selector and stays disabled until its timer fires; in FS-DA or EPEC it
// asks nothing. The selector switches the server's mode once confirmed.
TEST_F(DemoWeb, AtualizaStatusEModoDoServidor) {
    NaCarga([&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnAtualizaStatus.Visible());
        const std::string resto =
            "\r\nSCAN=|123Em operação\r\nNORMAL=|123Em operação\r\n[Estatística]\r\n";
        servidor->ScriptReply("nfe", "status", "AMBIENTE=Homologação\r\nMODOATUAL=SVCRS" + resto);
        Click(c.btnAtualizaStatus);
        EXPECT_EQ(c.lblAmbiente.Caption(), "Homologação");
        EXPECT_EQ(c.comboModo.ItemIndex(), 2);
        EXPECT_TRUE(c.GroupBoxMotivoContingencia.Visible());
        EXPECT_EQ(c.lblSefaz.Caption(), "Em operação");
        EXPECT_FALSE(c.btnAtualizaStatus.Enabled());
        EXPECT_TRUE(c.TimerAtualizaStatus.Enabled());
        c.TimerAtualizaStatus.Fire();
        EXPECT_TRUE(c.btnAtualizaStatus.Enabled());
        c.comboModo.SetItemIndex(0);
        servidor->ScriptReply("nfe", "status", "AMBIENTE=Homologação\r\nMODOATUAL=EPEC" + resto);
        Click(c.btnAtualizaStatus);
        EXPECT_EQ(c.comboModo.ItemIndex(), 3);
        EXPECT_FALSE(c.TimerAtualizaStatus.Enabled());
        // In EPEC (and FS-DA) nothing is asked.
        c.TimerAtualizaStatusTimer(nullptr);
        peer->ClearRequests();
        Click(c.btnAtualizaStatus);
        c.comboModo.SetItemIndex(1);
        Click(c.btnAtualizaStatus);
        EXPECT_TRUE(peer->Requests().empty());

        c.preencherModosNFe();
        c.comboModo.SetItemIndex(2);
        ASSERT_EQ(c.comboModo.Items()[2], "SVC-AN");
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage(
            "Modo de Emissão alterado com sucesso para Contingência SVC-AN\rInforme o Motivo da "
            "Contingência.");
        c.comboModoCloseUp(nullptr);
        const auto pedidos = PedidosDoPeer(peer.get());
        EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const std::string& p) {
            return p.find("/ManagerAPIWeb/nfe/modo?Modo=SVCAN") != std::string::npos;
        })) << ::testing::PrintToString(pedidos);
    });
}

// E-mail: one request per billing address of the recipient, none for a
// recipient without one; export: only authorised or cancelled invoices, the
// XML landing under its key as the server holds it.
TEST_F(DemoWeb, EmailPorEnderecoEXmlExportadoComOsBytesDoServidor) {
    for (int i = 0; i < 3; ++i)
        base.ExecSQL(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, "
            "TIPO_MAIL, EMAIL) VALUES (" +
            std::to_string(4990 + i) + ", 103, 'FA', 'nfe" + std::to_string(i) +
            "@cerrado.com.br')");
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        const std::string chave = Coluna(4901, "CHAVE_ACESSO");
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        peer->ClearRequests();
        c.enviarEmailNFe(chave, "Distribuidora Carnes do Cerrado S.A.", "61001", 103);
        int emails = 0;
        for (const auto& p : peer->Requests())
            emails += p.path == "/ManagerAPIWeb/nfe/email";
        // The three addresses added and those the demo gives the recipient.
        db::Statement conta = base.Prepare(
            "SELECT COUNT(DISTINCT EMAIL) FROM VELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 103 "
            "AND TIPO_MAIL = 'FA'");
        conta.Bind(db::Params());
        ASSERT_TRUE(conta.Step());
        const int enderecos = static_cast<int>(conta.Value(0).AsInteger());
        conta.Reset();
        EXPECT_GE(enderecos, 3);
        EXPECT_EQ(emails, enderecos) << ::testing::PrintToString(LinhasLogWeb(c));
        EXPECT_TRUE(smtp.WaitForMails(enderecos, std::chrono::seconds(5)));
        c.enviarEmailNFe(chave, "Ninguem", "61001", 999999);
        auto log = LinhasLogWeb(c);
        EXPECT_EQ(log.back(),
                  "255|Não  existe email cadastrado para destinatário: Ninguem, nota :61001");

        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 4903");
        db::Query& sel = *c.selecionarNFe();
        ui->ExpectMessage(
            "A(s) nota(s) 61003 selecionada(s) não podem ser exportadas! Somente é "
            "permitido exportar XML de notas fiscais Autorizadas ou Canceladas! ");
        EXPECT_THROW(c.verificaSelecaoExportaXml(sel), rtl::EAbort);
        c.exportarXMLNFe(chave, pasta.Path(), 4901);
        std::ifstream in(pasta.Path() + "/" + chave + ".xml", std::ios::binary);
        std::stringstream lido;
        lido << in.rdbuf();
        EXPECT_EQ(lido.str(), c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", chave}}));
    });
}

// The load page's "Observações" opens the observations dialog with the
// console, which writes the text to every selected invoice.
TEST_F(DemoWeb, ObservacoesDaCargaPeloDialogoComOConsole) {
    NaCarga([&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnObservacoesRomaneio.Visible());
        ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocObservacao&>(form);
            Fill(d.DBMemo1, "Entregar na doca 4");
            Click(d.B_Grava);
        });
        ui->ExpectMessage(
              "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em "
              "todas NFe´s selecionadas.\nCofirma a operação?")
            .Answer(ui::mrYes);
        Click(c.btnObservacoesRomaneio);
    });
    db::Statement s = base.Prepare(
        "SELECT COUNT(*) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 4901 AND "
        "OBSERVACOES_CORPO = 'Entregar na doca 4'");
    s.Bind(db::Params());
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Value(0).AsInteger(), 3);
    s.Reset();
}

// Every invoice of the web branch still to send, built by its console and
// posted to the document server, becomes a valid NF-e.
TEST_F(DemoWeb, CadaNotaDaFilialWebViraNFeValidaNoServidor) {
    std::vector<int> notas;
    {
        db::Statement s = base.Prepare(
            "SELECT NF.ID_NOTA_FISCAL FROM VELTA_NFE.NOTA_FISCAL NF WHERE NF.CODIGO_EMPRESA = 61"
            " AND NVL(NF.SITUACAO, 'D') IN ('D', 'P') AND NVL(NF.MODELO, '55') = '55' ORDER BY 1");
        s.Bind(db::Params());
        while (s.Step())
            notas.push_back(static_cast<int>(s.Value(0).AsInteger()));
        s.Reset();
    }
    // Load 4901's three, load 4902's and the follow-ups' load 55001.
    ASSERT_EQ(notas.size(), 5u);
    int lote = 0;
    for (int id : notas) {
        ui->ExpectModal("TF_eDoc", [&](ui::Form& form) {
            auto& c = dynamic_cast<TF_eDoc&>(form);
            c.lblAmbiente.SetCaption("Homologação");
            TNFe nfe;
            nfe.id_nota = id;
            c.gerarTX2NFe(nfe);
            ++lote;
            c.IdHTTP1->validaException(c.IdHTTP1->post(
                "nfe", "envia",
                {{"arquivo",
                  "NumLote=" + std::to_string(lote) + "\r\nFormato=tx2\r\n" + nfe.NFe->Text()}}));
            const std::string situacao =
                c.IdHTTP1->get("nfe", "consulta",
                               {{"Filtro", "chave=" + nfe.chave_acesso}, {"Campos", "situacao"}});
            EXPECT_TRUE(situacao.rfind("AUTORIZADA", 0) == 0 || situacao.rfind("DENEGADA", 0) == 0)
                << "invoice " << id << ": " << situacao;
            if (situacao.rfind("AUTORIZADA", 0) == 0) {
                EXPECT_EQ(ErrosEsquemaNFe(
                              c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", nfe.chave_acesso}})),
                          "")
                    << "invoice " << id;
            }
            Click(c.B_Sair);
        });
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        ASSERT_NE(web, nullptr);
        web->gerenciarNFe(id);
        ui::App().ProcessMessages();
    }
    EXPECT_EQ(lote, 5);
}

// The demo's invoice left in processing (load 4902): the server no longer
// holds it, so Resolve returns it to typing without a discard, and it is
// then sent and authorised.
TEST_F(DemoWeb, NotaDoDemoEmProcessamentoResolvidaEEnviada) {
    NaCarga(4902, [&](TF_eDoc& c) {
        ASSERT_EQ(c.Q_Romaneio.RecordCount(), 1);
        ASSERT_EQ(Coluna(4904, "SITUACAO"), "P");
        peer->ClearRequests();
        Click(c.btnResolve);
        EXPECT_EQ(Coluna(4904, "SITUACAO"), "D");
        for (const auto& p : peer->Requests())
            EXPECT_NE(p.path, "/ManagerAPIWeb/nfe/descarta");
        Click(c.btnEnvia);
        EXPECT_EQ(Coluna(4904, "SITUACAO"), "A") << ::testing::PrintToString(LinhasLogWeb(c));
        EXPECT_FALSE(Coluna(4904, "NUMERO_PROTOCOLO").empty());
    });
}

}  // namespace
}  // namespace velta::test
