// VELTA_VEN.PKG_PEDIDO: the card payment of an order through a payment
// link: the pre-authorisation percentage the order takes from its
// collection species (ATUALIZA_PERC_PRE_AUTORIZACAO), the amount to
// pre-authorise (BUSCA_VALOR_PRE_AUTORIZACAO: the items' value plus that
// percentage) and the e-mail that sends the link to the client
// (INSERIR_NOTIFICACAO_LINK_PGTO).
#include <string>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

db::Params Pedido(const Variant& sequencial) {
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(sequencial);
    return params;
}

Variant AtualizaPercPreAutorizacao(RoutineCall& call) {
    db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    call.Db().ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO P"
        "   SET PERC_PRE_AUTORIZACAO = NVL((SELECT E.PREC_ACRESC_PRE_AUTORIZADO"
        "                                     FROM VELTA_FIN.ESPECIE_COBRANCA E"
        "                                    WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA),"
        "                                  0)"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
        params);
    return Variant::Null();
}

// The items' value (a shipped item by its weighed quantity, a unit item
// not shipped by its average weight) plus the order's percentage, in
// currency with 2 decimals (the database's ROUND, a half away from zero).
// Each item is its price times its stored quantities, held exact; the sum
// is exact.
Variant BuscaValorPreAutorizacao(RoutineCall& call) {
    const db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    db::Statement itens = call.Db().Prepare(
        "SELECT NVL(I.VALOR_UNITARIO, 0),"
        "       CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND NVL(I.QUANTIDADE_PESO, 0) <> 0"
        "            THEN I.QUANTIDADE_PESO ELSE NVL(I.QUANTIDADE, 0) END,"
        "       CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN 1"
        "            WHEN I.TIPO_UNIDADE_MEDIDA = 'U'"
        "            THEN NVL(NULLIF(I.PESO_MEDIO_ESTOQUE, 0), NVL(PR.PESO_LIQUIDO, 0))"
        "            ELSE 1 END,"
        "       NVL(P.PERC_PRE_AUTORIZACAO, 0)"
        "  FROM VELTA_VEN.PEDIDO P"
        "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO");
    itens.Bind(params);
    rtl::Currency soma;
    double percentual = 0;
    while (itens.Step()) {
        soma += rtl::CurrencyOf(itens.Value(0)).Times({itens.AsDouble(1), itens.AsDouble(2)});
        percentual = itens.AsDouble(3);
    }
    itens.Reset();
    const rtl::Currency cem = rtl::Currency::FromCents(10000);
    return soma.PercentRoundedAway(cem + rtl::Currency::FromDouble(percentual), 2).ToDouble();
}

// One e-mail to the client's addresses with the order's link; nothing when
// the order has no link or the client no address.
Variant InserirNotificacaoLinkPgto(RoutineCall& call) {
    db::Database& db = call.Db();
    const db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    db::Statement dados = db.Prepare(
        "SELECT P.NUMERO_PEDIDO, P.URL_LINK, P.CODIGO_EMPRESA, M.EMAIL"
        "  FROM VELTA_VEN.PEDIDO P"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "  JOIN VELTA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = C.ID_ENTIDADE"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.URL_LINK IS NOT NULL"
        "   AND M.EMAIL IS NOT NULL"
        " ORDER BY M.ID_ENTIDADE_EMAIL");
    dados.Bind(params);
    std::string destinatarios, numero, url;
    Variant empresa;
    while (dados.Step()) {
        numero = dados.Value(0).AsString();
        url = dados.Value(1).AsString();
        empresa = dados.Value(2);
        destinatarios += (destinatarios.empty() ? "" : ";") + dados.Value(3).AsString();
    }
    dados.Reset();
    if (destinatarios.empty())
        return Variant::Null();
    db::Params linha;
    linha.CreateParam("DESTINATARIO").SetAsString(destinatarios);
    linha.CreateParam("ASSUNTO").SetAsString("Link de pagamento do pedido " + numero);
    linha.CreateParam("MENSAGEM")
        .SetAsString("Para pagar o pedido " + numero + " com cartão de crédito, acesse: " + url);
    linha.CreateParam("CHAVE").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO"));
    linha.CreateParam("EMPRESA").SetValue(empresa);
    db.ExecSQL(
        "INSERT INTO VELTA.NOTIFICACAO (ID_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,"
        " DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
        " VALUES (VELTA.SQ_NOTIFICACAO.NEXTVAL, SYSDATE, USER, 'E', :DESTINATARIO, :ASSUNTO,"
        " :MENSAGEM, 0, 'VELTA_VEN.PEDIDO', :CHAVE, :EMPRESA)",
        linha);
    return Variant::Null();
}

}  // namespace

void RegisterPkgPedidoCartao() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO",
                       {In("P_SEQUENCIAL_PEDIDO")},
                       false,
                       AtualizaPercPreAutorizacao});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO",
                       {In("P_SEQUENCIAL_PEDIDO")},
                       true,
                       BuscaValorPreAutorizacao});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO",
                       {In("P_SEQUENCIAL_PEDIDO")},
                       false,
                       InserirNotificacaoLinkPgto});
}

}  // namespace velta::database
