// VELTA_VEN.PKG_PEDIDO: the validation that closes an order, the chain-store
// distribution of a closed order into store orders and its undoing, and the
// agent's commission of a product.
#include <string>
#include <vector>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// Gives the one binding that the order queries below share, :PEDIDO. The caller owns the returned
// set and may add to it, as GeraPedidoDistribuicaoRede does with FILHO and LOJA.
db::Params Pedido(const Variant& sequencial) {
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(sequencial);
    return params;
}

// The first row of `sql` (empty when there is none).
std::vector<Variant> Linha(db::Database& db, const std::string& sql, const db::Params& params) {
    // At most one row is stepped, so a query that can match several rows needs an ORDER BY if it
    // matters which one comes back. The values are copied into the vector before the statement is
    // reset. Callers must test empty() before indexing, unless the query is sure to give a row, as
    // an aggregate without GROUP BY does.
    db::Statement s = db.Prepare(sql);
    s.Bind(params);
    std::vector<Variant> linha;
    if (s.Step())
        for (int i = 0; i < s.ColumnCount(); ++i)
            linha.push_back(s.Value(i));
    s.Reset();
    return linha;
}

// Null when the order may be closed, else the reason.
Variant ValidarPedido(RoutineCall& call) {
    // The checks run from the order to its items and stop at the first failure, so the user sees
    // one reason at a time. The reason is returned as text rather than thrown, and nothing is
    // written.
    db::Database& db = call.Db();
    const db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    // A null SITUACAO reads as 'A', so such an order passes both status tests below. Column
    // positions matter: 0 is the number used in the messages, 1 the status, 2 the client.
    const std::vector<Variant> pedido =
        Linha(db,
              "SELECT NUMERO_PEDIDO, NVL(SITUACAO, 'A'), CODIGO_CLIENTE FROM VELTA_VEN.PEDIDO"
              " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
              params);
    if (pedido.empty())
        return "Pedido não encontrado.";
    const std::string numero = pedido[0].AsString();
    const std::string situacao = pedido[1].AsString();
    if (situacao == "C")
        return "O pedido " + numero + " está cancelado e não pode ser fechado.";
    if (situacao == "F")
        return "O pedido " + numero + " já foi faturado e não pode ser fechado.";
    if (pedido[2].IsNullOrEmpty())
        return "O pedido " + numero + " não tem cliente.";
    // One pass over the live items gives all three figures. Prices of 10, 0 and null give a count
    // of 3 and a second column of 2, because null counts as 0. The NVL on ROTULO keeps unlabelled
    // items: null <> 'CANCELADO' is not true in SQL, so they would drop out without it.
    const std::vector<Variant> itens =
        Linha(db,
              "SELECT COUNT(1),"
              "       SUM(CASE WHEN NVL(VALOR_UNITARIO, 0) <= 0 THEN 1 ELSE 0 END),"
              "       SUM(CASE WHEN NVL(QUANTIDADE, 0) < 0 THEN 1 ELSE 0 END)"
              "  FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
              "   AND SEQUENCIAL_ITEM_PEDIDO > 0 AND NVL(ROTULO, 'X') <> 'CANCELADO'",
              params);
    if (itens.empty() || itens[0].AsFloat() == 0)
        return "O pedido " + numero + " não tem itens.";
    // SUM over no rows is null, hence the null tests before AsFloat here and below. A negative
    // price is refused by this check too, since the query counts every price of zero or less.
    if (!itens[1].IsNullOrEmpty() && itens[1].AsFloat() > 0)
        return "O pedido " + numero + " tem item com o valor unitário zerado.";
    // Only a quantity below zero is refused; zero or null passes.
    if (!itens[2].IsNullOrEmpty() && itens[2].AsFloat() > 0)
        return "O pedido " + numero + " tem item com quantidade negativa.";
    return Variant::Null();
}

