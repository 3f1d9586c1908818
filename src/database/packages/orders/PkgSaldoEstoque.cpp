// Stock of the cold store as the order screens read it:
// - VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL (company, warehouse,
//   material, date): per product of the material, the boxes available for
//   production and their weight: labelled boxes neither shipped nor
//   cancelled, produced by the date, whose address (the pallet's, else the
//   box's own) lies in a warehouse of the company (the given one when it is
//   not 0).
// - VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL (warehouse,
//   material, date, shipping date): that stock less what the open orders
//   shipping by the shipping date still take (units of unit items, kilos of
//   weight items and the average weight of unit items).
// - VELTA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA: the
//   units left of the sales quota of a product for a region and sector on a
//   date (Null when no quota applies).
// - VELTA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO: what is
//   left to re-invoice of a product of a return report.
#include <algorithm>
#include <string>
#include <vector>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Math.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// Handlers look arguments up by this name, so renaming a parameter here means changing the
// matching call.Arg as well.
db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, Variant::Null()};
}

// Output counterpart of In; the handler fills it through call.SetOut under the same name.
db::RoutineParam Out(const char* name) {
    return {name, db::ParamDirection::Output, Variant::Null()};
}

// Turns Null or empty into 0 before AsFloat is reached, so that the sums and differences below
// need no Null handling of their own.
double N(const Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// One product's stock: the number of boxes and their summed weight. The weight is kept unrounded
// here; the table functions round it only when they pipe the row, after any subtraction.
struct Saldo {
    double produto = 0, caixas = 0, peso = 0;
};

// Boxes in stock of the products of `material`, one entry per product
// (products without boxes give zeros).
std::vector<Saldo> SaldoProducao(db::Database& db, const Variant& empresa,
                                 const Variant& almoxarifado, const Variant& material,
                                 const Variant& data) {
    // A warehouse of 0 or Null selects by company, and a Null company then means every company.
    // With a warehouse given, the company is not looked at. A Null date lets every production date
    // through.
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(empresa);
    p.CreateParam("ALMOXARIFADO").SetValue(almoxarifado);
    p.CreateParam("MATERIAL").SetValue(material);
    p.CreateParam("DATA").SetValue(data);
    // The box filters sit inside the joined subquery on purpose: in the outer WHERE they would
    // drop products without boxes. COUNT on the box key gives 0 for such products, where COUNT(*)
    // would give 1. A box on a pallet without an address falls back to its own address, and one
    // with neither is left out by the inner join. Boxes without a production date count as stock.
    db::Statement s = db.Prepare(
        "SELECT PR.SEQUENCIAL_PRODUTO, COUNT(L.ID_LOTE_ENTRADA), NVL(SUM(L.PESO), 0)"
        "  FROM VELTA_VEN.PRODUTO PR"
        "  LEFT JOIN (SELECT C.ID_LOTE_ENTRADA, C.SEQUENCIAL_PRODUTO, C.PESO"
        "               FROM VELTA_PCP.LOTE_ENTRADA C"
        "               LEFT JOIN VELTA_PCP.PALLET PL ON PL.ID_PALLET = C.ID_PALLET"
        "               JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO E"
        "                 ON E.ID_ENDERECO_ALMOXARIFADO ="
        "                    NVL(PL.ID_ENDERECO_ALMOXARIFADO, C.ID_ENDERECO_ALMOXARIFADO)"
        "               JOIN VELTA_MAT.V_ALMOXARIFADO A"
        "                 ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"
        "              WHERE C.SEQUENCIAL_PRODUTO IN (SELECT X.SEQUENCIAL_PRODUTO"
        "                                               FROM VELTA_VEN.PRODUTO X"
        "                                              WHERE X.CODIGO_MATERIAL = :MATERIAL)"
        "                AND NVL(C.EXPEDIDO, 0) = 0 AND NVL(C.CANCELADO, 0) = 0"
        "                AND (:DATA IS NULL OR C.DATA_PRODUCAO IS NULL"
        "                     OR TRUNC(C.DATA_PRODUCAO) <= :DATA)"
        "                AND ((NVL(:ALMOXARIFADO, 0) = 0"
        "                      AND (:EMPRESA IS NULL OR A.CODIGO_EMPRESA = :EMPRESA))"
        "                     OR A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO)) L"
        "    ON L.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
        " WHERE PR.CODIGO_MATERIAL = :MATERIAL"
        " GROUP BY PR.SEQUENCIAL_PRODUTO ORDER BY PR.SEQUENCIAL_PRODUTO");
    s.Bind(p);
    std::vector<Saldo> saldos;
    while (s.Step())
        saldos.push_back({N(s.Value(0)), N(s.Value(1)), N(s.Value(2))});
    return saldos;
}

void PplSaldoDisponivel(RoutineCall& call, const db::TableFunction::PipeRow& pipe) {
    for (const Saldo& s :
         SaldoProducao(call.Db(), call.Arg("P_CODIGO_EMPRESA"), call.Arg("P_CODIGO_ALMOXARIFADO"),
                       call.Arg("P_CODIGO_MATERIAL"), call.Arg("P_DATA")))
        pipe({s.produto, call.Arg("P_CODIGO_MATERIAL"), s.caixas, rtl::RoundTo(s.peso, -3)});
}

// Passes a Null company to SaldoProducao, as this function has no company parameter; without a
// warehouse the boxes of all companies are summed. For each product a second query then adds up
// what the open orders take. The result is not held at zero, so orders beyond the stock show as
// negative quantities.
void PplSaldoComercial(RoutineCall& call, const db::TableFunction::PipeRow& pipe) {
    db::Database& db = call.Db();
    for (const Saldo& s : SaldoProducao(db, Variant::Null(), call.Arg("P_CODIGO_ALMOXARIFADO"),
                                        call.Arg("P_CODIGO_MATERIAL"), call.Arg("P_DATA"))) {
        // Worked example: stock of 40 boxes and 800 kg, an open unit item of 10 with
        // PESO_MEDIO_ESTOQUE 20, and a weight item ('P') of 50 kg. The query gives 10 + 0 units
        // and 200 + 50 kg, so the row piped is 30 units and 550 kg.
        db::Params p;
        p.CreateParam("PRODUTO").SetValue(s.produto);
        p.CreateParam("EMBARQUE").SetValue(call.Arg("P_DATA_EMBARQUE"));
        db::Statement q = db.Prepare(
            "SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 0 ELSE I.QUANTIDADE END), "
            "0),"
            "       NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE"
            "                    ELSE I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, "
            "NVL(PR.PESO_LIQUIDO, 0))"
            "               END), 0)"
            "  FROM VELTA_VEN.ITEM_PEDIDO I"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
            " WHERE I.SEQUENCIAL_PRODUTO = :PRODUTO"
            "   AND NVL(P.SITUACAO, 'A') NOT IN ('C', 'F') AND NVL(I.EXPEDIDO, 0) = 0"
            "   AND (:EMBARQUE IS NULL"
            "        OR TRUNC(NVL(P.DATA_EMBARQUE, NVL(P.DATA_ENTREGA, :EMBARQUE))) <= :EMBARQUE)");
        // In the query just built, an order without a situation is treated as 'A'; a bare NULL in
        // NOT IN would be unknown and lose the order. An order with neither shipping nor delivery
        // date falls back to :EMBARQUE itself and therefore counts for any shipping date.
        q.Bind(p);
        // An aggregate without GROUP BY returns one row even when no item matches, and the NVLs
        // make its sums 0, so a product without orders keeps its full stock.
        double caixas = 0, peso = 0;
        if (q.Step()) {
            caixas = N(q.Value(0));
            peso = N(q.Value(1));
        }
        pipe({s.produto, s.caixas - caixas, rtl::RoundTo(s.peso - peso, -3)});
    }
}

// The quota's quantity and the orders already charged to it are computed in one statement, and
// only its first row is used. A region or sector left Null by the caller matches just the quotas
// that leave that column open.
Variant EstoqueDisponivelCota(RoutineCall& call) {
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    p.CreateParam("PRODUTO").SetValue(call.Arg("P_SEQUENCIAL_PRODUTO"));
    p.CreateParam("REGIAO").SetValue(call.Arg("P_SEQUENCIAL_REGIAO_VENDA"));
    p.CreateParam("SETOR").SetValue(call.Arg("P_SEQUENCIAL_SETOR_VENDA"));
    p.CreateParam("DATA").SetValue(call.Arg("P_DATA"));
    p.CreateParam("CAMPANHA").SetValue(call.Arg("P_ID_CAMPANHA_FIFO"));
    // The most specific quota covering the date; the units the region's
    // orders of its period hold are taken off it.
    db::Statement s = call.Db().Prepare(
        "SELECT C.QUANTIDADE -"
        "       NVL((SELECT SUM(I.QUANTIDADE) FROM VELTA_VEN.ITEM_PEDIDO I"
        "              JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        "             WHERE I.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
        "               AND P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        "               AND NVL(P.SITUACAO, 'A') <> 'C'"
        "               AND (C.SEQUENCIAL_REGIAO_VENDA IS NULL"
        "                    OR P.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA)"
        "               AND (C.ID_CAMPANHA_FIFO IS NULL"
        "                    OR NVL(I.ID_CAMPANHA_FIFO, 0) = C.ID_CAMPANHA_FIFO)"
        "               AND TRUNC(P.DATA_EMISSAO) BETWEEN C.DATA_INICIAL AND C.DATA_FINAL), 0)"
        "  FROM VELTA_VEN.COTA_PRODUTO C"
        " WHERE C.CODIGO_EMPRESA = :EMPRESA AND C.SEQUENCIAL_PRODUTO = :PRODUTO"
        "   AND TRUNC(:DATA) BETWEEN C.DATA_INICIAL AND C.DATA_FINAL"
        "   AND (C.SEQUENCIAL_REGIAO_VENDA IS NULL OR C.SEQUENCIAL_REGIAO_VENDA = :REGIAO)"
        "   AND (C.SEQUENCIAL_SETOR_VENDA IS NULL OR C.SEQUENCIAL_SETOR_VENDA = :SETOR)"
        "   AND (C.ID_CAMPANHA_FIFO IS NULL OR C.ID_CAMPANHA_FIFO = NVL(:CAMPANHA, 0))"
        " ORDER BY NVL(C.ID_CAMPANHA_FIFO, 0) DESC, NVL(C.SEQUENCIAL_SETOR_VENDA, 0) DESC,"
        "          NVL(C.SEQUENCIAL_REGIAO_VENDA, 0) DESC, C.ID_COTA_PRODUTO");
    // After the WHERE, a filled campaign, sector or region equals the caller's, so the descending
    // sort does no more than put specific quotas before open ones: campaign counts first, then
    // sector, then region, and the lowest ID_COTA_PRODUTO breaks ties.
    s.Bind(p);
    // Zero and Null mean different things to the caller: a quota of 100 with 120 units ordered
    // gives -20, returned as 0, while Null says that no quota covers the request.
    return s.Step() ? Variant(std::max(0.0, N(s.Value(0)))) : Variant::Null();
}

// What is left to re-invoice of the report's product for the destination
// client: the report's units and weight less the share of them the items of
// the report's other re-invoicing orders (not cancelled) already took, each
// item counted by its own unit (kilos of a weight item against the report's
// weight, units of a unit item against its units).
Variant QuantidadeRefaturamento(RoutineCall& call) {
    // Works in three steps: the report's own totals, the fraction of them other orders have taken,
    // and the remainder with its gross weight. Results go out through the three Out parameters,
    // and the return value is just Null.
    db::Database& db = call.Db();
    // One parameter set serves both statements: the first uses CLIENTE and the second PEDIDO,
    // while BOLETIM and PRODUTO are shared.
    db::Params p;
    p.CreateParam("BOLETIM").SetValue(call.Arg("P_ID_BOLETIM_OCORRENCIA"));
    p.CreateParam("PRODUTO").SetValue(call.Arg("P_SEQUENCIAL_PRODUTO"));
    p.CreateParam("PEDIDO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO_REFATURA"));
    p.CreateParam("CLIENTE").SetValue(call.Arg("P_CLIENTE_DESTINO"));
    // The product is taken from the linked order item when there is one, else from the report item
    // itself. A destination client missing on either side does not restrict the rows.
    db::Statement s = db.Prepare(
        "SELECT NVL(SUM(B.QUANTIDADE), 0), NVL(SUM(B.PESO), 0)"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B"
        "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = B.SEQUENCIAL_ITEM_PEDIDO"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM"
        "   AND NVL(I.SEQUENCIAL_PRODUTO, B.SEQUENCIAL_PRODUTO) = :PRODUTO"
        "   AND (B.CLIENTE_DESTINO_REFATURAMENTO IS NULL OR :CLIENTE IS NULL"
        "        OR B.CLIENTE_DESTINO_REFATURAMENTO = :CLIENTE)");
    s.Bind(p);
    double unidades = 0, peso = 0;
    if (s.Step()) {
        unidades = N(s.Value(0));
        peso = N(s.Value(1));
    }
    // Sums fractions rather than quantities, because unit items and weight items cannot be added
    // directly. With a report of 100 units and 2000 kg, an item of 30 units adds 0.30 and a weight
    // item of 500 kg adds 0.25, so 0.55 is taken and 0.45 is left: 45 units and 900 kg.
    double parte = 0;
    if (unidades > 0 || peso > 0) {
        db::Statement q = db.Prepare(
            "SELECT I.TIPO_UNIDADE_MEDIDA, NVL(I.QUANTIDADE, 0)"
            "  FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO R"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
            "  JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
            " WHERE R.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND I.SEQUENCIAL_PRODUTO = :PRODUTO"
            "   AND R.SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, 0) AND NVL(P.SITUACAO, 'A') <> 'C'");
        // The order being re-invoiced is excluded so that its own items do not reduce what it may
        // take. NVL(:PEDIDO, 0) is needed because a comparison with NULL would be unknown and
        // would remove every row.
        q.Bind(p);
        while (q.Step()) {
            const bool kilos = rtl::VarToStr(q.Value(0)) == "P";
            const double quantidadeBase = kilos ? peso : unidades;
            // The report may have units but no weight, or the reverse. An item whose base is zero
            // is skipped, which avoids dividing by zero.
            if (quantidadeBase > 0)
                parte += N(q.Value(1)) / quantidadeBase;
        }
    }
    // Held at 0 when the other orders took more than the report holds. The same fraction is
    // applied to units and weight, keeping their proportion.
    const double resta = std::max(0.0, 1.0 - parte);
    const double quantidade = rtl::RoundTo(unidades * resta, -3);
    const double pesoResta = rtl::RoundTo(peso * resta, -3);
    call.SetOut("P_QUANTIDADE_REFATURAR", quantidade);
    call.SetOut("P_PESO_REFATURAR", pesoResta);
    // The gross weight is derived from the rounded remainders, so that it agrees with the quantity
    // and weight handed out above.
    db::Params b;
    b.CreateParam("PRODUTO").SetValue(call.Arg("P_SEQUENCIAL_PRODUTO"));
    b.CreateParam("PESO").SetValue(pesoResta);
    b.CreateParam("QUANTIDADE").SetValue(quantidade);
    db::Statement bruto = db.Prepare(
        "SELECT VELTA_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PESO, 0, :QUANTIDADE) FROM DUAL");
    bruto.Bind(b);
    // Without a row the net weight stands in for the gross one; a row holding Null gives 0 through
    // N.
    call.SetOut("P_QTDE_PESO_BRUTO_REFATURA", bruto.Step() ? N(bruto.Value(0)) : pesoResta);
    return Variant::Null();
}

}  // namespace

