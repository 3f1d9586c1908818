// After a send: the client's expedition file queued to each of its billing
// addresses with the company's auto-text and deleted, the lines that say why
// no file went, the carrier's e-mail of a load in lists of ten with each
// invoice's XML and DANFE, and the trip-monitoring hand-off that is not part
// of this installation.

#include <gtest/gtest.h>

#include <filesystem>

#include "../EnvioFixture.h"
#include "ExpedicaoArquivoFixture.h"
#include "edoc/expedition/ExpedicaoNotificacao.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "support/net/FakeSmtpServer.h"

using namespace velta;
using namespace velta::test;
using velta::test::kitconsole::TemLinha;

namespace {

class ExpedicaoEnvioTest : public ExpedicaoArquivoTest {
protected:
    void SetUp() override {
        ExpedicaoArquivoTest::SetUp();
        Caixa(1, "ABC", "1,5", "2.5", "NULL", "05/03/2024");
        Caixa(2, "ABCDEFGHIJKL", "L2", "10", "3", "06/03/2024");
        Layout(61, "F", kCamposTexto);
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, "
            "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (950, 'ACOUGUE "
            "CENTRAL', 950, 1, 61)");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (1, 950, 'FA', 'compras@acougue.com.br'), (2, 950, 'FA', "
            "'recebimento@acougue.com.br'), (3, 950, 'FI', 'financeiro@acougue.com.br')");
        Exec(
            "INSERT INTO VELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, "
            "REMETENTE_DEFAULT) VALUES (7, 'Arquivo Expedição', 'expedicao@frigorifico.com.br')");
        Exec(
            "INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, "
            "MENSAGEM) VALUES (70, 7, 'Expedição do pedido <numero_pedido>', 'Segue o arquivo "
            "da expedição do pedido <NUMERO_PEDIDO>.')");
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 70 WHERE "
            "CODIGO_EMPRESA = 1");
        Cria();
    }
    db::Query& Selecao(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        return console->Q_NFeSelecionada;
    }
    std::string ArquivoTemporario() {
        return console->GetNomeDiretorioTemp() + "/EXPEDICAO_NF4711.txt";
    }
    std::vector<std::string> Linhas(const std::string& sql) { return test::Linhas(Db(), sql); }
};

}  // namespace

TEST_F(ExpedicaoEnvioTest, EachBillingAddressGetsTheFileQueuedWithTheAutoTextAndTheFileIsGone) {
    console->enviarArquivoExpedicao(Selecao({kNota}));
    EXPECT_EQ(
        Linhas("SELECT ID_PROCESSO_NOTIFICACAO || '|' || TIPO || '|' || REMETENTE || '|' || "
               "DESTINATARIO || '|' || ASSUNTO || '|' || MENSAGEM || '|' || TABELA || '|' || "
               "CHAVE || '|' || CODIGO_EMPRESA || '|' || ENVIADO FROM VELTA.NOTIFICACAO "
               "ORDER BY ID_NOTIFICACAO"),
        (std::vector<std::string>{
            "7|E|expedicao@frigorifico.com.br|compras@acougue.com.br|Expedição do pedido "
            "31415|Segue o arquivo da expedição do pedido 31415.|VELTA_NFE.NOTA_FISCAL|901|1|0",
            "7|E|expedicao@frigorifico.com.br|recebimento@acougue.com.br|Expedição do pedido "
            "31415|Segue o arquivo da expedição do pedido 31415.|VELTA_NFE.NOTA_FISCAL|901|1|"
            "0"}));
    // Each notification carries the file as the layout writes it.
    const std::string golden = LeArquivo(std::string(VELTA_NFE_GOLDEN) + "/expedicao_F.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Linhas("SELECT A.NOME_ARQUIVO FROM VELTA.NOTIFICACAO_ANEXO A JOIN "
                     "VELTA.NOTIFICACAO N ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO ORDER BY "
                     "A.ID_NOTIFICACAO"),
              (std::vector<std::string>{"EXPEDICAO_NF4711.txt", "EXPEDICAO_NF4711.txt"}));
    EXPECT_EQ(Linhas("SELECT ANEXO FROM VELTA.NOTIFICACAO_ANEXO"),
              (std::vector<std::string>{golden, golden}));
    EXPECT_FALSE(std::filesystem::exists(ArquivoTemporario()));
    const std::vector<std::string> log = Log(*console);
    EXPECT_TRUE(TemLinha(log, "0|Configurando Layout Da Expedição para envio de email..."));
    EXPECT_EQ(log.back(), "0|Envio de email com o Layout da Expedição finalizado.");
}

