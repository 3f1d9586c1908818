// The web-API console's CT-e on the real schema against the document server
// on 127.0.0.1 and its SEFAZ simulator: the TX2 of the three layouts from
// the shared builder, the send of layout 4.00 one CT-e at a time and of the
// older layouts in one batch, the checks before sending, and the resolve of
// CT-e left in processing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTeWebFixture.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/utilities/U_eDocObservacao.h"
#include "platform/rtl/StringList.h"

namespace velta::test {
namespace {

class CTeEnvioWeb : public CTeWeb {
protected:
    void SetUp() override {
        CTeWeb::SetUp();
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (1, 1, 'FA', 'faturamento@velta.com.br'), (2, 1, 'FA', "
            "'fiscal@velta.com.br'), (3, 1, 'CO', 'comercial@velta.com.br')");
    }
    // The company's CT-e layout and the CT-e's own.
    void Layout(const std::string& versao) {
        Exec("UPDATE VELTA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '" + versao +
             "' WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE VELTA_FIS.CTE SET VERSAO_MODAL = '" + versao + "'");
    }
    // The requests of one operation ("POST /ManagerAPIWeb/cte/envia" …).
    int PedidosCTe(const std::string& inicio) const {
        int n = 0;
        for (const std::string& p : Pedidos())
            if (p.rfind(inicio, 0) == 0)
                ++n;
        return n;
    }
    std::vector<std::string> Pedidos() const { return PedidosDoPeer(peer.get()); }
    // The text the web console builds for CT-e `id`.
    std::string TX2Web(TF_eDoc& c, int id) {
        TCTe r;
        r.id_cte = id;
        c.gerarTX2CTe(r);
        return r.CTe->Text();
    }
};

// The three layouts from the shared builder, each with the payer's billing
// e-mails; the batch header goes before every layout but 4.00.
TEST_F(CTeEnvioWeb, TheThreeLayoutsAndTheirBatchHeader) {
    CTe(1, 12, "D");
    const std::pair<const char*, const char*> versoes[] = {{"4.00", "cte/cte_400_web.tx2"},
                                                           {"3.00", "cte/cte_300_web.tx2"},
                                                           {"2.00", "cte/cte_200_web.tx2"}};
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        for (const auto& [versao, golden] : versoes) {
            SCOPED_TRACE(versao);
            Layout(versao);
            c.abrirParametros(1);
            const std::string tx2 = TX2Web(c, 1);
            ConfereGolden(tx2, golden);
            EXPECT_EQ(ColunaCTe(1, "ARQUIVO_TX2"), tx2);
            rtl::TStringList lote;
            const double numero = c.gerarNumeroLoteCTe(lote);
            EXPECT_GT(numero, 0);
            EXPECT_EQ(lote.Count(), std::string(versao) == "4.00" ? 0 : 4);
            if (lote.Count() == 4) {
                EXPECT_EQ(lote[0], "incluirenviCTe");
                EXPECT_EQ(lote[2], std::string("versao=") + versao);
                EXPECT_EQ(lote[3], "salvarenviCTe");
            }
        }
    });
    Web().gerenciarCTe();
}

