// Registration of the slips at the bank-collection peer: the wire body, the
// ids stored on the titles, the history rows and the failure reports with
// and without a log.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlugBoletoFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Form.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;
using namespace velta::test;

namespace {

std::string GoldenRegistro(const std::string& nome) {
    std::ifstream in(std::string(PLUGBOLETO_GOLDEN_DIR) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RegistroTest : public PlugBoletoTest {
protected:
    RegistroTest() : form(ui::Create<ui::Form>(nullptr)), log(form, "Log") {}
    ~RegistroTest() override { ui::Free(form); }
    std::vector<std::string> Linhas() {
        std::vector<std::string> l;
        for (const auto& linha : log.RichLines())
            l.push_back(std::to_string(static_cast<int>(linha.Attributes.TextColor)) + "|" +
                        linha.Text);
        return l;
    }
    ui::Form* form;
    ui::RichEdit log;
};

TEST_F(RegistroTest, EachTitleIsPostedAloneInWindows1252AndGetsItsId) {
    base.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'antigo'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    Reabre();
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    const auto pedidos = Pedidos(peers::BankCollectionPeer::kLote);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].body, GoldenRegistro("registro_titulo1.json"));
    EXPECT_EQ(pedidos[0].Header("cnpj-sh"), kCnpjSh);
    EXPECT_EQ(pedidos[0].Header("token-sh"), kTokenSh);
    EXPECT_EQ(pedidos[0].Header("cnpj-cedente"), "99888777000166");
    EXPECT_EQ(Coluna("SELECT ID_INTEGRACAO_PLUGBOLETO || '/' || TIPO_REMESSA FROM"
                     " VELTA_FIN.TITULO_RECEBER ORDER BY 1"),
              (std::vector<std::string>{"antigo/", "pb1/PM"}));
    EXPECT_EQ(
        Linhas(),
        (std::vector<std::string>{"32768|Boleto com título nosso número 0000101 foi incluído."}));
    EXPECT_EQ(Coluna("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || RESULTADO || ':' || MENSAGEM"
                     " FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
              (std::vector<std::string>{
                  "1:Sucesso:Boleto com título nosso número 0000101 foi incluído."}));
    for (const std::string& linha :
         Coluna("SELECT JSON_ENVIO || JSON_RETORNO FROM VELTA_FIN.HISTORICO_PLUGBOLETO"))
        EXPECT_EQ(linha.find(kTokenSh), std::string::npos);
}

TEST_F(RegistroTest, RefusalsGoToTheLogInRedBeforeTheSuccesses) {
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote,
                               {400, std::string("{\"erro\":\"campos\"}")});
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    EXPECT_EQ(Linhas(),
              (std::vector<std::string>{
                  "255|Boleto com o título nosso número 0000101 não foi incluído. ",
                  "255|Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                  "Convenio Número. Campos Obrigatórios. ",
                  "32768|Boleto com título nosso número 0000102 foi incluído."}));
    EXPECT_EQ(Coluna("SELECT RESULTADO || ':' || MENSAGEM FROM VELTA_FIN.HISTORICO_PLUGBOLETO"
                     " ORDER BY SEQUENCIAL_TITULO_RECEBER"),
              (std::vector<std::string>{"Erro:{\"erro\":\"campos\"}",
                                        "Sucesso:Boleto com título nosso número 0000102 foi "
                                        "incluído."}));
}

TEST_F(RegistroTest, WithoutALogRefusalsAreBoxesAndFailuresOneErrorAtTheEnd) {
    const std::string falha =
        "{\"_dados\":{\"_sucesso\":[],\"_falha\":[{\"_erro\":{\"erros\":{\"CedenteContaNumero\":"
        "\"obrigatório\"}}}]}}";
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {403, std::string("{}")});
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {200, falha});
    ui->ExpectMessage(
        " Boleto 0000101 não Gerado, Número do Banco, Conta e/ou Dígito "
        "Verificador Inválidos. ");
    try {
        IncluiBoletosPlugBoleto(titulos, &observacao, nullptr);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Ocorreu um erro:\"CedenteContaNumero\":\"obrigatório\"");
    }
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"
                     " WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"),
              (std::vector<std::string>{"0"}));
}

TEST_F(RegistroTest, AFailureWithAnIdStoresItSilently) {
    // The peer refuses a title without account number, naming its failed slip.
    base.Db().ExecSQL("UPDATE VELTA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = NULL");
    Reabre();
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    EXPECT_TRUE(Linhas().empty());
    EXPECT_EQ(Coluna("SELECT ID_INTEGRACAO_PLUGBOLETO FROM VELTA_FIN.TITULO_RECEBER ORDER BY 1"),
              (std::vector<std::string>{"pb1", "pb2"}));
    EXPECT_EQ(Coluna("SELECT DISTINCT RESULTADO FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
              (std::vector<std::string>{"Erro"}));
}

TEST_F(RegistroTest, ANonJsonReplyEndsTheRunAfterItsHistoryRowAndKeepsEarlierIds) {
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {}, 1);
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote,
                               {200, std::string("<html>erro</html>"), "text/html"});
    EXPECT_THROW(IncluiBoletosPlugBoleto(titulos, &observacao, &log), rtl::Exception);
    EXPECT_EQ(Coluna("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || RESULTADO FROM"
                     " VELTA_FIN.HISTORICO_PLUGBOLETO ORDER BY 1"),
              (std::vector<std::string>{"1:Sucesso", "2:Erro"}));
    EXPECT_EQ(Coluna("SELECT NVL(ID_INTEGRACAO_PLUGBOLETO, '-') FROM VELTA_FIN.TITULO_RECEBER"
                     " ORDER BY SEQUENCIAL_TITULO_RECEBER"),
              (std::vector<std::string>{"pb1", "-"}));
}

TEST_F(RegistroTest, AWrongTokenIsRefusedAndNeverShown) {
    Config("TOKEN_SH", "ffffffffffffffffffffffffffffffff");
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    EXPECT_EQ(Coluna("SELECT DISTINCT RESULTADO FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
              (std::vector<std::string>{"Erro"}));
    for (const std::string& linha : Coluna("SELECT JSON_ENVIO || JSON_RETORNO || MENSAGEM FROM"
                                           " VELTA_FIN.HISTORICO_PLUGBOLETO"))
        EXPECT_EQ(linha.find("ffffffff"), std::string::npos);
}

}  // namespace
