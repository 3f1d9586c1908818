// VELTA_VEN.PKG_TABELA_PRECO: the price list of an order item
// (PPL_TABELA_PRECO, read as TABLE(...)) and the table unit price
// (VALOR_UNITARIO_TABELA), computed from the price table's items, its
// payment conditions, the price releases, promotions, commercial agreements
// and FIFO campaigns.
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

// The value is fetched while the row is still current, before Reset. A missing row and a Null
// column both come back as Null, so callers cannot tell them apart.
rtl::Variant PrimeiroValor(db::Database& database, const std::string& sql,
                           const db::Params& params) {
    db::Statement statement = database.Prepare(sql);
    statement.Bind(params);
    rtl::Variant value = statement.Step() ? statement.Value(0) : rtl::Variant::Null();
    statement.Reset();
    return value;
}

// A key argument left out becomes 0 and is bound as 0, which in the queries below generally leaves
// the rows whose column is open (IS NULL) as the ones to match.
double Numero(const rtl::Variant& valor) {
    return valor.IsNullOrEmpty() ? 0.0 : valor.AsFloat();
}

namespace {

using db::RoutineCall;
using rtl::Variant;

// The header of a price table. The settings steer CalculaPrecoTabela: type 'CO' ties prices to a
// payment condition, and variaQuantidade turns on the discount and quantity bands. A base table
// key of 0 means there is none.
struct Tabela {
    bool existe = false;
    std::string tipoPreco;
    bool variaQuantidade = false;
    double sequencialTabelaBase = 0;
    Variant numero = Variant::Null();
};

// An unknown key gives back the default Tabela, so callers must test `existe` before using the
// rest. A table without a type counts as 'UN', which accepts an item of any payment condition.
Tabela LeTabela(db::Database& database, double sequencial) {
    db::Params p;
    p.CreateParam("TABELA").SetAsFloat(sequencial);
    db::Statement st = database.Prepare(
        "SELECT NVL(TIPO_PRECO, 'UN'), NVL(VARIACAO_UNIDADE_VENDIDA, 0), "
        "NVL(TABELA_PRECO_BASE, 0), NUMERO_TABELA FROM VELTA_VEN.TABELA_PRECO "
        "WHERE SEQUENCIAL_TABELA_PRECO = :TABELA");
    st.Bind(p);
    Tabela t;
    if (st.Step()) {
        t.existe = true;
        t.tipoPreco = std::string(st.AsText(0));
        t.variaQuantidade = st.AsDouble(1) == 1;
        t.sequencialTabelaBase = st.AsDouble(2);
        t.numero = st.Value(3);
    }
    st.Reset();
    return t;
}

// The computed prices of one product in one table.
struct PrecoTabela {
    // While this is false the other members hold only their defaults and say nothing about the
    // product.
    bool encontrado = false;
    rtl::Currency preco;
    rtl::Currency minimo;
    rtl::Currency maximo = kPrecoMaximoSemTeto;
    rtl::Currency custo;
    double vendaLiberada = 1;
    double pesoMinimoNegociado = 0;
};

// Oracle's ROUND(valor * percentual / 100, casas) on its exact numbers.
rtl::Currency PercentualOracle(rtl::Currency valor, double percentual, double casas) {
    // The percentage is turned into a Currency first so that the product and its rounding are done
    // on decimal values instead of binary doubles, where a half could fall to the wrong side.
    return valor.PercentRoundedAway(rtl::Currency::FromDouble(percentual), static_cast<int>(casas));
}

// A price column: Null as 0.
rtl::Currency Preco(const db::Statement& st, int coluna) {
    return st.IsNull(coluna) ? rtl::Currency() : rtl::Currency::FromDouble(st.AsDouble(coluna));
}

// The price of `produto` in `tabela` for the payment condition and the
// quantity sold: the item's price, its discount and quantity band, then the
// condition's addition and discount limit.
PrecoTabela CalculaPrecoTabela(db::Database& database, const Tabela& tabela, double sequencial,
                               double produto, double condicao, double quantidade) {
    // Reads the item row, derives the base price from it and then applies the payment condition.
    // CalculaPrecoItem runs this for the item's table and again for its base table;
    // ValorUnitarioTabela runs it with quantity 0.
    db::Params p;
    p.CreateParam("TABELA").SetAsFloat(sequencial);
    p.CreateParam("PRODUTO").SetAsFloat(produto);
    p.CreateParam("CONDICAO").SetAsFloat(condicao);
    p.CreateParam("TIPO").SetAsString(tabela.tipoPreco);
    // For type 'CO' only a row of the requested condition will do. For other types that row is
    // merely preferred, and the lowest SEQUENCIAL_ITEM_PRECO decides among the rest. The columns
    // are read by position below, so the select list and the indexes must change together.
    db::Statement st = database.Prepare(
        "SELECT PRECO, PRECO_MINIMO, PRECO_MAXIMO, NVL(PRECO_CUSTO, 0), NVL(DESCONTO, 0), "
        "NVL(PERMITE_DESCONTO, 0), NVL(VENDA_LIBERADA, 1), NVL(PESO_MINIMO_NEGOCIADO, 0), "
        "FAIXA1, FAIXA2, FAIXA3, FAIXA4, FAIXA5, FAIXA6, NVL(VLR_DESCONTO_FAIXA, 0), "
        "NVL(VLR_DESCONTO_FAIXA2, 0), NVL(VLR_DESCONTO_FAIXA3, 0), NVL(VLR_DESCONTO_FAIXA4, 0), "
        "NVL(VLR_DESCONTO_FAIXA5, 0), NVL(VLR_DESCONTO_FAIXA6, 0) "
        "FROM VELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
        "AND SEQUENCIAL_PRODUTO = :PRODUTO "
        "AND (:TIPO <> 'CO' OR SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO) "
        "ORDER BY CASE WHEN SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO THEN 0 ELSE 1 END, "
        "SEQUENCIAL_ITEM_PRECO");
    st.Bind(p);
    PrecoTabela r;
    if (!st.Step()) {
        st.Reset();
        return r;
    }
    r.encontrado = true;
    const rtl::Currency preco = Preco(st, 0);
    const rtl::Currency minimo = Preco(st, 1);
    // A Null maximum means no limit and gets the ceiling constant; a stored 0 stays 0.
    r.maximo = st.IsNull(2) ? kPrecoMaximoSemTeto : Preco(st, 2);
    r.custo = Preco(st, 3);
    const double percentualDesconto = st.AsDouble(4);
    const bool permiteDesconto = st.AsDouble(5) == 1;
    r.vendaLiberada = st.AsDouble(6);
    r.pesoMinimoNegociado = st.AsDouble(7);
    rtl::Currency base = preco;
    // Without quantity variation the item's price goes on as it is: DESCONTO and the bands play no
    // part, whatever the row holds.
    if (tabela.variaQuantidade) {
        const rtl::Currency liquido = permiteDesconto ? preco.Times({}, percentualDesconto) : preco;
        // The first band whose upper limit holds the quantity (or the last
        // band filled) gives the addition to the net price.
        int faixa = 5;
        // Columns 8 to 13 hold the six limits, and the loop stops at 4 because it also looks at
        // the next one. With limits 100 and 500 and the third Null, a quantity of 300 takes index
        // 1. So does 900, since nothing follows the second band. Past the fifth limit with all six
        // filled, index 5 stays, even for quantities above the sixth.
        for (int i = 0; i < 5; ++i) {
            const bool limiteNulo = st.IsNull(8 + i);
            const bool proximaNula = st.IsNull(9 + i);
            if ((!limiteNulo && quantidade <= st.AsDouble(8 + i)) || proximaNula) {
                faixa = i;
                break;
            }
        }
        // The additions start at column 14 in the order of the limits, so band index 1 reads
        // column 15, VLR_DESCONTO_FAIXA2.
        base = liquido + Preco(st, 14 + faixa);
    }
    st.Reset();

    db::Params c;
    c.CreateParam("TABELA").SetAsFloat(sequencial);
    c.CreateParam("CONDICAO").SetAsFloat(condicao);
    db::Statement cond = database.Prepare(
        "SELECT NVL(ACRESCIMO, 0), NVL(PRECISAO, 0), NVL(LIMITE_DESCONTO, 0) "
        "FROM VELTA_VEN.TABELA_PRECO_CONDICAO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
        "AND SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO");
    cond.Bind(c);
    // The condition's addition and discount limit are percentages.
    double percentualAcrescimo = 0, precisao = 0, percentualLimite = 0;
    // A condition not listed for the table leaves the three values at 0, and `ajusta` then returns
    // its argument unchanged.
    if (cond.Step()) {
        percentualAcrescimo = cond.AsDouble(0);
        precisao = cond.AsDouble(1);
        percentualLimite = cond.AsDouble(2);
    }
    cond.Reset();
    // The limit is taken from the price already raised by the addition, so the two steps cannot be
    // swapped. With 100.00, an addition of 10, a limit of 5 and a precision of 2, the price goes
    // to 110.00, then loses 5.50 and ends at 104.50. Each amount is rounded on its own before it
    // is applied.
    auto ajusta = [&](rtl::Currency valor) {
        if (percentualAcrescimo != 0)
            valor += PercentualOracle(valor, percentualAcrescimo, precisao);
        if (percentualLimite != 0)
            valor -= PercentualOracle(valor, percentualLimite, precisao);
        return valor;
    };
    r.preco = ajusta(base);
    // An item without its own minimum uses the adjusted price as the minimum, so no room for
    // discount arises from an empty column.
    r.minimo = minimo > rtl::Currency() ? ajusta(minimo) : r.preco;
    return r;
}

// The price release of the item: one made for this order item first, then
// the newest general one.
struct Liberacao {
    // Stays false when no release applies; when true, `preco` is above zero, because the query
    // takes only positive released prices.
    bool existe = false;
    rtl::Currency preco;
    double vendaLiberada = 1;
    double pesoMinimo = 0;
};

Liberacao LeLiberacao(db::Database& database, const EntradaPreco& e, bool variaQuantidade,
                      double quantidade) {
    // The release must match company, client, representative, table and product exactly; payment
    // condition and order item may be left open in the row.
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(e.empresa);
    p.CreateParam("CLIENTE").SetAsFloat(e.cliente);
    p.CreateParam("REPRESENTANTE").SetAsFloat(e.representante);
    p.CreateParam("TABELA").SetAsFloat(e.tabela);
    p.CreateParam("PRODUTO").SetAsFloat(e.produto);
    p.CreateParam("CONDICAO").SetAsFloat(e.condicao);
    // The time of day is cut off because the columns are truncated too. A release valid for the
    // single day 45000 would miss 45000.75, as that lies outside 45000 to 45000; floored to 45000
    // it matches.
    p.CreateParam("DIA").SetAsFloat(std::floor(e.data));
    p.CreateParam("ITEM").SetAsFloat(e.itemPedido);
    // With 0 the minimum weight of the release is not tested at all; only tables that vary by
    // quantity compare it with the quantity sold.
    p.CreateParam("VARIA").SetAsInteger(variaQuantidade ? 1 : 0);
    p.CreateParam("QUANTIDADE").SetAsFloat(quantidade);
    db::Statement st = database.Prepare(
        "SELECT PRECO_LIBERADO, NVL(VENDA_LIBERADA, 1), NVL(PESO_MINIMO_LIBERACAO, 0) "
        "FROM VELTA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = :PRODUTO "
        "AND CODIGO_CLIENTE = :CLIENTE AND CODIGO_EMPRESA = :EMPRESA "
        "AND CODIGO_REPRESENTANTE = :REPRESENTANTE AND SEQUENCIAL_TABELA_PRECO = :TABELA "
        "AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO) "
        "AND :DIA BETWEEN TRUNC(DATA_VENCIMENTO) AND TRUNC(NVL(DATA_VENCIMENTO_FINAL, "
        "DATA_VENCIMENTO)) "
        "AND (SEQUENCIAL_ITEM_PEDIDO IS NULL OR SEQUENCIAL_ITEM_PEDIDO = :ITEM) "
        "AND (:VARIA = 0 OR NVL(PESO_MINIMO_LIBERACAO, 0) <= :QUANTIDADE) "
        "AND PRECO_LIBERADO > 0 "
        "ORDER BY CASE WHEN SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 1 ELSE 0 END, "
        "ID_LIBERACAO_PRECO DESC");
    st.Bind(p);
    Liberacao l;
    if (st.Step()) {
        l.existe = true;
        l.preco = Preco(st, 0);
        l.vendaLiberada = st.AsDouble(1);
        l.pesoMinimo = st.AsDouble(2);
    }
    st.Reset();
    return l;
}

// The most specific promotion of the product on the day.
rtl::Currency LePromocao(db::Database& database, const EntradaPreco& e) {
    // Table, representative and region may each be open in a promotion. A filled one has to equal
    // the item's, so the descending sort ranks a promotion for the table first, then one for the
    // representative, then one for the region, with the newest key last as the tie-breaker.
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(e.empresa);
    p.CreateParam("PRODUTO").SetAsFloat(e.produto);
    p.CreateParam("TABELA").SetAsFloat(e.tabela);
    p.CreateParam("REGIAO").SetAsFloat(e.regiao);
    p.CreateParam("REPRESENTANTE").SetAsFloat(e.representante);
    p.CreateParam("DIA").SetAsFloat(std::floor(e.data));
    return rtl::CurrencyOf(PrimeiroValor(
        database,
        "SELECT PRECO_PROMOCAO FROM VELTA_VEN.PROMOCAO_PRECO WHERE SEQUENCIAL_PRODUTO = :PRODUTO "
        "AND CODIGO_EMPRESA = :EMPRESA AND :DIA BETWEEN TRUNC(DATA_INICIAL) AND "
        "TRUNC(DATA_FINAL) "
        "AND (SEQUENCIAL_TABELA_PRECO IS NULL OR SEQUENCIAL_TABELA_PRECO = :TABELA) "
        "AND (SEQUENCIAL_REGIAO_VENDA IS NULL OR SEQUENCIAL_REGIAO_VENDA = :REGIAO) "
        "AND (CODIGO_REPRESENTANTE IS NULL OR CODIGO_REPRESENTANTE = :REPRESENTANTE) "
        "AND PRECO_PROMOCAO > 0 "
        "ORDER BY NVL(SEQUENCIAL_TABELA_PRECO, 0) DESC, NVL(CODIGO_REPRESENTANTE, 0) DESC, "
        "NVL(SEQUENCIAL_REGIAO_VENDA, 0) DESC, ID_PROMOCAO_PRECO DESC",
        p));
}

// The discount percentage of the order's commercial agreement when it is
// taken off the table price ("acrescido"); 0 otherwise. The most specific
// agreement wins.
double LePercentualAcordo(db::Database& database, const EntradaPreco& e) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(e.empresa);
    p.CreateParam("CLIENTE").SetAsFloat(e.cliente);
    p.CreateParam("REPRESENTANTE").SetAsFloat(e.representante);
    p.CreateParam("ESPECIE").SetAsFloat(e.especie);
    p.CreateParam("CONDICAO").SetAsFloat(e.condicao);
    p.CreateParam("SECAO").SetAsFloat(e.secao);
    db::Statement st = database.Prepare(
        "SELECT NVL(DESCONTO_FINANCEIRO, 0), NVL(DESCONTO_FINANCEIRO_ACRESCIDO, 0), "
        "NVL(DESCONTO_INSTRUCAO, 0), NVL(DESCONTO_INSTRUCAO_ACRESCIDO, 0) "
        "FROM VELTA_VEN.CONDICAO_DESCONTO "
        "WHERE (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA) "
        "AND (CODIGO_CLIENTE IS NULL OR CODIGO_CLIENTE = :CLIENTE) "
        "AND (CODIGO_REPRESENTANTE IS NULL OR CODIGO_REPRESENTANTE = :REPRESENTANTE) "
        "AND (SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR SEQUENCIAL_ESPECIE_COBRANCA = :ESPECIE) "
        "AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = "
        ":CONDICAO) "
        "AND (NVL(ID_SECAO_COMERCIAL, 0) = 0 OR ID_SECAO_COMERCIAL = :SECAO) "
        "ORDER BY NVL(CODIGO_EMPRESA, 0) DESC, NVL(CODIGO_CLIENTE, 0) DESC, "
        "NVL(CODIGO_REPRESENTANTE, 0) DESC, NVL(SEQUENCIAL_ESPECIE_COBRANCA, 0) DESC, "
        "NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) DESC, ID_CONDICAO_DESCONTO");
    st.Bind(p);
    double percentual = 0;
    if (st.Step()) {
        // The financial discount takes precedence whenever it is above zero, and only the flag of
        // the chosen discount counts. A financial 3 without its flag gives 0 even if an
        // instruction discount of 5 has its flag set; with no financial discount, that 5 is
        // returned.
        const bool financeiro = st.AsDouble(0) > 0;
        const double percentualLido = financeiro ? st.AsDouble(0) : st.AsDouble(2);
        const bool acrescido = (financeiro ? st.AsDouble(1) : st.AsDouble(3)) == 1;
        if (acrescido && percentualLido > 0)
            percentual = percentualLido;
    }
    st.Reset();
    return percentual;
}