TEST_F(ExpedicaoEnvioTest, WhatKeepsTheFileFromGoingSaysSoAndQueuesNothing) {
    const char* const formato =
        "255|Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
        "configurado possui o campo 4 - Peso Líquido com problema de formato. Por favor, "
        "verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ";
    const struct {
        const char* desvio;
        const char* volta;
        std::string linha;  // the log line that says why (a prefix for the format)
    } casos[] = {
        {"UPDATE VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 0",
         "UPDATE VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 1",
         "255|Arquivo Expedição não enviado porque o Layout 61 parametrizado nas Preferências do "
         "Cliente 950 não está Ativo."},
        {"UPDATE VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC SET TIPO = 'R'",
         "UPDATE VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC SET TIPO = 'E'",
         "255|Arquivo Expedição não enviado porque o Layout 61 parametrizado nas Preferências do "
         "Cliente 950 não é do tipo Expedição."},
        {"UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO + "
         "100",
         "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO - "
         "100",
         "255|Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por "
         "Leitora para envio do Arquivo por E-mail!"},
        {"UPDATE VELTA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = 8",
         "UPDATE VELTA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = 7",
         "255|Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não "
         "foi configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / "
         "Arquivo Expedição!"},
        {"UPDATE VELTA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'CO' WHERE TIPO_MAIL = 'FA'",
         "UPDATE VELTA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'FA' WHERE TIPO_MAIL = 'CO'",
         "255|Este cliente não possui email parametrizado no cadastro de entidade, para o "
         "recebimento do documento 4711!"},
        {"UPDATE VELTA_VEN.LAYOUT_EXP_REC_CAMPOS SET FORMATO = 'ABC' WHERE CAMPO = 'PESO_LIQUIDO'",
         "UPDATE VELTA_VEN.LAYOUT_EXP_REC_CAMPOS SET FORMATO = '0000,00' WHERE CAMPO = "
         "'PESO_LIQUIDO'",
         formato},
        {"UPDATE VELTA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 0",
         "UPDATE VELTA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desvio);
        Exec(c.desvio);
        console->RichProgresso.Clear();
        console->enviarArquivoExpedicao(Selecao({kNota}));
        const std::vector<std::string> log = Log(*console);
        if (c.linha.empty()) {
            EXPECT_TRUE(log.empty());
        } else {
            bool achou = false;
            for (const std::string& l : log)
                achou = achou || l.rfind(c.linha, 0) == 0;
            EXPECT_TRUE(achou) << (log.empty() ? "" : log.back());
            EXPECT_FALSE(TemLinha(log, "0|Envio de email com o Layout da Expedição finalizado."));
        }
        EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"0"});
        EXPECT_FALSE(std::filesystem::exists(ArquivoTemporario()));
        Exec(c.volta);
    }
    // The auto-text's line comes once per address.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL");
    console->RichProgresso.Clear();
    console->enviarArquivoExpedicao(Selecao({kNota}));
    int vezes = 0;
    for (const std::string& l : Log(*console))
        vezes += l.find("Auto Texto não foi configurado") != std::string::npos;
    EXPECT_EQ(vezes, 2);
}