// The groups of the kinds of CT-e a table of cases shows: each case sets
// the CT-e up and names lines the text must hold and must not.
TEST_F(CTeEnvioWeb, TheGroupsFollowTheKindOfCTeAndTheLayout) {
    struct Caso {
        const char* nome;
        const char* versao;
        std::vector<std::string> preparo;
        std::vector<std::string> tem;
        std::vector<std::string> naoTem;
    };
    const std::string chaveAnterior = ChaveCTe(90);
    const Caso casos[] = {
        {"five vehicles give four, traction first",
         "3.00",
         {"INSERT INTO VELTA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, TIPO_RODADO) VALUES "
          "(2, 1, 'REB0001', '03'), (3, 1, 'REB0002', '03'), (4, 1, 'REB0003', '03'), (5, 1, "
          "'REB0004', '03')",
          "UPDATE VELTA_FIS.CTE_VEICULO SET TIPO_RODADO = '03' WHERE ID_CTE_VEICULO = 1",
          "UPDATE VELTA_FIS.CTE_VEICULO SET TIPO_RODADO = '00' WHERE ID_CTE_VEICULO = 3"},
         {"salvarinfQ\r\nincluirObsCont\r\nXCAMPO_89=PLACA\r\nXTEXTO_90=REB0002\r\n"
          "salvarObsCont\r\nincluirObsCont\r\nXCAMPO_89=PLACA\r\nXTEXTO_90=ABC1D23\r\n"
          "salvarObsCont\r\nincluirObsCont\r\nXCAMPO_89=PLACA\r\nXTEXTO_90=REB0001\r\n"
          "salvarObsCont\r\nincluirObsCont\r\nXCAMPO_89=PLACA\r\nXTEXTO_90=REB0003\r\n"},
         {"REB0004", "incluirveic"}},
        {"a 4.00 complement carries only its complemented CT-e",
         "4.00",
         {"UPDATE VELTA_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = '" + ChaveCTe(80) +
              "'",
          "INSERT INTO VELTA_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, "
          "CHAVE_ACESSO_COMPLEMENTO) VALUES (7, 1, '" +
              ChaveCTe(81) + "')",
          "INSERT INTO VELTA_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, "
          "ID_CTE_COMPLEMENTO, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (1, 7, 1, 50)"},
         {"incluirinfCTeComp\r\nCHAVE_467=" + ChaveCTe(81) +
          "\r\nsalvarinfCTeComp\r\nincluircompComp\r\nXNOME_471=FRETE PESO\r\n"
          "VCOMP_472=50.00\r\nsalvarcompComp\r\nincluirinfCTeComp\r\nCHCTE_1414=" +
          ChaveCTe(80) + "\r\nsalvarinfCTeComp\r\n"},
         {"incluirInfNFe", "incluirComp\r", "incluirinfQ", "incluirObsCont"}},
        {"previous documents inside their issuer's record",
         "4.00",
         {"INSERT INTO VELTA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) "
          "VALUES (1, 1, '" +
              chaveAnterior + "')",
          "UPDATE VELTA_VEN.ENTIDADE SET RG_INSCRICAO = '111222333444' WHERE ID_ENTIDADE = 1"},
         {"incluiremiDocAnt\r\nCNPJ_284=11222333000181\r\nIE_286=111222333444\r\nUF_287=SP\r\n"
          "XNOME_288=FRIGORIFICO VELTA LTDA\r\nincluiridDocAntEle\r\nCHCTE_1410=" +
          chaveAnterior + "\r\nsalvaridDocAntEle\r\nsalvaremiDocAnt\r\n"},
         {"incluirinfCTeMultimodal"}},
        {"no issuer of the previous documents, no record",
         "4.00",
         {"INSERT INTO VELTA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) "
          "VALUES (1, 1, '" +
          std::string(44, '9') + "')"},
         {},
         {"incluiremiDocAnt", "incluiridDocAntEle"}},
        {"the older layout's insurance and toll vouchers",
         "2.00",
         {"INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
          "NOME_SEGURADORA, NUMERO_APOLICE, NUMERO_AVERBACAO, VALOR_CARGA) VALUES (1, 1, 4, "
          "'SEGURADORA AZUL', 'AP123', 'AV9', 0)",
          "INSERT INTO VELTA_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, "
          "NUMERO_COMPROVANTE, CNPJ_PAGAMENTO) VALUES (1, 1, '12.345.678/0001-95', '555', "
          "'11.222.333/0001-81')"},
         {"incluirseg\r\nRESPSEG_299=4\r\nXSEG_300=SEGURADORA AZUL\r\nNAPOL_301=AP123\r\n"
          "NAVER_302=AV9\r\nsalvarseg\r\n",
          "incluirvalePed\r\nCNPJFORN_1002=12345678000195\r\nNCOMPRA_1003=555\r\n"
          "CNPJPG_1004=11222333000181\r\nsalvarvalePed\r\n"},
         {"VCARGA_675"}},
        {"no hash without the switch, the technician's contact all the same",
         "4.00",
         {"UPDATE VELTA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0, "
          "RESPONSAVEL_TECNICO_CNPJ = '99888777000100' WHERE CODIGO_EMPRESA = 1"},
         {"CNPJ_471=99888777000100\r\n"},
         {"IDCSRT_475", "HASHCSRT_476"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Exec("DELETE FROM VELTA_FIS.CTE");
        for (const char* tabela :
             {"CTE_DOCUMENTO", "CTE_SERVICO_COMPONENTE", "CTE_CARGA", "CTE_VEICULO",
              "CTE_MOTORISTA", "CTE_SEGURO", "CTE_DOCANTERIOR", "CTE_COMPLEMENTO",
              "CTE_COMPLEMENTO_COMPONENTE", "CTE_VALE_PEDAGIO"})
            Exec(std::string("DELETE FROM VELTA_FIS.") + tabela);
        LimpaClausulaIn(15);
        CTe(1, 12, "D");
        Layout(caso.versao);
        for (const std::string& sql : caso.preparo)
            Exec(sql);
        TX2CTe construtor;
        TCTe r;
        r.id_cte = 1;
        construtor.gerar(r, {});
        const std::string tx2 = r.CTe->Text();
        for (const std::string& linha : caso.tem)
            EXPECT_NE(tx2.find(linha), std::string::npos) << linha << "\n" << tx2;
        for (const std::string& linha : caso.naoTem)
            EXPECT_EQ(tx2.find(linha), std::string::npos) << linha << "\n" << tx2;
    }
}

// A payer without a billing e-mail: an empty line and three red lines.
TEST_F(CTeEnvioWeb, APayerWithoutBillingEmailLogsThreeRedLines) {
    CTe(1, 12, "D");
    Exec("DELETE FROM VELTA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FA'");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        const std::string tx2 = TX2Web(c, 1);
        EXPECT_NE(tx2.find("emaildestinatario=\r\n"), std::string::npos) << tx2;
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "255|Email não enviado ao Remetente"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log,
                             "255|Informe o email do tipo Faturamento no cadastro de Entidade - "
                             "Aba \"Email\""));
        EXPECT_TRUE(TemLinha(log, "255|Remetente: 1 - FRIGORIFICO VELTA LTDA"));
    });
    Web().gerenciarCTe();
}

