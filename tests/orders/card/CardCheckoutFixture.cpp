/*
 * Seeds the database rows that a card checkout call reads and turns the rows it writes into short
 * strings that tests compare whole. The constructor points the integration at the peer, whose
 * address it can read because the member is built before the constructor body runs. The other
 * methods change one precondition, run a link creation, or read the result back.
 */
#include "CardCheckoutFixture.h"

#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::test {

CardCheckoutTest::CardCheckoutTest() : OrdersTest(true) {
    Exec(
        "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
        " VALUES (7, 'Cielo Checkout', '" +
        peer.BaseUrl() + "/', '" + testing::CheckoutPeer::kClientId + "', '" +
        testing::CheckoutPeer::kClientSecret + "')");
    int id = 70;
    // Each resource row pairs an operation's name with its path at the peer. SemRecurso deletes by
    // that name.
    for (const auto& [nome, caminho] : testing::CheckoutPeer::Resources())
        Exec(
            "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO,"
            " ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (" +
            std::to_string(id++) + ", 7, '" + nome + "', '" + caminho + "')");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
        " TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (60, 'Cartão de Crédito', 'CT', 1, 7)");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA,"
        " CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (60, 20, 100)");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL)"
        " VALUES (1, 1, 'compras@bompreco.test')");
    Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = NOME, CODIGO_UNIDADE_PESO = 'KG'");
    // In cents, as the link request carries it, 100 x 12.345 = 1234.50 is "123450".
    Pedido(1, "A", 0, "ID_ESPECIE_COBRANCA = 60, NUMERO_PEDIDO = 4711");
    Item(1, 1,
         "SEQUENCIAL_PRODUTO = 2, QUANTIDADE = 100, QUANTIDADE_ORIGINAL = 100,"
         " TIPO_UNIDADE_MEDIDA = 'K', VALOR_UNITARIO = 12.345");
}

// There are 1440 minutes in a day, so -1 sets an expiry one minute ago and forces a token request.
void CardCheckoutTest::TokenValido(const std::string& token, int minutos) {
    Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET TOKEN = '" + token +
         "', VALIDADE_TOKEN = SYSDATE + " + std::to_string(minutos) + " / 1440");
}

void CardCheckoutTest::SemRecurso(const std::string& recurso) {
    Exec("DELETE FROM VELTA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = '" + recurso + "'");
}

// A failed status is only reported, because gtest's ASSERT macros cannot be used in a function
// that returns a value. The stored id is read back either way.
std::string CardCheckoutTest::LinkCriado(int pedido) {
    TCieloCheckout checkout;
    std::string retorno;
    const std::string status = checkout.CriarLinkPagamento(std::to_string(pedido), retorno);
    EXPECT_EQ(status, "OK");
    return Texto("SELECT ID_LINK FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                 std::to_string(pedido));
}

// Null columns read as '-', so an order without a link gives "-|-|A|-|-".
std::string CardCheckoutTest::Cartao(int pedido) {
    return Texto(
        "SELECT NVL(ID_LINK, '-') || '|' || NVL(URL_LINK, '-') || '|' || NVL(SITUACAO, '-') ||"
        " '|' || NVL(CARTAO_SITUACAO, '-') || '|' || NVL(ORDER_NUMBER_LINK, '-')"
        " FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
        std::to_string(pedido));
}

std::string CardCheckoutTest::Historico(int pedido) {
    db::Statement s = Db().Prepare(
        "SELECT OPERACAO, STATUS, VALOR FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO"
        " WHERE SEQUENCIAL_PEDIDO = " +
        std::to_string(pedido) + " ORDER BY ID_HISTORICO_TRANSACAO_CARTAO");
    // The SQL already contains the order number, so the parameter list is empty.
    s.Bind(db::Params());
    std::string texto;
    // A null VALOR is printed as -1, which keeps it distinct from a stored zero such as the "C 4
    // 0,00" of an expired payment.
    while (s.Step())
        texto += std::string(s.AsText(0)) + " " + std::string(s.AsText(1)) + " " +
                 rtl::FormatFloat("0.00", s.IsNull(2) ? -1 : s.AsDouble(2)) + "; ";
    s.Reset();
    return texto;
}

}  // namespace velta::test