// The campaign price of the product when the campaign is valid on the day
// in the company; 0 otherwise.
rtl::Currency LePrecoFifo(db::Database& database, const EntradaPreco& e) {
    // An item without a campaign skips the query and yields zero, which CalculaPrecoItem reads as
    // no campaign price.
    if (e.campanhaFifo <= 0)
        return rtl::Currency();
    db::Params p;
    p.CreateParam("CAMPANHA").SetAsFloat(e.campanhaFifo);
    p.CreateParam("EMPRESA").SetAsFloat(e.empresa);
    p.CreateParam("PRODUTO").SetAsFloat(e.produto);
    p.CreateParam("DIA").SetAsFloat(std::floor(e.data));
    return rtl::CurrencyOf(PrimeiroValor(
        database,
        "SELECT I.PRECO_CAMPANHA FROM VELTA_VEN.CAMPANHA_FIFO C, VELTA_VEN.CAMPANHA_FIFO_ITEM I "
        "WHERE C.ID_CAMPANHA_FIFO = :CAMPANHA AND I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO "
        "AND I.SEQUENCIAL_PRODUTO = :PRODUTO AND C.CODIGO_EMPRESA = :EMPRESA "
        "AND :DIA BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)",
        p));
}

}  // namespace

// Builds the row in stages: table price first, then release, agreement, promotion and campaign,
// then the lowest price from all of these, and the base table last. If the table or the product's
// price in it is missing, the row returns with `encontrado` false and the later lookups are not
// made.
LinhaPreco CalculaPrecoItem(db::Database& database, const EntradaPreco& e) {
    LinhaPreco linha;
    const Tabela tabela = LeTabela(database, e.tabela);
    if (!tabela.existe)
        return linha;
    // The foreseen quantity rules when it is above zero, else the weight: 0 foreseen and a weight
    // of 250 give 250. This one value picks the band, is checked against the release's minimum and
    // is used again for the base table.
    const double quantidade = e.quantidadePrevista > 0 ? e.quantidadePrevista : e.peso;
    const PrecoTabela preco =
        CalculaPrecoTabela(database, tabela, e.tabela, e.produto, e.condicao, quantidade);
    if (!preco.encontrado)
        return linha;
    linha.encontrado = true;
    linha.precoTabela = preco.preco;
    linha.precoMinimoTabela = preco.minimo;
    linha.precoMaximo = preco.maximo;
    linha.precoCusto = preco.custo;
    linha.vendaLiberada = preco.vendaLiberada;
    linha.pesoMinimoNegociado = preco.pesoMinimoNegociado;

    const Liberacao liberacao = LeLiberacao(database, e, tabela.variaQuantidade, quantidade);
    // A release replaces the table's sale flag and minimum weight as well as adding its price;
    // precoTabela keeps the list price.
    if (liberacao.existe) {
        linha.precoLiberado = liberacao.preco;
        linha.vendaLiberada = liberacao.vendaLiberada;
        linha.pesoMinimoNegociado = liberacao.pesoMinimo;
    }
    const rtl::Currency zero;
    const double percentualAcordo = LePercentualAcordo(database, e);
    if (percentualAcordo > 0)
        linha.precoAcordo = linha.precoTabela.Times({}, percentualAcordo);
    linha.precoPromocao = LePromocao(database, e);
    linha.precoFifo = LePrecoFifo(database, e);
    // A campaign price replaces the promotion even when it is the higher of the two, and has to do
    // so before the minimum is worked out below, where it then takes the promotion's place.
    if (linha.precoFifo > zero)
        linha.precoPromocao = linha.precoFifo;  // the campaign price is the item's promotion

    // The lowest price a seller may give: the released price, else the
    // lowest of agreement, promotion and the table's minimum.
    if (linha.precoLiberado > zero) {
        linha.precoMinimo = linha.precoLiberado;
    } else {
        // Zero means no price of that kind, so it must not win as the lowest. Agreement 95, no
        // promotion and table minimum 97 give 95. Had a release at 96 existed, the branch above
        // would have taken 96 without comparing.
        rtl::Currency minimo;
        for (const rtl::Currency candidato :
             {linha.precoAcordo, linha.precoPromocao, linha.precoMinimoTabela}) {
            if (candidato > zero && (minimo == zero || candidato < minimo))
                minimo = candidato;
        }
        linha.precoMinimo = minimo;
    }

    linha.sequencialTabelaPrecoBase = tabela.sequencialTabelaBase;
    // Only one level is followed: a base table's own base is not looked up. The base price uses
    // the base table's type, bands and conditions with the same product, condition and quantity.
    if (tabela.sequencialTabelaBase != 0) {
        const Tabela base = LeTabela(database, tabela.sequencialTabelaBase);
        linha.numeroTabelaBase = base.numero;
        if (base.existe) {
            const PrecoTabela precoBase = CalculaPrecoTabela(
                database, base, tabela.sequencialTabelaBase, e.produto, e.condicao, quantidade);
            // The product key is set only together with a price found in the base table, so a Null
            // there tells a missing base price from a price of zero.
            if (precoBase.encontrado) {
                linha.precoBase = precoBase.preco;
                linha.sequencialProdutoBase = e.produto;
            }
        }
    }
    return linha;
}

