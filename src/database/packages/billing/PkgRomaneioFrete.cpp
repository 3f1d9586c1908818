// The freight packages of a load: the calculation the carrier's freight
// rules give it (VELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM), the gross weight of
// an order, and the spread of the load's freight over its orders, by the
// carrier's table (CALCULAR_FRETE_AUTOMATICO) or by the rate typed on the
// load (CALCULAR_FRETE_MANUAL). Nothing here commits.

#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// A number read from the database, where Null, empty and text that does not convert all count as
// 0. Callers rely on this for outer joins: a load whose vehicle is not found gets fleet type 0 and
// capacity 0 instead of an exception.
double Num(const Variant& v) {
    if (v.IsNullOrEmpty())
        return 0;
    try {
        return v.AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

using rtl::Currency;

// A stored amount; 0 for Null or what is not a number.
Currency Dinheiro(const Variant& v) {
    try {
        return rtl::CurrencyOf(v);
    } catch (const std::exception&) {
        return Currency();
    }
}

// An amount shared by weight: `parte` of `todo`.
Currency Parte(Currency valor, double parte, double todo) {
    return valor.MulDiv(Currency::FromDouble(parte), Currency::FromDouble(todo));
}

db::Params Romaneio(const Variant& romaneio) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(romaneio);
    return p;
}

// Runs a query and copies the whole result into memory, columns in SELECT order. The statement is
// finished before the caller sees a row, so callers can run further queries while they walk the
// result, as Pedidos does for each order. Callers pick columns by position, so a change to a
// SELECT list must be carried into the indexes that read it.
std::vector<std::vector<Variant>> Linhas(db::Database& db, const std::string& sql,
                                         const db::Params& params) {
    db::Statement s = db.Prepare(sql);
    s.Bind(params);
    std::vector<std::vector<Variant>> rows;
    while (s.Step()) {
        std::vector<Variant> row;
        for (int c = 0; c < s.ColumnCount(); ++c)
            row.push_back(s.Value(c));
        rows.push_back(std::move(row));
    }
    s.Reset();
    return rows;
}

// The first column of the first row, or Null when the query finds nothing; further rows are
// ignored.
Variant Valor(db::Database& db, const std::string& sql, const db::Params& params) {
    auto rows = Linhas(db, sql, params);
    return rows.empty() || rows[0].empty() ? Variant::Null() : rows[0][0];
}

// The gross weight of an order's items: the weighed gross weight, else the
// quantity to bill plus the packaging of each box (bone-in meat has none).
const char* const kPesoBrutoPedido =
    "SELECT NVL(SUM(CASE WHEN IP.QUANTIDADE_PESO_BRUTO IS NOT NULL THEN IP.QUANTIDADE_PESO_BRUTO"
    "                    ELSE NVL(IP.QUANTIDADE_FATURAR, 0)"
    "                         + CASE WHEN CL.TIPO_CLASSIFICACAO = 'CCO' THEN 0"
    "                                ELSE (NVL(PR.PESO_EMBALAGEM_INDIVIDUAL, 0)"
    "                                      * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
    "                                      + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))"
    "                                     * NVL(IP.QUANTIDADE_FATURAR, 0) END END), 0)"
    "  FROM VELTA_VEN.ITEM_PEDIDO IP"
    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN VELTA_VEN.CLASSIFICACAO_PRODUTO CL"
    "         ON CL.ID_CLASSIFICACAO_PRODUTO = PR.ID_CLASSIFICACAO_PRODUTO"
    "  LEFT JOIN VELTA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM"
    " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO";

// Sums the order's items in the database. An item with no weighed gross weight, 10 to bill and
// packaging of 0.1 x 2 + 0.5 + 0.3 = 1.0 counts 10 + 1.0 x 10 = 20; one with a weighed gross of 12
// counts 12, whatever its packaging. An order without items weighs 0.
double PesoBrutoPedido(db::Database& db, const Variant& pedido) {
    db::Params p;
    p.CreateParam("PEDIDO").SetValue(pedido);
    return Num(Valor(db, kPesoBrutoPedido, p));
}

// What the freight of a load is calculated from.
struct DadosFrete {
    // Taken from the carrier's transshipment calculation when the load is a transshipment or has
    // one, else from its normal freight calculation. Null when the carrier has none set up.
    Variant calculo;  // the carrier's freight calculation for this kind of load
    double tipoCalculo = 0;
    // The routed trip's km when they are not 0, else the distance of the delivery sector.
    double distancia = 0;
    double tipoFrota = 0;
    double capacidade = 0;
    Currency valorTabela;
    Currency descarga, pedagio, seguro, adicional;
    bool pagarEntrega = false;
    Currency valorEntrega;
    // Number of orders the load may have before the delivery fee is due.
    double entregasLivres = 0;
    Variant setor;
};

// Reads all the freight inputs of a load in one query. Carrier, calculation, sector and vehicle
// are outer joined, so a load that lacks any of them still gives a row, with zeros or Null in
// their place. The CASE that picks the calculation stands both in the SELECT list and in the join
// to CALCULO_FRETE; the two must stay alike, or the id returned would belong to another
// calculation than the type and delivery values beside it.
DadosFrete LeDados(db::Database& db, const Variant& romaneio) {
    auto rows = Linhas(
        db,
        "SELECT CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 OR NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = "
        "1"
        "            THEN TF.ID_CALCULO_TRANSBORDO ELSE TF.ID_CALCULO_FRETE END,"
        "       NVL(C.TIPO_CALCULO_TABELA_FRETE, 0),"
        "       CASE WHEN NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0) <> 0"
        "            THEN R.KM_TOTAL_VIAGEM_ROTEIRIZACAO ELSE NVL(S.DISTANCIA_KM, 0) END,"
        "       EQ.CODIGO_TIPO_FROTA, NVL(EQ.CAPACIDADE_CARGA, 0), NVL(R.VALOR_FRETE_TABELA, 0),"
        "       NVL(R.VALOR_DESCARGA, 0), NVL(R.VALOR_PEDAGIO, 0), NVL(R.VALOR_SEGURO, 0),"
        "       NVL(R.DESPESA_ADICIONAL_FRETE, 0), NVL(R.PAGAR_ENTREGA, 0),"
        "       NVL(C.VALOR_ENTREGA, 0), NVL(C.QUANTIDADE_ENTREGA, 0), R.ID_SETOR_ENTREGA"
        "  FROM VELTA_VEN.ROMANEIO R"
        "  LEFT JOIN VELTA_VEN.TRANSPORTADORA_FRETE_VENDA TF"
        "         ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
        "        AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        "  LEFT JOIN VELTA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE ="
        "       CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 OR NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = "
        "1"
        "            THEN TF.ID_CALCULO_TRANSBORDO ELSE TF.ID_CALCULO_FRETE END"
        "  LEFT JOIN VELTA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA"
        "  LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO",
        Romaneio(romaneio));
    DadosFrete d;
    // An unknown load is no error: the caller gets the defaults, with zero amounts and no delivery
    // fee.
    if (rows.empty())
        return d;
    const auto& r = rows[0];
    d.calculo = r[0];
    d.tipoCalculo = Num(r[1]);
    d.distancia = Num(r[2]);
    d.tipoFrota = Num(r[3]);
    d.capacidade = Num(r[4]);
    d.valorTabela = Dinheiro(r[5]);
    d.descarga = Dinheiro(r[6]);
    d.pedagio = Dinheiro(r[7]);
    d.seguro = Dinheiro(r[8]);
    d.adicional = Dinheiro(r[9]);
    d.pagarEntrega = Num(r[10]) == 1;
    d.valorEntrega = Dinheiro(r[11]);
    d.entregasLivres = Num(r[12]);
    d.setor = r[13];
    return d;
}

// Gives 0 both for a load that is not found and for one whose carrier has no calculation.
Variant TipoCalculoTabelaFrete(RoutineCall& call) {
    return LeDados(call.Db(), call.Arg("P_SEQUENCIAL_ROMANEIO")).tipoCalculo;
}

// The distance tariff of the band that holds the trip: its tariff, else its
// rate per km over the distance.
Currency TarifaFaixaKm(db::Database& db, const DadosFrete& d) {
    db::Params p;
    p.CreateParam("CALCULO").SetValue(d.calculo);
    p.CreateParam("TIPO_FROTA").SetAsFloat(d.tipoFrota);
    p.CreateParam("DISTANCIA").SetAsFloat(d.distancia);
    // Both ends of a band count as inside it, so with bands 0 to 100 and 100 to 200 a trip of
    // exactly 100 km matches both, and the sort by starting distance makes the first one win. A
    // band with no end reaches up to 999999999, and a band with no fleet type serves any vehicle.
    auto rows = Linhas(db,
                       "SELECT NVL(V.VALOR_TARIFA, 0), NVL(V.VALOR_KM, 0)"
                       "  FROM VELTA_VEN.V_FRETE_DESTINO_FAIXA_KM V"
                       " WHERE V.ID_CALCULO_FRETE = :CALCULO"
                       "   AND (V.CODIGO_TIPO_FROTA IS NULL OR V.CODIGO_TIPO_FROTA = :TIPO_FROTA)"
                       "   AND :DISTANCIA BETWEEN NVL(V.DISTANCIA_INICIAL, 0)"
                       "                      AND NVL(V.DISTANCIA_KM_VIAGEM, 999999999)"
                       " ORDER BY V.DISTANCIA_INICIAL",
                       p);
    if (rows.empty())
        return {};
    const Currency tarifa = Dinheiro(rows[0][0]);
    // The rate per km counts only when the band's tariff is not above 0; the two are never added.
    return tarifa > Currency() ? tarifa : Dinheiro(rows[0][1]).Times({d.distancia}, 0, 2);
}

// Only works out and returns the band tariff; it stores nothing on the load, and
// CalcularFreteAutomatico does not go through it.
Variant ValorFreteRomaneio(RoutineCall& call) {
    const DadosFrete d = LeDados(call.Db(), call.Arg("P_SEQUENCIAL_ROMANEIO"));
    // Without a calculation there is no band to look up, so the answer is 0 without a second
    // query.
    if (d.calculo.IsNullOrEmpty())
        return 0.0;
    return TarifaFaixaKm(call.Db(), d).ToDouble();
}

Variant PesoBrutoPedidoRotina(RoutineCall& call) {
    return PesoBrutoPedido(call.Db(), call.Arg("P_SEQUENCIAL_PEDIDO"));
}

// An order of the load as both calculations see it. `despesa` is used only by CalcularFreteManual
// and `cobrarCliente` only by Rateia.
struct Pedido {
    Variant chave;
    double peso = 0;
    // Whether the order takes part in the sharing; a Null flag in the table counts as yes.
    bool rateia = true;
    Currency despesa;
    // Set when the order charges freight on the sale and the customer's own freight is not
    // enabled.
    bool cobrarCliente = false;
};

// The orders come sorted by their key, which keeps the order that absorbs the rounding in Rateia
// the same from run to run. Each order costs one more query for its gross weight.
std::vector<Pedido> Pedidos(db::Database& db, const Variant& romaneio) {
    auto rows = Linhas(db,
                       "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.RATEIO_FRETE, 1),"
                       "       NVL(P.DESPESA_ADICIONAL, 0),"
                       "       CASE WHEN NVL(P.COBRAR_FRETE_VENDA, 0) > 0"
                       "             AND NVL(P.HABILITA_FRETE_CLIENTE, 0) <> 1 THEN 1 ELSE 0 END"
                       "  FROM VELTA_VEN.PEDIDO P"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
                       " ORDER BY P.SEQUENCIAL_PEDIDO",
                       Romaneio(romaneio));
    std::vector<Pedido> pedidos;
    for (const auto& r : rows) {
        Pedido p;
        p.chave = r[0];
        p.rateia = Num(r[1]) == 1;
        p.despesa = Dinheiro(r[2]);
        p.cobrarCliente = Num(r[3]) == 1;
        p.peso = PesoBrutoPedido(db, p.chave);
        pedidos.push_back(std::move(p));
    }
    return pedidos;
}

// The item of the carrier's table for the load's sector (or for any sector)
// and its fleet price of the vehicle's fleet type.
struct ItemTabela {
    std::string tipoValor;
    double faixaInicial = 0;
    Currency bonusKm, bonusKmPeso;
    double pesoMaximo = 0;
};

// Items of the load's own sector sort before those open to any sector, and only the first row is
// used, so the general item is a fallback. A load without a sector can match only the general
// items. When the fleet type has no price, the item still comes back with its bonuses and limits
// at 0.
ItemTabela LeItem(db::Database& db, const DadosFrete& d) {
    db::Params p;
    p.CreateParam("CALCULO").SetValue(d.calculo);
    p.CreateParam("SETOR").SetValue(d.setor);
    p.CreateParam("TIPO_FROTA").SetAsFloat(d.tipoFrota);
    auto rows = Linhas(
        db,
        "SELECT NVL(I.TIPO_VALOR, 'P'), NVL(KM.FAIXA_KM_INICIAL, 0), NVL(KM.VALOR_BONUS_KM, 0),"
        "       NVL(KM.VALOR_BONUS_KM_PESO, 0), NVL(F.PESO_MAXIMO, 0)"
        "  FROM VELTA_VEN.PRECO_FRETE_DESTINO D"
        "  JOIN VELTA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = "
        "D.ID_PRECO_FRETE_DESTINO"
        "  LEFT JOIN VELTA_VEN.PRECO_FRETE_DESTINO_FROTA F"
        "         ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM"
        "        AND F.CODIGO_TIPO_FROTA = :TIPO_FROTA"
        "  LEFT JOIN VELTA_VEN.PRECO_FRETE_FAIXA_KM KM"
        "         ON KM.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA"
        " WHERE D.ID_CALCULO_FRETE = :CALCULO"
        "   AND (I.ID_SETOR_ENTREGA = :SETOR OR I.ID_SETOR_ENTREGA IS NULL)"
        " ORDER BY CASE WHEN I.ID_SETOR_ENTREGA IS NULL THEN 1 ELSE 0 END,"
        "          I.ID_PRECO_FRETE_DESTINO_ITEM",
        p);
    ItemTabela item;
    // A calculation with no matching item is treated as priced per kg, the same kind an item with
    // no TIPO_VALOR gets.
    item.tipoValor = "P";
    if (rows.empty())
        return item;
    item.tipoValor = rows[0][0].AsString();
    item.faixaInicial = Num(rows[0][1]);
    item.bonusKm = Dinheiro(rows[0][2]);
    item.bonusKmPeso = Dinheiro(rows[0][3]);
    item.pesoMaximo = Num(rows[0][4]);
    return item;
}

// The load's freight spread over the orders that share it, by their gross
// weights; the last order takes what rounding leaves.
void Rateia(db::Database& db, std::vector<Pedido>& pedidos, Currency total) {
    double pesoRateio = 0;
    for (const Pedido& p : pedidos)
        if (p.rateia)
            pesoRateio += p.peso;
    Currency distribuido;
    const Pedido* ultimo = nullptr;
    // Finds the last order that will really receive a part. Picking simply the last of the list
    // could land on one without weight, and the rounding remainder would be lost. The pointer is
    // compared by address below, so the loops must go by reference and the vector must not change
    // in between.
    for (const Pedido& p : pedidos)
        if (p.rateia && p.peso > 0)
            ultimo = &p;
    for (const Pedido& p : pedidos) {
        Currency parte;
        if (p.rateia && p.peso > 0 && pesoRateio > 0) {
            // With a total of 100.00 and three equal weights, the first two orders get 33.33 each
            // and the last gets 100.00 - 66.66 = 33.34, so the parts add up to the total exactly.
            parte = &p == ultimo ? (total - distribuido).RoundedTo(2)
                                 : Parte(total, p.peso, pesoRateio).RoundedTo(2);
            distribuido += parte;
        }
        db::Params params;
        params.CreateParam("VALOR").SetAsFloat(parte.ToDouble());
        params.CreateParam("PEDIDO").SetValue(p.chave);
        db.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :VALOR"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            params);
        // The sale freight is filled only while it is still Null, so a value typed or set by an
        // earlier run survives a recalculation, unlike VALOR_FRETE_PAGAR, which is replaced on
        // each run.
        if (p.cobrarCliente)
            db.ExecSQL(
                "UPDATE VELTA_VEN.PEDIDO SET VALOR_FRETE = :VALOR"
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND VALOR_FRETE IS NULL",
                params);
    }
}

// The carrier's table: the table value by the kind of the sector's item
// (fixed and combined values as they stand, "FB" with its distance and
// weight bonuses, per kg over the gross weight, per km over the distance,
// the distance tariff for calculations by band), plus unloading, toll,
// insurance, additional expenses and the delivery fee.
Variant CalcularFreteAutomatico(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    const DadosFrete d = LeDados(db, romaneio);
    std::vector<Pedido> pedidos = Pedidos(db, romaneio);
    // The weight of all orders on the load, including those that do not share the freight; Rateia
    // makes its own sum of only the sharing ones.
    double pesoBruto = 0;
    for (const Pedido& p : pedidos)
        pesoBruto += p.peso;
    Currency frete = d.valorTabela;
    // For calculation type 1 the table value stored on the load stands as it is, and no item is
    // looked up. For the other types a kind other than "FB", "P" or "M" leaves it unchanged too.
    if (d.tipoCalculo != 1) {
        const ItemTabela item = LeItem(db, d);
        if (item.tipoValor == "FB") {
            // Only the km beyond the start of the band earn the bonus: a 350 km trip on a band
            // starting at 300 is paid for 50. The bonus comes on top of the table value and can
            // add to the weight bonus below.
            if (item.faixaInicial < d.distancia)
                frete += item.bonusKm.Times({d.distancia - item.faixaInicial}, 0, 2);
            // A maximum weight of 0 means no limit is set and switches this bonus off. A load
            // exactly at the maximum does not earn it.
            if (item.pesoMaximo > 0 && item.pesoMaximo < pesoBruto)
                frete += item.bonusKmPeso.Times({d.distancia - item.faixaInicial}, 0, 2);
        } else if (item.tipoValor == "P") {
            frete = d.valorTabela.Times(pesoBruto);
        } else if (item.tipoValor == "M") {
            frete = d.valorTabela.Times(d.distancia);
        }
    }
    Currency entrega;
    // Strictly more orders than the free ones are needed: with 5 free, 5 orders pay nothing and
    // the sixth brings in the fee, which is added once and not per order. Orders that do not share
    // the freight count as well.
    if (d.pagarEntrega && static_cast<double>(pedidos.size()) > d.entregasLivres)
        entrega = d.valorEntrega.Times({0.001}, 0, 2);
    // Rounded to cents before the spread, so that the amounts written on the orders and the one
    // written on the load come from the same figure.
    const Currency total =
        (frete + d.descarga + d.pedagio + d.seguro + d.adicional + entrega).RoundedTo(2);
    Rateia(db, pedidos, total);
    db::Params p = Romaneio(romaneio);
    p.CreateParam("TOTAL").SetAsFloat(total.ToDouble());
    db.ExecSQL(
        "UPDATE VELTA_VEN.ROMANEIO SET VALOR_FRETE = :TOTAL"
        " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
        p);
    return Variant::Null();
}

// The rate per kg typed on the load: each order that shares the freight
// takes the rate and its part of the vehicle's load (the rate over its own
// weight when the load is heavier than the vehicle), plus its expenses.
Variant CalcularFreteManual(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    const DadosFrete d = LeDados(db, romaneio);
    std::vector<Pedido> pedidos = Pedidos(db, romaneio);
    double pesoBruto = 0;
    for (const Pedido& p : pedidos)
        pesoBruto += p.peso;
    // The freight of a full vehicle at the typed rate, which is what a load within capacity shares
    // out.
    const Currency totalRomaneio = d.valorTabela.Times(d.capacidade);
    for (const Pedido& p : pedidos) {
        Currency frete;
        // An order that does not share, or has no weight, gets 0 here, and its own expenses are
        // left out too.
        if (p.rateia && p.peso > 0) {
            // With a rate of 0.20 and a capacity of 10000, the full vehicle is worth 2000. On a
            // load of 8000 an order of 2000 takes 2000 x 2000 / 8000 = 500; on a load of 12000 it
            // takes 0.20 x 2000 = 400. At exactly full capacity both formulas agree. A load
            // without a vehicle has capacity 0 and so goes by the order's own weight.
            frete = pesoBruto > d.capacidade
                        ? (d.valorTabela.Times(p.peso) + p.despesa).RoundedTo(2)
                        : (Parte(totalRomaneio, p.peso, pesoBruto) + p.despesa).RoundedTo(2);
        }
        db::Params params;
        // VALOR_FRETE receives the rate itself here, not the order's amount, and 0 when the order
        // does not share. Orders with the customer's freight enabled keep the value they have.
        params.CreateParam("TAXA").SetAsFloat(p.rateia ? d.valorTabela.ToDouble() : 0);
        params.CreateParam("VALOR").SetAsFloat(frete.ToDouble());
        params.CreateParam("PEDIDO").SetValue(p.chave);
        db.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET VALOR_FRETE = CASE WHEN NVL(HABILITA_FRETE_CLIENTE, 0) = 1"
            "                                               THEN VALOR_FRETE ELSE :TAXA END,"
            "       VALOR_FRETE_PAGAR = :VALOR"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            params);
    }
    db::Params p = Romaneio(romaneio);
    // Must run after the loop, because it adds up the VALOR_FRETE_PAGAR just written. Each order
    // was rounded on its own with no remainder carried over, so summing the stored amounts is what
    // keeps the load equal to its orders.
    db.ExecSQL(
        "UPDATE VELTA_VEN.ROMANEIO SET VALOR_FRETE ="
        " (SELECT NVL(SUM(NVL(P.VALOR_FRETE_PAGAR, 0)), 0) FROM VELTA_VEN.PEDIDO P"
        "   WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO)"
        " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
        p);
    return Variant::Null();
}

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

}  // namespace

// The parameter names given here must match the ones each routine asks for through call.Arg. The
// flag is true for the three routines that return a value and false for the two that only update
// tables and return Null.
void RegisterPkgRomaneioFrete() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE",
                {In("P_SEQUENCIAL_ROMANEIO")},
                true,
                TipoCalculoTabelaFrete});
    r.Register({"VELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO",
                {In("P_SEQUENCIAL_ROMANEIO")},
                true,
                ValorFreteRomaneio});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.PESO_BRUTO_PEDIDO",
                {In("P_SEQUENCIAL_PEDIDO")},
                true,
                PesoBrutoPedidoRotina});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO",
                {In("P_SEQUENCIAL_ROMANEIO")},
                false,
                CalcularFreteAutomatico});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL",
                {In("P_SEQUENCIAL_ROMANEIO")},
                false,
                CalcularFreteManual});
}

}  // namespace velta::database