namespace {

// A load of 23 invoices of carrier 77, whose entity has two addresses; three
// of them sent just now with their XML.
class TransportadoraEmailTest : public ExpedicaoEnvioTest {
protected:
    void SetUp() override {
        ExpedicaoEnvioTest::SetUp();
        Romaneio(800);
        Exec(
            "UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 77, PLACA_VEICULO = "
            "'ABC1D23' WHERE SEQUENCIAL_ROMANEIO = 800");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ID_ENTIDADE, ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (77, "
            "'TRANSPORTES RAPIDO LTDA', 960, 1, 80)");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (11, 960, 'FA', 'frota@rapido.com.br'), (12, 960, 'CO', "
            "'sac@rapido.com.br')");
        Exec("UPDATE VELTA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@velta.com.br'");
        Exec(
            "INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, "
            "MENSAGEM) VALUES (80, 9, 'Romaneio <SEQUENCIAL_ROMANEIO> - placa <placa_veiculo>', "
            "'<Razao_Social_Transportadora>, notas da <razao_social_empresa>:' || CHR(13) || "
            "CHR(10) || '<lista_dados_notas>')");
        const std::string xml =
            LeArquivo(std::string(VELTA_DATA_DIR) +
                      "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml");
        ASSERT_FALSE(xml.empty());
        for (int i = 1; i <= 23; ++i) {
            Nota(1000 + i, 5000 + i, 800, "A");
            db::Params p;
            p.CreateParam("CHAVE").SetAsString(kitconsole::ChaveDocumento("55", 5000 + i));
            p.CreateParam("XML").SetAsMemo(i <= 3 ? xml : std::string());
            p.CreateParam("ID").SetAsInteger(1000 + i);
            Db().ExecSQL(
                "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE, ARQUIVO_NFE = "
                ":XML WHERE ID_NOTA_FISCAL = :ID",
                p);
        }
    }
    // The notifications' messages, in queue order.
    std::vector<std::string> Mensagens() {
        return Linhas("SELECT MENSAGEM FROM VELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    }
};

int Ocorrencias(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (std::size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
        ++n;
    return n;
}

}  // namespace

// Without a mail server the e-mails stay queued with their reason, and the
// log says they were not sent.
TEST_F(TransportadoraEmailTest, WithoutAMailServerTheEmailsStayQueuedAndTheLogSaysSo) {
    Db().ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = NULL");
    console->EnviarEmailTransportadora(Selecao({1001}));
    const std::vector<std::string> log = Log(*console);
    EXPECT_FALSE(TemLinha(log, "0|E-mail do Romaneio (800) enviado para Transportadora (77)."));
    bool falha = false;
    for (const std::string& l : log)
        falha = falha || l.rfind(
                             "255|E-mail do Romaneio (800) para Transportadora (77) não "
                             "enviado: Servidor de e-mail (SMTP) não configurado",
                             0) == 0;
    EXPECT_TRUE(falha);
    EXPECT_EQ(
        Linhas("SELECT DISTINCT ENVIADO || '|' || ERRO_ENVIO FROM VELTA.NOTIFICACAO"),
        std::vector<std::string>{"0|Servidor de e-mail (SMTP) não configurado para a empresa 1."});
}

// Inside the caller's transaction the carrier's e-mails wait for it: a
// rollback takes them back unsent, a commit sends them and marks them.
TEST_F(TransportadoraEmailTest, InsideATransactionTheMailsLeaveOnlyOnceItIsCommitted) {
    velta::testing::FakeSmtpServer caixa;
    Db().ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
                 std::to_string(caixa.Port()));
    Db().StartTransaction();
    console->EnviarEmailTransportadora(Selecao({1001}));
    EXPECT_TRUE(caixa.Mails().empty());
    EXPECT_TRUE(TemLinha(Log(*console),
                         "0|E-mail do Romaneio (800) para Transportadora (77) na fila: segue "
                         "quando a operação for concluída."));
    Db().Rollback();
    EXPECT_TRUE(caixa.Mails().empty());
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"0"});

    Db().StartTransaction();
    console->EnviarEmailTransportadora(Selecao({1001}));
    EXPECT_TRUE(caixa.Mails().empty());
    Db().Commit();
    // The load's 23 invoices in three lists, to each of the two addresses.
    EXPECT_EQ(caixa.Mails().size(), 6u);
    EXPECT_EQ(Linhas("SELECT DISTINCT ENVIADO || '|' || NVL(ERRO_ENVIO, '-') FROM "
                     "VELTA.NOTIFICACAO"),
              std::vector<std::string>{"1|-"});
}

