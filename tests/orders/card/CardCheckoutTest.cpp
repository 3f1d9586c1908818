// The card checkout client against its stand-in on 127.0.0.1: the payment
// link of an order with its history and e-mail, the bearer token renewed
// only when expired, the payments of a link (an expired one included), the
// capture and the void with their amounts, error replies, a closed port,
// replies that lack a key, and the reading of one field of a reply.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "CardCheckoutFixture.h"
#include "platform/rtl/Currency.h"

using namespace velta;
using namespace velta::test;

namespace {

std::string Operacao(const std::function<std::string(TCieloCheckout&, std::string&)>& op,
                     std::string* retorno = nullptr) {
    TCieloCheckout checkout;
    std::string r;
    const std::string status = op(checkout, r);
    if (retorno)
        *retorno = r;
    return status;
}

}  // namespace

TEST_F(CardCheckoutTest, CreatingTheLinkSendsTheOrderAndStoresTheLinkItsHistoryAndTheEmail) {
    // No token yet: one token request, then the link, both on their own
    // connection, while the screen's connection keeps a transaction open.
    Db().StartTransaction();
    std::string retorno;
    TCieloCheckout checkout;
    EXPECT_EQ(checkout.CriarLinkPagamento("1", retorno), "OK");
    Db().Rollback();
    EXPECT_EQ(peer.TokenRequests(), 1);

    const auto link = peer.LinkOf("lnk-1");
    const auto corpo = nlohmann::ordered_json::parse(link.body);
    EXPECT_EQ(corpo["Type"], "Asset");
    EXPECT_EQ(corpo["name"], "Pedido (4711)");
    EXPECT_EQ(corpo["showDescription"], "true");
    EXPECT_EQ(corpo["price"], "123450");
    EXPECT_EQ(corpo["weight"], "100000");
    EXPECT_EQ(corpo["shipping"].dump(), R"({"type":"Free"})");
    EXPECT_EQ(corpo["SoftDescriptor"], "Pedido4711");
    EXPECT_EQ(corpo["description"], "Picanha Resfriada    -    100,000(KG) - R$1.234,50|");
    const auto requisicao = peer.Requests().back();
    EXPECT_EQ(requisicao.Header("Authorization"), "Bearer " + peer.Token());

    EXPECT_EQ(Cartao(), "lnk-1|https://checkout.test/lnk-1|E|P|-");
    EXPECT_EQ(Historico(), "A 1 1234,50; ");
    EXPECT_EQ(Texto("SELECT LINK_PREAUTORIZACAO FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO"),
              "https://checkout.test/lnk-1");
    // Without an expiration date the link is valid for 360 hours.
    EXPECT_NEAR(Numero("SELECT VIGENCIA_AUTORIZACAO - SYSDATE FROM"
                       " VELTA_VEN.HISTORICO_TRANSACAO_CARTAO"),
                15.0, 0.01);
    EXPECT_EQ(Texto("SELECT DESTINATARIO || ' ' || MENSAGEM FROM VELTA.NOTIFICACAO"),
              "compras@bompreco.test Para pagar o pedido 4711 com cartão de crédito, acesse: "
              "https://checkout.test/lnk-1");
    EXPECT_EQ(Texto("SELECT TOKEN FROM VELTA_MAT.INTEGRACAO_API"), peer.Token());

    // The call is logged under its resource and the order, without secrets.
    EXPECT_EQ(Texto("SELECT IDENTIFICADOR || '|' || CHAVE || '|' || SITUACAO FROM"
                    " VELTA_MAT.INTEGRACAO_LOG"),
              "INCLUSÃO|1|Integração Concluida");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.INTEGRACAO_LOG"), 1);
    const std::string log = Texto(
        "SELECT JSON_ENVIO || JSON_RETORNO || MENSAGEM_RETORNO FROM VELTA_MAT.INTEGRACAO_LOG");
    EXPECT_EQ(log.find(velta::testing::CheckoutPeer::kClientSecret), std::string::npos);
    EXPECT_EQ(log.find(peer.Token()), std::string::npos);
}