// Layout 4.00 through the server: one CT-e at a time, the CT-e SEFAZ
// authorises in "A" with its protocol and XML, the one it rejects left in
// "P" without a result line, the one the check refuses kept out in "D".
TEST_F(CTeEnvioWeb, Layout400GoesOneAtATimeAndOnlyAnAuthorisationIsApplied) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    CTe(3, 14, "D", "1234567");
    Layout("4.00");
    sim().ScriptProtocolCode(ChaveCTe(13), "209", "IE do emitente nao cadastrada");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        MarcaCTeWeb(c.Q_Cte, {1, 2, 3});
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "0|CTe 12 enviado a SEFAZ.")) << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "32768|CTe: 12 : Resultado: 100  Autorizado o uso do CT-e"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "255|ERRO TAG CTe " + ChaveCTe(14) +
                                      ".O campo Capacidade (KG) do Veículo ABC1D23 ultrapassou "
                                      "6 caracteres."))
            << ::testing::PrintToString(log);
        for (const std::string& l : log)
            EXPECT_EQ(l.find("CTe: 13 :"), std::string::npos) << l;
    });
    Web().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");
    EXPECT_EQ(ColunaCTe(1, "NUMERO_PROTOCOLO"), sim().Protocol(ChaveCTe(12)));
    const std::string xml = ColunaCTe(1, "ARQUIVO_CTE");
    EXPECT_EQ(Valida(xml, "cte_v4_0/procCTe_v4.00.xsd"), "") << xml.substr(0, 300);
    EXPECT_NE(ColunaCTe(1, "ARQUIVO_TX2")
                  .find("emaildestinatario=faturamento@velta.com.br,"
                        "fiscal@velta.com.br"),
              std::string::npos);
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "P");
    EXPECT_EQ(ColunaCTe(2, "ARQUIVO_CTE"), "");
    EXPECT_EQ(ColunaCTe(3, "SITUACAO"), "D");
    EXPECT_EQ(PedidosCTe("POST /ManagerAPIWeb/cte/envia"), 2);
    ASSERT_EQ(Recebidos().size(), 2u);
}

// The older layouts in one batch: one post, each consult line applied to
// its CT-e; a CT-e failing the check stays out, and a batch of none is not
// posted.
TEST_F(CTeEnvioWeb, TheOlderLayoutsGoInOneBatchReadBackByItsNumber) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    CTe(3, 14, "D", "1234567");
    Layout("3.00");
    servidor->ScriptOutcome(ChaveCTe(12), {"AUTORIZADA", "100", "Autorizado o uso do CT-e"});
    servidor->ScriptOutcome(ChaveCTe(13), {"DENEGADA", "110", "Uso Denegado"});
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        MarcaCTeWeb(c.Q_Cte, {1, 2, 3});
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log,
                             "255|ERRO TAG CTe 14.O campo Capacidade (KG) do Veículo "
                             "ABC1D23 ultrapassou 6 caracteres."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "0|CTe 12 adicionado ao lote."));
        EXPECT_TRUE(TemLinha(log, "32768|CTe: 12 : Resultado: 100  Autorizado o uso do CT-e"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "255|CTe: 13 : Resultado: 110  Uso Denegado"));
        // Only the CT-e that cannot pass: nothing posted.
        MarcaCTeWeb(c.Q_Cte, {3});
        Click(c.btnEnvia);
    });
    Web().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "G");
    EXPECT_EQ(ColunaCTe(3, "SITUACAO"), "D");
    EXPECT_EQ(PedidosCTe("POST /ManagerAPIWeb/cte/envia"), 1);
    EXPECT_EQ(PedidosCTe("GET /ManagerAPIWeb/cte/consulta"), 1);
    EXPECT_TRUE(Recebidos().empty());
}