void RegisterPkgSaldoEstoque() {
    auto& registry = db::RoutineRegistry::Instance();
    db::TableFunction producao;
    producao.name = "VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL";
    producao.params = {In("P_CODIGO_EMPRESA"), In("P_CODIGO_ALMOXARIFADO"), In("P_CODIGO_MATERIAL"),
                       In("P_DATA")};
    // These columns describe the piped values by position; a column added or moved here needs the
    // same change in PplSaldoDisponivel.
    producao.columns = {{"SEQUENCIAL_PRODUTO", "NUMBER"},
                        {"CODIGO_MATERIAL", "NUMBER"},
                        {"QTDE_DISPONIVEL_PRODUCAO", "NUMBER"},
                        {"PESO_DISPONIVEL_PRODUCAO", "NUMBER"}};
    producao.body = PplSaldoDisponivel;
    registry.RegisterTableFunction(std::move(producao));

    db::TableFunction comercial;
    comercial.name = "VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL";
    comercial.params = {In("P_CODIGO_ALMOXARIFADO"), In("P_CODIGO_MATERIAL"), In("P_DATA"),
                        In("P_DATA_EMBARQUE")};
    comercial.columns = {{"SEQUENCIAL_PRODUTO", "NUMBER"},
                         {"QUANTIDADE_DISPONIVEL", "NUMBER"},
                         {"PESO_DISPONIVEL", "NUMBER"}};
    comercial.body = PplSaldoComercial;
    registry.RegisterTableFunction(std::move(comercial));

    // The flag is true here because the body returns the result itself; the registration below
    // passes false, as its results leave through Out parameters.
    registry.Register(
        {"VELTA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA",
         {In("P_CODIGO_EMPRESA"), In("P_SEQUENCIAL_PRODUTO"), In("P_SEQUENCIAL_REGIAO_VENDA"),
          In("P_SEQUENCIAL_SETOR_VENDA"), In("P_DATA"), In("P_ID_CAMPANHA_FIFO")},
         true,
         EstoqueDisponivelCota});
    registry.Register({"VELTA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO",
                       {In("P_ID_BOLETIM_OCORRENCIA"), In("P_SEQUENCIAL_PRODUTO"),
                        In("P_SEQUENCIAL_PEDIDO_REFATURA"), In("P_CLIENTE_DESTINO"),
                        Out("P_QUANTIDADE_REFATURAR"), Out("P_PESO_REFATURAR"),
                        Out("P_QTDE_PESO_BRUTO_REFATURA")},
                       false,
                       QuantidadeRefaturamento});
}

}  // namespace velta::database
