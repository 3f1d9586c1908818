// VELTA_VEN.PKG_ITEM_PEDIDO: the total of an order item
// (CALCULAR_VALOR_TOTAL), the number of an order's items awaiting a price
// release (AGUARDANDO_LIBERACAO_PRECO) and the average weight of a product's
// boxes (PESO_MEDIO); VELTA_VEN.PESO_BRUTO_PRODUTO, the gross weight of a
// quantity of a product.
#include <cmath>
#include <string>
#include <vector>

#include "database/packages/orders/PkgPreco.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Math.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, Variant::Null()};
}

std::string Texto(const Variant& valor) {
    return valor.IsNullOrEmpty() ? std::string() : rtl::VarToStr(valor);
}

// The same currency index on both sides (numbers compare as numbers, so
// "2" equals 2.0).
bool MesmoIndice(const Variant& a, const Variant& b) {
    if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
        return false;
    try {
        return a.AsFloat() == b.AsFloat();
    } catch (const std::exception&) {
        return Texto(a) == Texto(b);
    }
}

// The value of an item: what was shipped once it is shipped, else what was
// ordered; a unit item of a product sold by the kilo counts its weight.
// Rounded half to even to the decimals asked, except on a company of
// country 5860 whose price table is in the foreign currency.
// The arguments of CALCULAR_VALOR_TOTAL in their declared order (the list
// query calls it once per item: read by position).
enum ArgValorTotal : std::size_t {
    kExpedido,
    kTipoUnidadeMedida,
    kQuantidadePeso,
    kValorUnitario,
    kQuantidadeExpedido,
    kQuantidade,
    kPesoMedioEstoque,
    kCodigoUnidadePeso,
    kCodigoUnidadeMedida,
    kPesoLiquido,
    kCodigoPaisEmpresa,
    kCodigoIndice,
    kMoedaEstrangeira1,
    kCasasDecimais
};

Variant CalcularValorTotal(RoutineCall& call) {
    const bool expedido = Numero(call.ArgAt(kExpedido)) == 1;
    const std::string tipo = Texto(call.ArgAt(kTipoUnidadeMedida));
    const double quantidadePeso = Numero(call.ArgAt(kQuantidadePeso));
    const rtl::Currency unitario = rtl::CurrencyOf(call.ArgAt(kValorUnitario));
    const double quantidadeExpedido = Numero(call.ArgAt(kQuantidadeExpedido));
    const double quantidade = Numero(call.ArgAt(kQuantidade));
    const double pesoMedio = Numero(call.ArgAt(kPesoMedioEstoque));
    std::string unidade = Texto(call.ArgAt(kCodigoUnidadePeso));
    if (unidade.empty())
        unidade = Texto(call.ArgAt(kCodigoUnidadeMedida));
    const double pesoLiquido = Numero(call.ArgAt(kPesoLiquido));
    const double mediaUnidade = pesoMedio > 0 ? pesoMedio : pesoLiquido;
    const bool porQuilo = tipo == "P" || tipo == "KG";

    // What the price is charged on: the weight, or the units (times the
    // average weight of one for a product sold by the kilo). The quantities
    // stay as stored; the product with the price is held whole and rounded
    // once.
    double quantidadeCobrada = 0;
    double pesoDaUnidade = 1;
    if (porQuilo) {
        quantidadeCobrada = expedido && quantidadePeso > 0 ? quantidadePeso : quantidade;
    } else if (unidade == "KG") {
        if (expedido && quantidadePeso > 0) {
            quantidadeCobrada = quantidadePeso;
        } else {
            quantidadeCobrada =
                expedido && quantidadeExpedido > 0 ? quantidadeExpedido : quantidade;
            pesoDaUnidade = mediaUnidade;
        }
    } else {
        quantidadeCobrada = expedido && quantidadeExpedido > 0 ? quantidadeExpedido : quantidade;
    }
    // A foreign-currency table keeps every place an amount holds.
    const bool semArredondar =
        Numero(call.ArgAt(kCodigoPaisEmpresa)) == 5860 &&
        MesmoIndice(call.ArgAt(kCodigoIndice), call.ArgAt(kMoedaEstrangeira1));
    const Variant& casas = call.ArgAt(kCasasDecimais);
    const int decimais = semArredondar           ? 4
                         : casas.IsNullOrEmpty() ? 2
                                                 : static_cast<int>(casas.AsFloat());
    return unitario.Times({quantidadeCobrada, pesoDaUnidade}, 0, decimais).ToDouble();
}