TEST_F(CardCheckoutTest, AnExpiredTokenIsRenewedOnceAValidOneNever) {
    peer.SetExpirationDate("2026-12-31T23:59:00Z");
    TokenValido("velho", -1);
    LinkCriado();
    EXPECT_EQ(peer.TokenRequests(), 1);
    EXPECT_EQ(Texto("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI') FROM"
                    " VELTA_VEN.HISTORICO_TRANSACAO_CARTAO"),
              "2026-12-31 23:59");
    std::string retorno;
    EXPECT_EQ(Operacao([](TCieloCheckout& c, std::string& r) {
                  return c.ConsultarLinkPagamento("1", r);
              }),
              "OK");
    EXPECT_EQ(peer.TokenRequests(), 1);
    // A link read again is recorded as its pre-authorisation again.
    EXPECT_EQ(Historico(), "A 1 1234,50; A 1 1234,50; ");

    // A service that no longer takes the stored token answers 401: an error,
    // nothing stored.
    peer.RevokeTokens();
    const std::string status = Operacao(
        [](TCieloCheckout& c, std::string& r) { return c.ConsultarLinkPagamento("1", r); });
    EXPECT_EQ(status.rfind(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar )", 0),
              0u)
        << status;
    EXPECT_EQ(Historico(), "A 1 1234,50; A 1 1234,50; ");

    // A token that cannot be had stops before the request.
    TokenValido("velho", -1);
    Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET SENHA = 'errada'");
    const auto antes = peer.RequestCount();
    EXPECT_EQ(Operacao([](TCieloCheckout& c, std::string& r) {
                  return c.ConsultarLinkPagamento("1", r);
              }),
              "Falha ao gerar novo token.");
    EXPECT_EQ(peer.RequestCount(), antes + 1);  // the token request only
}

TEST_F(CardCheckoutTest, RefusalsAndFaultsWriteNothing) {
    TokenValido(peer.Token(), 60);
    // A service error with a body.
    peers::Fault erro;
    erro.status = 400;
    erro.body = R"({"message":"Preço inválido"})";
    peer.ScriptFault("POST", "", erro);
    // Token first (the stored one is not the peer's), then the faulted link.
    TokenValido("x", -1);
    std::string retorno;
    TCieloCheckout checkout;
    const std::string status = checkout.CriarLinkPagamento("1", retorno);
    // The fault hit the token request: no token, nothing sent after it.
    EXPECT_EQ(status, "Falha ao gerar novo token.");
    EXPECT_EQ(Cartao(), "-|-|A|-|-");

    peer.ScriptFault("POST", std::string("/") + velta::testing::CheckoutPeer::kLinks, erro);
    const std::string segundo = checkout.CriarLinkPagamento("1", retorno);
    EXPECT_EQ(nlohmann::json::parse(segundo)["message"],
              std::string("Erro ao executar ") + R"({"message":"Preço inválido"})");
    EXPECT_EQ(retorno, R"({"message":"Preço inválido"})");
    EXPECT_EQ(Cartao(), "-|-|A|-|-");
    EXPECT_EQ(Historico(), "");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELTA_MAT.INTEGRACAO_LOG"),
              "Integração Pendente (Cliente)");

    // A reply without a key the link needs.
    peers::Fault semUrl;
    semUrl.status = 201;
    semUrl.body = R"({"id":"lnk-9","price":"123450"})";
    peer.ScriptFault("POST", std::string("/") + velta::testing::CheckoutPeer::kLinks, semUrl);
    EXPECT_EQ(checkout.CriarLinkPagamento("1", retorno),
              "Retorno da API sem o campo \"shortUrl\". Por favor verifique.");
    EXPECT_EQ(Cartao(), "-|-|A|-|-");

    // A reply nested deeper than any real one is refused, not parsed.
    peers::Fault fundo;
    fundo.status = 201;
    fundo.body = R"({"id":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    peer.ScriptFault("POST", std::string("/") + velta::testing::CheckoutPeer::kLinks, fundo);
    EXPECT_EQ(checkout.CriarLinkPagamento("1", retorno),
              "Retorno da API: JSON com mais de 64 níveis de aninhamento (posição 70)");
    EXPECT_EQ(Cartao(), "-|-|A|-|-");

    // The order, the species and the link are checked first.
    EXPECT_EQ(checkout.CriarLinkPagamento("999", retorno), "Pedido não foi encontrado, Verifique.");
    EXPECT_EQ(checkout.ExcluirLinkPagamento("1", retorno),
              "ID Link Checkout Cielo não localizado, Verifique.");
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 0 WHERE"
        " ID_ESPECIE_COBRANCA = 60");
    EXPECT_EQ(checkout.CriarLinkPagamento("1", retorno),
              "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 1 WHERE"
        " ID_ESPECIE_COBRANCA = 60");

    // A resource the console does not enable sends nothing and stores nothing.
    SemRecurso("CriarLinkPagamento");
    const auto antes = peer.RequestCount();
    EXPECT_EQ(checkout.CriarLinkPagamento("1", retorno),
              "Retorno da API vazio. Por favor verifique.");
    EXPECT_EQ(peer.RequestCount(), antes);

    // A closed port.
    peer.Stop();
    Exec(
        "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
        " NOME_RECURSO, STORED_PROCEDURE) VALUES (99, 7, 'CriarLinkPagamento', 'links')");
    const std::string fechado = checkout.CriarLinkPagamento("1", retorno);
    EXPECT_EQ(
        nlohmann::json::parse(fechado)["message"].get<std::string>().rfind("Erro ao executar ", 0),
        0u)
        << fechado;
    EXPECT_EQ(Cartao(), "-|-|A|-|-");
}