namespace {

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, Variant::Null()};
}

// Each name must match one in the registration list below. Null numbers become 0 through Numero.
EntradaPreco LeEntrada(RoutineCall& call) {
    EntradaPreco e;
    e.tabela = Numero(call.Arg("SEQ_TABELA_PRECO"));
    e.produto = Numero(call.Arg("SEQ_PRODUTO"));
    e.empresa = Numero(call.Arg("CODIGO_EMPRESA"));
    e.cliente = Numero(call.Arg("CODIGO_CLIENTE"));
    e.condicao = Numero(call.Arg("SEQ_CONDICAO_PAGAMENTO"));
    const Variant& data = call.Arg("DATA");
    // The time of day is kept here; the readers that compare days floor it themselves.
    e.data = data.IsNullOrEmpty() ? 0 : data.AsDateTime();
    e.linha = Numero(call.Arg("SEQUENCIAL_LINHA"));
    e.regiao = Numero(call.Arg("SEQUENCIAL_REGIAO_VENDA"));
    e.representante = Numero(call.Arg("CODIGO_REPRESENTANTE"));
    e.especie = Numero(call.Arg("SEQ_ESPECIE_COBRANCA"));
    e.secao = Numero(call.Arg("ID_SECAO_COMERCIAL"));
    e.peso = Numero(call.Arg("PESO"));
    e.quantidadePrevista = Numero(call.Arg("QUANTIDADE_PREVISTA"));
    e.itemPedido = Numero(call.Arg("SEQUENCIAL_ITEM_PEDIDO"));
    e.campanhaFifo = Numero(call.Arg("ID_CAMPANHA_FIFO"));
    return e;
}