TEST_F(TransportadoraEmailTest, ALoadOf23InvoicesGoesInListsOfTenToEachAddressWithXmlAndDanfe) {
    velta::testing::FakeSmtpServer caixa;
    Db().ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
                 std::to_string(caixa.Port()));
    console->EnviarEmailTransportadora(Selecao({1001, 1002, 1003}));
    // Every queued e-mail went to the mail server and is marked sent.
    EXPECT_EQ(caixa.Mails().size(), 6u);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO WHERE ENVIADO = 1 AND DATA_ENVIO IS "
                     "NOT NULL AND ERRO_ENVIO IS NULL"),
              std::vector<std::string>{"6"});
    const std::vector<std::string> m = Mensagens();
    ASSERT_EQ(m.size(), 6u);
    const int notas[] = {10, 10, 3};
    for (std::size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ocorrencias(m[i], "     Nota: "), notas[i / 2]);
        EXPECT_EQ(m[i].find("TRANSPORTES RAPIDO LTDA, notas da FRIGORIFICO VELTA LTDA:\r\n"), 0u);
        const bool continua = m[i].size() >= 11 && m[i].substr(m[i].size() - 11) == "CONTINUE...";
        EXPECT_EQ(continua, i < 4);
    }
    EXPECT_NE(m[0].find("     Pedido: 1001\r\n     Nota: 5001\r\n     Data: "), std::string::npos);
    EXPECT_NE(m[0].find("     Chave de Acesso: " + kitconsole::ChaveDocumento("55", 5001) +
                        "\r\n     Peso Bruto: "),
              std::string::npos);
    // Each list's notifications name its first invoice.
    EXPECT_EQ(
        Linhas("SELECT DISTINCT ASSUNTO || '|' || REMETENTE || '|' || ID_PROCESSO_NOTIFICACAO "
               "|| '|' || CHAVE || '|' || TABELA FROM VELTA.NOTIFICACAO ORDER BY 1"),
        (std::vector<std::string>{
            "Romaneio 800 - placa ABC1D23|faturamento@velta.com.br|9|1001|VELTA_NFE.NOTA_FISCAL",
            "Romaneio 800 - placa ABC1D23|faturamento@velta.com.br|9|1011|VELTA_NFE.NOTA_FISCAL",
            "Romaneio 800 - placa ABC1D23|faturamento@velta.com.br|9|1021|VELTA_NFE.NOTA_FISCAL"}));
    EXPECT_EQ(Linhas("SELECT DESTINATARIO FROM VELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"),
              (std::vector<std::string>{"frota@rapido.com.br", "sac@rapido.com.br",
                                        "frota@rapido.com.br", "sac@rapido.com.br",
                                        "frota@rapido.com.br", "sac@rapido.com.br"}));
    // Only the invoices sent now have their XML and DANFE, on the first
    // list's two notifications.
    std::vector<std::string> anexos;
    for (int i = 1; i <= 3; ++i) {
        const std::string chave = kitconsole::ChaveDocumento("55", 5000 + i);
        anexos.push_back(chave + ".xml");
        anexos.push_back(chave + ".pdf");
    }
    const std::vector<std::string> primeira = Linhas(
        "SELECT A.NOME_ARQUIVO FROM VELTA.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = "
        "(SELECT MIN(ID_NOTIFICACAO) FROM VELTA.NOTIFICACAO) ORDER BY "
        "A.ID_NOTIFICACAO_ANEXO");
    EXPECT_EQ(primeira, anexos);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO_ANEXO"),
              std::vector<std::string>{"12"});
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO LIKE '%.pdf' "
                     "AND SUBSTR(ANEXO, 1, 4) = '%PDF'"),
              std::vector<std::string>{"6"});
    for (const std::string& a : anexos)
        EXPECT_FALSE(std::filesystem::exists(console->GetNomeDiretorioTemp() + "/" + a));
    const std::vector<std::string> log = Log(*console);
    EXPECT_EQ(log.front(), "0|Enviando e-mail para Transportadora ...");
    EXPECT_TRUE(TemLinha(log, "0|E-mail do Romaneio (800) enviado para Transportadora (77)."));
    EXPECT_EQ(log.back(), "0|Envio de email para Transportadora finalizado.");
}