TEST_F(CTeEnvioWeb, AutomaticNumberingAtTheServerStopsTheSend) {
    CTe(1, 12, "D");
    Layout("4.00");
    servidor->ScriptNumeroAutomatico("11222333000181", "cte", true);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        Click(c.btnEnvia);
        EXPECT_TRUE(TemLinha(LinhasLogWeb(c),
                             "255|Atenção! Operação não permitida!\r    O ducumento CT-e está com "
                             "numeração\r      automática ativa no ManagerEdoc."))
            << ::testing::PrintToString(LinhasLogWeb(c));
    });
    Web().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "D");
    EXPECT_EQ(PedidosCTe("POST /ManagerAPIWeb/cte/envia"), 0);
}

// The resolve of CT-e in processing: one the server knows authorised takes
// "A" without a resolve post; a paused SEFAZ keeps "P"; a CT-e the server
// does not know goes to "D" without a discard; one SEFAZ refused is
// discarded and goes to "D".
TEST_F(CTeEnvioWeb, TheResolveOfCTeInProcessing) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    CTe(3, 14, "D");
    CTe(4, 15, "D");
    Layout("4.00");
    servidor->ScriptOutcome(ChaveCTe(13), {"ENVIADA", "", "Enviada à SEFAZ, aguardando"});
    sim().ScriptProtocolCode(ChaveCTe(15), "209", "IE do emitente nao cadastrada");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        MarcaCTeWeb(c.Q_Cte, {1, 2, 4});
        Click(c.btnEnvia);
    });
    Web().gerenciarCTe();
    ui::App().ProcessMessages();
    // CT-e 1 authorised but left in processing here; 3 never reached the
    // server.
    Exec("UPDATE VELTA_FIS.CTE SET SITUACAO = 'P', ARQUIVO_CTE = NULL WHERE ID_CTE IN (1, 3)");
    ASSERT_EQ(ColunaCTe(2, "SITUACAO"), "P");
    ASSERT_EQ(ColunaCTe(4, "SITUACAO"), "P");
    servidor->ScriptReply("cte", "resolve",
                          "108|Rejeicao: Servico Paralisado Momentaneamente (curto prazo)");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        c.RichProgresso.Clear();
        MarcaCTeWeb(c.Q_Cte, {1, 2, 3, 4});
        Click(c.btnResolve);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "32768|CTe: 12 : Resultado: 100  Autorizado o uso do CT-e"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "255|SEFAZ: Serviço paralizado Momentaneamente"))
            << ::testing::PrintToString(log);
    });
    Web().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");
    EXPECT_EQ(Valida(ColunaCTe(1, "ARQUIVO_CTE"), "cte_v4_0/procCTe_v4.00.xsd"), "");
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "P");  // the paused service
    EXPECT_EQ(ColunaCTe(3, "SITUACAO"), "D");  // not known at the server
    EXPECT_EQ(ColunaCTe(4, "SITUACAO"), "D");  // the server's refusal
    EXPECT_EQ(PedidosCTe("POST /ManagerAPIWeb/cte/resolve"), 2);
    EXPECT_EQ(PedidosCTe("POST /ManagerAPIWeb/cte/descarta"), 1);
}

// The trip page's "Observações" opens the observations dialog on a CT-e in
// typing; none ticked asks for one.
TEST_F(CTeEnvioWeb, TheObservationsOfATripCTeInTyping) {
    CTe(1, 12, "D");
    Viagem(7, {1});
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnObservacoesViagem.Visible());
        MarcaCTeWeb(c.Q_Viagem, {});
        ui->ExpectMessage("Selecione um conhecimento para prosseguir!");
        Click(c.btnObservacoesViagem);
        MarcaCTeWeb(c.Q_Viagem, {1});
        ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocObservacao&>(form);
            Fill(d.DBMemo1, "Frete pago na origem");
            Click(d.B_Grava);
        });
        Click(c.btnObservacoesViagem);
    });
    Web().gerenciarViagem();
    EXPECT_EQ(ColunaCTe(1, "OBSERVACOES_GERAIS"), "Frete pago na origem");
}

}  // namespace
}  // namespace velta::test