// Pipes one row, or none when the product has no price. The seventeen values go by position and
// have to follow the registered column list. Currency amounts become doubles only here, after all
// comparisons and rounding are done.
void PplTabelaPreco(RoutineCall& call, const db::TableFunction::PipeRow& pipe) {
    const EntradaPreco e = LeEntrada(call);
    const LinhaPreco l = CalculaPrecoItem(call.Db(), e);
    if (!l.encontrado)
        return;
    pipe({e.tabela, e.produto, l.vendaLiberada, l.precoFifo.ToDouble(), l.precoTabela.ToDouble(),
          l.precoLiberado.ToDouble(), l.precoAcordo.ToDouble(), l.precoPromocao.ToDouble(),
          l.precoBase.ToDouble(), l.precoMinimo.ToDouble(), l.precoMinimoTabela.ToDouble(),
          l.precoMaximo.ToDouble(), l.precoCusto.ToDouble(), l.pesoMinimoNegociado,
          l.sequencialTabelaPrecoBase, l.sequencialProdutoBase, l.numeroTabelaBase});
}

// The table's unit price of the product for the payment condition (Null when
// the product is not in the table).
Variant ValorUnitarioTabela(RoutineCall& call) {
    // Gives the list price alone, after the payment condition, without release, promotion,
    // agreement or campaign.
    const double sequencial = Numero(call.Arg("P_SEQUENCIAL_TABELA_PRECO"));
    const Tabela tabela = LeTabela(call.Db(), sequencial);
    if (!tabela.existe)
        return Variant::Null();
    // The quantity passed is 0, so a table with bands prices from its first band when that has a
    // limit of zero or more.
    const PrecoTabela preco =
        CalculaPrecoTabela(call.Db(), tabela, sequencial, Numero(call.Arg("P_SEQUENCIAL_PRODUTO")),
                           Numero(call.Arg("P_SEQUENCIAL_CONDICAO_PAGAMENTO")), 0);
    if (!preco.encontrado)
        return Variant::Null();
    return preco.preco.ToDouble();
}

}  // namespace