TEST_F(TransportadoraEmailTest, WithoutTemplateOrAddressesTheCarrierGetsNothingAndTheLogSaysWhy) {
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = 81");
    console->EnviarEmailTransportadora(Selecao({1001}));
    EXPECT_TRUE(
        TemLinha(Log(*console), "0|Texto de E-mail da Transportadora (77) não configurado!"));
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = 80, ID_ENTIDADE = 961");
    console->RichProgresso.Clear();
    console->EnviarEmailTransportadora(Selecao({1001}));
    EXPECT_TRUE(TemLinha(Log(*console), "0|Nenhum e-mail da Transportadora (77) configurado!"));
    // A carrier not configured for it, or no invoice authorised: not a word.
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 960, ENVIAR_EMAIL_TRANSPORTADORA = 0");
    console->RichProgresso.Clear();
    console->EnviarEmailTransportadora(Selecao({1001}));
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 1");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = 1001");
    console->EnviarEmailTransportadora(Selecao({1001}));
    EXPECT_TRUE(Log(*console).empty());
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"0"});
}

// The trip-monitoring console runs for the load; a company without its
// provider's console API gets the console's refusal as the load's error.
TEST_F(ExpedicaoEnvioTest, ALoadForTripMonitoringIsReportedNotSentWithoutTheProvidersApi) {
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = "
        "'T'");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    Chave14(kRomaneio);
    console->integrarMonitoramentoViagens();
    std::vector<std::string> log = Log(*console);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "0|Iniciando Integração");
    EXPECT_EQ(log[2].rfind("255|Erro: Atenção, API para comunicação com sistema de "
                           "monitoramento não parametrizada.",
                           0),
              0u)
        << log[2];
    // A load with a note still pending waits.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    console->RichProgresso.Clear();
    console->integrarMonitoramentoViagens();
    EXPECT_EQ(Log(*console), std::vector<std::string>{"0|Iniciando Integração"});
}

// A notification and its attachments are stored together or not at all,
// inside the caller's transaction too.
TEST_F(ExpedicaoEnvioTest, ANotificationWhoseAttachmentFailsIsNotQueuedWithoutIt) {
    const std::string arquivo = kit.Path() + "/anexo.txt";
    velta::testing::WriteFileText(arquivo, "conteudo");
    edoc::TNotificacaoFila n;
    n.idProcesso = rtl::Variant(7.0);
    n.destinatario = "compras@acougue.com.br";
    n.tabela = "VELTA_NFE.NOTA_FISCAL";
    n.chave = "901";
    n.codigoEmpresa = 1;
    const edoc::TAnexoFila bom{arquivo, "anexo.txt"};
    const edoc::TAnexoFila longo{arquivo, std::string(300, 'a') + ".txt"};
    const edoc::TAnexoFila ausente{kit.Path() + "/nao-existe.txt", "nao-existe.txt"};
    for (bool transacao : {false, true}) {
        SCOPED_TRACE(transacao);
        if (transacao)
            Db().StartTransaction();
        EXPECT_THROW(edoc::gravarNotificacaoFila(Db(), n, {bom, longo}), std::exception);
        EXPECT_THROW(edoc::gravarNotificacaoFila(Db(), n, {ausente}), std::exception);
        edoc::gravarNotificacaoFila(Db(), n, {bom});
        if (transacao)
            Db().Commit();
    }
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"2"});
    EXPECT_EQ(Linhas("SELECT COUNT(*) || '|' || MIN(NOME_ARQUIVO) FROM VELTA.NOTIFICACAO_ANEXO"),
              std::vector<std::string>{"2|anexo.txt"});
}