// An approved order distributed over chain stores becomes one order per
// store (closed, its items in the distributed quantities) and is cancelled;
// nothing happens to an order that is not approved, not distributed or whose
// store orders exist already.
Variant GeraPedidoDistribuicaoRede(RoutineCall& call) {
    db::Database& db = call.Db();
    db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    // The subquery counts the orders that already name this one as their origin. That count is
    // what stops a second call from creating the store orders twice.
    const std::vector<Variant> pedido =
        Linha(db,
              "SELECT NVL(DISTRIBUICAO_REDE, 0), NVL(SITUACAO, 'A'),"
              "       (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO F"
              "         WHERE F.SEQUENCIAL_PEDIDO_ORIGEM = P.SEQUENCIAL_PEDIDO)"
              "  FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
              params);
    if (pedido.empty() || pedido[0].AsFloat() != 1 || pedido[1].AsString() != "A" ||
        pedido[2].AsFloat() > 0)
        return Variant::Null();
    // The stores are read in full and the cursor is reset before the loop starts inserting.
    // DISTINCT is needed because a store can have several distribution rows, one for each item it
    // receives, yet must get a single order.
    std::vector<Variant> lojas;
    {
        db::Statement s = db.Prepare(
            "SELECT DISTINCT CODIGO_CLIENTE FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND NVL(QUANTIDADE, 0) > 0"
            " ORDER BY CODIGO_CLIENTE");
        s.Bind(params);
        while (s.Step())
            lojas.push_back(s.Value(0));
        s.Reset();
    }
    // Leaving here matters: going on would skip the loop and still cancel the order, with no store
    // order to replace it.
    if (lojas.empty())
        return Variant::Null();
    for (const Variant& loja : lojas) {
        // The key is drawn before the inserts because the order row and its items both need it. A
        // select from DUAL gives exactly one row, so the result is indexed directly.
        const Variant filho =
            Linha(db, "SELECT VELTA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL", db::Params())[0];
        // From the second store on both names are already in the set, so the loop relies on this
        // call giving them the new values. PEDIDO keeps pointing at the origin order throughout.
        params.CreateParam("FILHO").SetValue(filho);
        params.CreateParam("LOJA").SetValue(loja);
        // The column list and the SELECT list match by position, so a new column must go into both
        // at the same place. The store order uses its key as its number too. It starts with
        // SITUACAO 'A' and FECHADO 1, while DISTRIBUICAO_REDE 0 keeps it from being distributed in
        // turn. SEQUENCIAL_PEDIDO_ORIGEM is the link that the count above and
        // DesfazPedidoDistribRede search by. VALOR_FRETE is set to 0 rather than copied, so the
        // origin's freight is not repeated for each store.
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
            " DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO,"
            " SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REPRESENTANTE,"
            " ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, ID_EQUIPE_VENDA, TIPO_FRETE,"
            " CODIGO_MODALIDADE_FRETE, DATA_ENTREGA, MERCADO, SITUACAO_SINTEGRA, ORIGEM,"
            " USUARIO_DIGITACAO, DATA_CRIACAO, SITUACAO, FECHADO, REVALIDAR_PEDIDO,"
            " DISTRIBUICAO_REDE, SEQUENCIAL_PEDIDO_ORIGEM, PEDIDO_CLIENTE, DESCONTO_PROMOCIONAL,"
            " DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, VALOR_FRETE,"
            " ORDEM_CARREGAMENTO, PEDIDO_PLATAFORMA, REENTREGA, COBRAR_FRETE_VENDA)"
            " SELECT :FILHO, :FILHO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO,"
            " :LOJA, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
            " CODIGO_REPRESENTANTE, SEQUENCIAL_REPRESENTANTE, ID_ESPECIE_COBRANCA,"
            " SEQUENCIAL_REGIAO_VENDA, ID_EQUIPE_VENDA, TIPO_FRETE, CODIGO_MODALIDADE_FRETE,"
            " DATA_ENTREGA, MERCADO, SITUACAO_SINTEGRA, ORIGEM, USUARIO_DIGITACAO, SYSDATE, 'A',"
            " 1, 0, 0, SEQUENCIAL_PEDIDO, PEDIDO_CLIENTE, DESCONTO_PROMOCIONAL,"
            " DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, 0, 0, 0, 0, 0"
            "  FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            params);
        // Prices, discount and commission come from the original item, the quantity from the
        // distribution row. An item of 10 split as 6 and 4 between two stores gives one item of 6
        // and one of 4, each also stored as QUANTIDADE_ORIGINAL. EXPEDIDO starts at 0 whatever the
        // original item holds.
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
            " SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, TIPO_UNIDADE_MEDIDA,"
            " VALOR_UNITARIO, VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO, ACRESCIMO_FINANCEIRO,"
            " DESCONTO, MODO_EMBARQUE, EXPEDIDO, PRECO_CUSTO, COMISSAO, PESO_MEDIO_ESTOQUE,"
            " PESO_BRUTO, SEQUENCIAL_TABELA_PRECO, PRODUTO_ENCOMENDA, "
            "PERMITE_CARREGAR_PRODUCAO_DIA,"
            " DESATIVAR_CONTRATO)"
            " SELECT VELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :FILHO, IT.SEQUENCIAL_PRODUTO, D.QUANTIDADE,"
            " D.QUANTIDADE, IT.TIPO_UNIDADE_MEDIDA, IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA,"
            " IT.VALOR_UNITARIO_MINIMO, IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO, IT.MODO_EMBARQUE, 0,"
            " IT.PRECO_CUSTO, IT.COMISSAO, IT.PESO_MEDIO_ESTOQUE, IT.PESO_BRUTO,"
            " IT.SEQUENCIAL_TABELA_PRECO, IT.PRODUTO_ENCOMENDA, IT.PERMITE_CARREGAR_PRODUCAO_DIA,"
            " IT.DESATIVAR_CONTRATO"
            "  FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D"
            "  JOIN VELTA_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_ITEM_PEDIDO = "
            "D.SEQUENCIAL_ITEM_PEDIDO"
            " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND D.CODIGO_CLIENTE = :LOJA"
            "   AND NVL(D.QUANTIDADE, 0) > 0 AND NVL(IT.ROTULO, 'X') <> 'CANCELADO'"
            " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO",
            params);
    }
    // This comes after the loop, once every store has its order. With SITUACAO 'C' the origin is
    // refused by ValidarPedido and by the status test at the top of this routine.
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        params);
    return Variant::Null();
}