void RegisterPkgTabelaPreco() {
    auto& registry = db::RoutineRegistry::Instance();
    db::TableFunction ppl;
    ppl.name = "VELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO";
    for (const char* nome :
         {"SEQ_TABELA_PRECO", "SEQ_PRODUTO", "CODIGO_EMPRESA", "CODIGO_CLIENTE",
          "SEQ_CONDICAO_PAGAMENTO", "DATA", "SEQUENCIAL_LINHA", "SEQUENCIAL_REGIAO_VENDA",
          "CODIGO_REPRESENTANTE", "SEQ_ESPECIE_COBRANCA", "ID_SECAO_COMERCIAL", "PESO",
          "QUANTIDADE_PREVISTA", "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"})
        ppl.params.push_back(In(nome));
    // Same order as the values piped by PplTabelaPreco; two neighbours swapped on one side only
    // would still both be numbers and raise no type error.
    ppl.columns = {{"SEQUENCIAL_TABELA_PRECO", "NUMBER"},
                   {"SEQUENCIAL_PRODUTO", "NUMBER"},
                   {"VENDA_LIBERADA", "NUMBER"},
                   {"PRECO_FIFO", "NUMBER"},
                   {"PRECO_TABELA", "NUMBER"},
                   {"PRECO_LIBERADO", "NUMBER"},
                   {"PRECO_ACORDO", "NUMBER"},
                   {"PRECO_PROMOCAO", "NUMBER"},
                   {"PRECO_BASE", "NUMBER"},
                   {"PRECO_MINIMO", "NUMBER"},
                   {"PRECO_MINIMO_TABELA", "NUMBER"},
                   {"PRECO_MAXIMO", "NUMBER"},
                   {"PRECO_CUSTO", "NUMBER"},
                   {"PESO_MINIMO_NEGOCIADO", "NUMBER"},
                   {"TABELA_PRECO_BASE", "NUMBER"},
                   {"SEQUENCIAL_PRODUTO_BASE", "NUMBER"},
                   {"NUMERO_TABELA_BASE", "VARCHAR2(20)"}};
    ppl.body = PplTabelaPreco;
    registry.RegisterTableFunction(std::move(ppl));

    // Registered with true because ValorUnitarioTabela returns its result directly, Null included.
    registry.Register({"VELTA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA",
                       {In("P_SEQUENCIAL_TABELA_PRECO"), In("P_SEQUENCIAL_PRODUTO"),
                        In("P_SEQUENCIAL_LINHA"), In("P_SEQUENCIAL_CONDICAO_PAGAMENTO"),
                        In("P_CODIGO_CLIENTE"), In("P_SEQUENCIAL_REGIAO_VENDA")},
                       true,
                       ValorUnitarioTabela});
}

}  // namespace velta::database