TEST_F(CardCheckoutTest, PaymentsOfTheLinkMoveTheOrder) {
    const std::string link = LinkCriado();
    // No payment yet while the authorisation lives: the 404 is an error.
    std::string retorno;
    const std::string vivo = Operacao(
        [](TCieloCheckout& c, std::string& r) { return c.ConsultarPagamentoIDLink("1", r); });
    EXPECT_EQ(nlohmann::json::parse(vivo)["message"], "Erro ao executar ");
    EXPECT_EQ(Historico(), "A 1 1234,50; ");

    // After the authorisation expired the same reply is an expired payment.
    Exec("UPDATE VELTA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE - 1");
    EXPECT_EQ(Operacao([](TCieloCheckout& c,
                          std::string& r) { return c.ConsultarPagamentoIDLink("1", r); },
                       &retorno),
              "OK");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, "status"), "EXPIRED");
    EXPECT_EQ(Cartao(), link + "|https://checkout.test/" + link + "|C|C|-");
    EXPECT_EQ(Historico(), "A 1 1234,50; C 4 0,00; ");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"
                    " DESC"),
              "Integração Pendente (Cliente)");

    // A paid link gives the checkout order number.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'E', CARTAO_SITUACAO = 'P'");
    peer.Pay(link, "ord-77", "PAID", 123450);
    EXPECT_EQ(Operacao([](TCieloCheckout& c, std::string& r) {
                  return c.ConsultarPagamentoIDLink("1", r);
              }),
              "OK");
    EXPECT_EQ(Cartao(), link + "|https://checkout.test/" + link + "|A|A|ord-77");
    EXPECT_EQ(Historico(), "A 1 1234,50; C 4 0,00; P 2 1234,50; ");

    // The checkout order by its number: brand and authorisation code.
    EXPECT_EQ(Operacao([](TCieloCheckout& c, std::string& r) {
                  return c.ConsultarPagamentoCheckoutOrderNumber("1", r);
              }),
              "OK");
    EXPECT_EQ(Texto("SELECT OPERACAO || BANDEIRA || CODIGO_AUTORIZACAO FROM"
                    " VELTA_VEN.HISTORICO_TRANSACAO_CARTAO ORDER BY"
                    " ID_HISTORICO_TRANSACAO_CARTAO DESC"),
              "FVisaAUT123");
}