// The store orders of a distribution and their items are removed.
Variant DesfazPedidoDistribRede(RoutineCall& call) {
    db::Database& db = call.Db();
    db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    // Looks for any store order that has a SEQUENCIAL_ROMANEIO or is in status 'F'. One is enough
    // to refuse the whole undoing, and the message names only the first one found.
    const std::vector<Variant> carregado =
        Linha(db,
              "SELECT NUMERO_PEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :PEDIDO"
              "   AND (SEQUENCIAL_ROMANEIO IS NOT NULL OR NVL(SITUACAO, 'A') = 'F')",
              params);
    // Raised before the first DELETE, so a refusal leaves all the store orders as they were.
    // ORA-20001 lies in the range Oracle reserves for application errors.
    if (!carregado.empty())
        throw rtl::EDatabaseError("ORA-20001: O pedido filho " + carregado[0].AsString() +
                                  " já está em carga ou faturado.");
    // Items go first because they are found through their orders' SEQUENCIAL_PEDIDO_ORIGEM; once
    // the orders are deleted this subquery would match nothing. Without store orders both deletes
    // simply affect no rows. The origin order itself is not touched.
    db.ExecSQL(
        "DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN"
        " (SELECT SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = "
        ":PEDIDO)",
        params);
    db.ExecSQL("DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :PEDIDO", params);
    return Variant::Null();
}

// The commission of the order's agent: the order's own when it carries one,
// else the agent's percentage; Null when neither is set.
Variant Comissao(RoutineCall& call) {
    db::Params params = Pedido(call.Arg("P_SEQUENCIAL_PEDIDO"));
    // NULLIF turns a commission of 0 into null so that NVL can fall back: 0 on the order and 3 on
    // the agent gives 3, while 2.5 on the order gives 2.5. The LEFT JOIN keeps the row when the
    // order has no matching agent.
    const std::vector<Variant> linha = Linha(
        call.Db(),
        "SELECT NVL(NULLIF(P.COMISSAO, 0), R.PERCENTUAL_COMISSAO)"
        "  FROM VELTA_VEN.PEDIDO P"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
        params);
    // An order that does not exist gives Null as well, so the caller cannot tell it from one
    // without a commission.
    return linha.empty() ? Variant::Null() : linha[0];
}

}  // namespace

// The parameter names declared here must match the strings the routines pass to call.Arg. The flag
// before each function is true for the two routines that only select and false for the two that
// write.
void RegisterPkgPedido() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", {In("P_SEQUENCIAL_PEDIDO")}, true, ValidarPedido});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE",
                       {In("P_SEQUENCIAL_PEDIDO")},
                       false,
                       GeraPedidoDistribuicaoRede});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE",
                       {In("P_SEQUENCIAL_PEDIDO")},
                       false,
                       DesfazPedidoDistribRede});
    registry.Register(
        {"VELTA_VEN.PKG_PEDIDO.COMISSAO",
         {In("P_SEQUENCIAL_PEDIDO"), In("P_SEQUENCIAL_PRODUTO"), In("P_SEQUENCIAL_TABELA_PRECO")},
         true,
         Comissao});
}

}  // namespace velta::database
