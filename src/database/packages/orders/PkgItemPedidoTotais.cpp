// VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL: the total of one order
// item, the function that the order list sums per order and the item list
// shows per item; AGUARDANDO_LIBERACAO_PRECO: how many items of an order wait
// for a price release; VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR: the number of
// sold units a quantity of a product counts for in a price table.
#include <string>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

std::string Texto(const Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

// The quantity the unit price applies to: kilograms for items sold by
// weight and for unit items of a product priced by the kilogram (units
// times the average weight), units otherwise; a shipped item counts what was
// weighed or shipped.
double BaseDoTotal(RoutineCall& call) {
    const bool expedido = Numero(call.Arg("P_EXPEDIDO")) == 1;
    const bool porPeso = Texto(call.Arg("P_TIPO_UNIDADE_MEDIDA")) == "P";
    std::string unidade = Texto(call.Arg("P_CODIGO_UNIDADE_PESO"));
    if (unidade.empty())
        unidade = Texto(call.Arg("P_CODIGO_UNIDADE_MEDIDA"));
    const bool produtoKg = unidade == "KG";
    const double quantidade = Numero(call.Arg("P_QUANTIDADE"));
    const double quantidadePeso = Numero(call.Arg("P_QUANTIDADE_PESO"));
    const double quantidadeExpedido = Numero(call.Arg("P_QUANTIDADE_EXPEDIDO"));
    double pesoMedio = Numero(call.Arg("P_PESO_MEDIO_ESTOQUE"));
    if (pesoMedio <= 0)
        pesoMedio = Numero(call.Arg("P_PESO_LIQUIDO"));
    if (expedido) {
        if (porPeso || produtoKg) {
            if (quantidadePeso > 0)
                return quantidadePeso;
            return porPeso ? quantidade : quantidadeExpedido * pesoMedio;
        }
        return quantidadeExpedido > 0 ? quantidadeExpedido : quantidade;
    }
    if (porPeso)
        return quantidade;
    return produtoKg ? quantidade * pesoMedio : quantidade;
}

Variant CalcularValorTotal(RoutineCall& call) {
    const double total = BaseDoTotal(call) * Numero(call.Arg("P_VALOR_UNITARIO"));
    int decimais = call.Arg("P_DECIMAIS").IsNullOrEmpty()
                       ? 2
                       : static_cast<int>(call.Arg("P_DECIMAIS").AsInteger());
    // A table priced in the foreign currency of a company of country 5860
    // keeps three decimals.
    const Variant& indice = call.Arg("P_CODIGO_INDICE");
    if (Numero(call.Arg("P_CODIGO_PAIS_EMPRESA")) == 5860 && !indice.IsNullOrEmpty() &&
        Texto(call.Arg("P_MOEDA_ESTRANGEIRA1")) == Texto(indice))
        decimais = 3;
    return rtl::RoundTo(total, -decimais);
}

// Items of the order (not cancelled) whose unit price is under the minimum
// of their price list.
Variant AguardandoLiberacaoPreco(RoutineCall& call) {
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO"));
    db::Statement s = call.Db().Prepare(
        "SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO IT"
        " WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO"
        "   AND NVL(IT.ROTULO, 'X') <> 'CANCELADO'"
        "   AND NVL(IT.VALOR_UNITARIO, 0) < NVL(IT.VALOR_UNITARIO_MINIMO, 0)");
    s.Bind(params);
    const Variant n = s.Step() ? s.Value(0) : Variant(0);
    s.Reset();
    return n;
}

Variant CalculaFator(RoutineCall& call) {
    return Numero(call.Arg("P_QUANTIDADE"));
}

}  // namespace

void RegisterPkgItemPedidoTotais() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
         {In("P_EXPEDIDO"), In("P_TIPO_UNIDADE_MEDIDA"), In("P_QUANTIDADE_PESO"),
          In("P_VALOR_UNITARIO"), In("P_QUANTIDADE_EXPEDIDO"), In("P_QUANTIDADE"),
          In("P_PESO_MEDIO_ESTOQUE"), In("P_CODIGO_UNIDADE_PESO"), In("P_CODIGO_UNIDADE_MEDIDA"),
          In("P_PESO_LIQUIDO"), In("P_CODIGO_PAIS_EMPRESA"), In("P_CODIGO_INDICE"),
          In("P_MOEDA_ESTRANGEIRA1"), In("P_DECIMAIS")},
         true,
         CalcularValorTotal});
    registry.Register(
        {"VELTA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO",
         {In("P_SEQUENCIAL_PEDIDO"), In("P_SEQUENCIAL_TABELA_PRECO"), In("P_CODIGO_EMPRESA"),
          In("P_CODIGO_CLIENTE"), In("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), In("P_DATA_EMISSAO"),
          In("P_SEQUENCIAL_REGIAO_VENDA"), In("P_CODIGO_REPRESENTANTE"),
          In("P_ID_ESPECIE_COBRANCA"), In("P_ID_SECAO_COMERCIAL"), In("P_QUANTIDADE_PREVISTA")},
         true,
         AguardandoLiberacaoPreco});
    registry.Register(
        {"VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR",
         {In("P_SEQUENCIAL_TABELA_PRECO"), In("P_SEQUENCIAL_PRODUTO"), In("P_QUANTIDADE")},
         true,
         CalculaFator});
}

}  // namespace velta::database