// The order's items (not cancelled, without FIFO campaign) whose unit price
// lies below the minimum price of the price list with the order's data.
Variant AguardandoLiberacaoPreco(RoutineCall& call) {
    EntradaPreco e;
    e.empresa = Numero(call.Arg("P_CODIGO_EMPRESA"));
    e.cliente = Numero(call.Arg("P_CODIGO_CLIENTE"));
    e.condicao = Numero(call.Arg("P_SEQUENCIAL_CONDICAO_PAGAMENTO"));
    const Variant& data = call.Arg("P_DATA_EMISSAO");
    e.data = data.IsNullOrEmpty() ? 0 : data.AsDateTime();
    e.regiao = Numero(call.Arg("P_SEQUENCIAL_REGIAO_VENDA"));
    e.representante = Numero(call.Arg("P_CODIGO_REPRESENTANTE"));
    e.especie = Numero(call.Arg("P_ID_ESPECIE_COBRANCA"));
    e.secao = Numero(call.Arg("P_ID_SECAO_COMERCIAL"));
    e.quantidadePrevista = Numero(call.Arg("P_QUANTIDADE_PREVISTA"));
    const double tabelaPedido = Numero(call.Arg("P_SEQUENCIAL_TABELA_PRECO"));

    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(Numero(call.Arg("P_SEQUENCIAL_PEDIDO")));
    db::Statement itens = call.Db().Prepare(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, NVL(I.VALOR_UNITARIO, 0), "
        "NVL(I.SEQUENCIAL_TABELA_PRECO, 0), NVL(I.QUANTIDADE, 0) "
        "FROM VELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO "
        "AND I.SEQUENCIAL_ITEM_PEDIDO > 0 AND NVL(I.ROTULO, ' ') <> 'CANCELADO' "
        "AND NVL(I.ID_CAMPANHA_FIFO, 0) = 0");
    itens.Bind(p);
    struct Item {
        double sequencial, produto, unitario, tabela, quantidade;
    };
    std::vector<Item> lista;
    while (itens.Step())
        lista.push_back({itens.AsDouble(0), itens.IsNull(1) ? 0 : itens.AsDouble(1),
                         itens.AsDouble(2), itens.AsDouble(3), itens.AsDouble(4)});
    itens.Reset();
    int aguardando = 0;
    for (const Item& item : lista) {
        EntradaPreco entrada = e;
        entrada.tabela = item.tabela != 0 ? item.tabela : tabelaPedido;
        entrada.produto = item.produto;
        entrada.itemPedido = item.sequencial;
        if (entrada.quantidadePrevista <= 0)
            entrada.peso = item.quantidade;
        const LinhaPreco linha = CalculaPrecoItem(call.Db(), entrada);
        if (linha.encontrado && rtl::Currency::FromDouble(item.unitario) < linha.precoMinimo)
            ++aguardando;
    }
    return aguardando;
}

// The average weight of the product's boxes in the warehouse (every
// warehouse when none is given); Null when no box was weighed.
Variant PesoMedio(RoutineCall& call) {
    db::Params p;
    p.CreateParam("PRODUTO").SetAsFloat(Numero(call.Arg("P_SEQUENCIAL_PRODUTO")));
    p.CreateParam("ALMOXARIFADO").SetAsFloat(Numero(call.Arg("P_CODIGO_ALMOXARIFADO")));
    return PrimeiroValor(call.Db(),
                         "SELECT AVG(PESO) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE "
                         "SEQUENCIAL_PRODUTO = :PRODUTO AND PESO > 0 AND (:ALMOXARIFADO = 0 OR "
                         "CODIGO_ALMOXARIFADO = :ALMOXARIFADO)",
                         p);
}

// The gross weight: the weight given (or the units times the product's net
// weight) plus the packaging of each unit.
Variant PesoBrutoProduto(RoutineCall& call) {
    db::Params p;
    p.CreateParam("PRODUTO").SetAsFloat(Numero(call.Arg("P_SEQUENCIAL_PRODUTO")));
    db::Statement st = call.Db().Prepare(
        "SELECT NVL(PESO_LIQUIDO, 0), NVL(PESO_EMBALAGEM, 0) FROM VELTA_VEN.PRODUTO "
        "WHERE SEQUENCIAL_PRODUTO = :PRODUTO");
    st.Bind(p);
    if (!st.Step()) {
        st.Reset();
        return 0;
    }
    const double pesoLiquido = st.AsDouble(0);
    const double embalagem = st.AsDouble(1);
    st.Reset();
    const double peso = Numero(call.Arg("P_PESO_REFATURAR"));
    const double quantidade = Numero(call.Arg("P_QUANTIDADE_REFATURAR"));
    return rtl::RoundTo((peso > 0 ? peso : quantidade * pesoLiquido) + quantidade * embalagem, -3);
}

}  // namespace

void RegisterPkgItemPedido() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
         {In("P_EXPEDIDO"), In("P_TIPO_UNIDADE_MEDIDA"), In("P_QUANTIDADE_PESO"),
          In("P_VALOR_UNITARIO"), In("P_QUANTIDADE_EXPEDIDO"), In("P_QUANTIDADE"),
          In("P_PESO_MEDIO_ESTOQUE"), In("P_CODIGO_UNIDADE_PESO"), In("P_CODIGO_UNIDADE_MEDIDA"),
          In("P_PESO_LIQUIDO"), In("P_CODIGO_PAIS_EMPRESA"), In("P_CODIGO_INDICE"),
          In("P_MOEDA_ESTRANGEIRA1"), In("P_CASAS_DECIMAIS")},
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
    registry.Register({"VELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO",
                       {In("P_SEQUENCIAL_PRODUTO"), In("P_CODIGO_EMPRESA"), In("P_DATA_EMISSAO"),
                        In("P_CODIGO_ALMOXARIFADO")},
                       true,
                       PesoMedio});
    registry.Register({"VELTA_VEN.PESO_BRUTO_PRODUTO",
                       {In("P_SEQUENCIAL_PRODUTO"), In("P_PESO_REFATURAR"),
                        In("P_QUANTIDADE_REFATURAR"), In("P_QUANTIDADE_EXPEDIDO")},
                       true,
                       PesoBrutoProduto});
}

}  // namespace velta::database