TEST_F(CardCheckoutTest, CaptureAndVoidUseTheInvoicedAmount) {
    const std::string link = LinkCriado();
    peer.Pay(link, "ord-77", "AUTHORIZED", 123450);
    ASSERT_EQ(Operacao([](TCieloCheckout& c, std::string& r) {
                  return c.ConsultarPagamentoIDLink("1", r);
              }),
              "OK");
    auto capture = [] {
        return Operacao(
            [](TCieloCheckout& c, std::string& r) { return c.CapturarTransacao("1", r); });
    };
    // Invoiced as sent: no amount in the path.
    EXPECT_EQ(capture(), "OK");
    EXPECT_EQ(peer.Requests().back().target,
              std::string("/") + velta::testing::CheckoutPeer::kOrders + "/ord-77/capture");
    EXPECT_EQ(Historico(), "A 1 1234,50; P 7 1234,50; V 2 1234,50; ");

    // Invoiced for less: the invoiced amount.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (1,"
        " 1000)");
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
        " SEQUENCIAL_PEDIDO) VALUES (1, 1)");
    EXPECT_EQ(capture(), "OK");
    EXPECT_EQ(
        peer.Requests().back().target,
        std::string("/") + velta::testing::CheckoutPeer::kOrders + "/ord-77/capture?amount=100000");

    // Still processing: refused, nothing written.
    peer.SetTransactionStatus(6);
    const std::string historico = Historico();
    EXPECT_EQ(capture(), "Erro ao capturar a transação: Transação em processamento");
    EXPECT_EQ(Historico(), historico);

    // A void answered 6 is recorded; once cancelled, a void is refused.
    EXPECT_EQ(
        Operacao([](TCieloCheckout& c, std::string& r) { return c.CancelarTransacao("1", r); }),
        "OK");
    EXPECT_EQ(Texto("SELECT CARTAO_SITUACAO FROM VELTA_VEN.PEDIDO"), "C");
    EXPECT_EQ(Historico(), historico + "C 6 1000,00; ");
    EXPECT_EQ(
        Operacao([](TCieloCheckout& c, std::string& r) { return c.CancelarTransacao("1", r); }),
        "A Transação já está cancelado no sistema Cielo, Verifique.");

    // Invoiced for more than was sent: refused before any call.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 2000");
    EXPECT_EQ(capture(),
              "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
              "Crédito, Verifique.");
}

TEST(CardCheckoutJson, OneFieldOfAReply) {
    struct Caso {
        const char* json;
        const char* campo;
        const char* valor;
    } casos[] = {
        {R"({"orders":[{"orderNumber":"ord-1","payment":{"status":"PAID"}}]})", "ORDERNUMBER",
         "ord-1"},
        {R"({"a":{"b":{"status":2}},"status":"top"})", "status", "2"},
        {R"({"orders":[{"x":1},{"orderNumber":"ord-2"}]})", "orderNumber", ""},
        {R"({"orders":["texto"],"orderNumber":"ord-3"})", "orderNumber", ""},
        {R"({"orders":[],"orderNumber":"ord-4"})", "orderNumber", "ord-4"},
        {R"({"nome":"São Paulo"})", "nome", "S?o Paulo"},
        {R"({" price ":1.5})", "price", "1.5"},
        {R"([{"orderNumber":"ord-5"}])", "orderNumber", ""},
        {R"({"orderNumber":"ord-6",)", "orderNumber", ""},
        {"", "orderNumber", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(c.json, c.campo), c.valor) << c.json;
}

TEST_F(CardCheckoutTest, ThePreAuthorisedAmountIsTheExactSumOfTheItemsWithItsPercentage) {
    // 0,10 + 0,20 + 0,40 is 0,70; 5 % more is 0,735, to the cent 0,74 (the
    // database's ROUND); 25,99 the kilo x 12,34567 kg with 5 % is 336,90716.
    using Itens = std::vector<std::pair<const char*, const char*>>;  // price, kilos
    struct Caso {
        Itens itens;
        const char* percentual;
        std::int64_t centavos;
    };
    const Caso casos[] = {
        {{{"0.1", "1"}, {"0.2", "1"}, {"0.4", "1"}}, "5", 74},
        {{{"0.1", "1"}, {"0.2", "1"}, {"0.4", "1"}}, "0", 70},
        {{{"25.99", "12.34567"}}, "5", 33691},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.centavos);
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
        Exec(std::string("UPDATE VELTA_VEN.PEDIDO SET PERC_PRE_AUTORIZACAO = ") + c.percentual);
        int item = 1;
        for (const auto& [unitario, quantidade] : c.itens)
            Item(item++, 1,
                 std::string("SEQUENCIAL_PRODUTO = 2, TIPO_UNIDADE_MEDIDA = 'K', QUANTIDADE = ") +
                     quantidade + ", VALOR_UNITARIO = " + unitario);
        EXPECT_EQ(rtl::Currency::FromDouble(Numero(
                      "SELECT VELTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(1) FROM DUAL")),
                  rtl::Currency::FromCents(c.centavos));
    }
}
