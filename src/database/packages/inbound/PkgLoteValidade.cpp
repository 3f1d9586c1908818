// The lots and validity of inbound items:
// - VELTA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE (item, material): the
//   item's default lots. An item that has lots (its own or moved into it)
//   keeps them; otherwise one lot of quantity 0 is created for the
//   material's product in the material's own unit with one unit per box (or,
//   without one, its first product), to be given a quantity, validity and
//   lot number on the screen. A material without products gets none.
// - VELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA (product,
//   quantity): the quantity in the material's stock unit: a product in the
//   material's own unit counts as it is, any other unit counts its units per
//   box (QUANTIDADE_CAIXA, 1 when not above 0).

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam Entrada(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

Variant PrimeiroValor(db::Database& base, const char* sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    const Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

Variant GeraLoteValidade(RoutineCall& call) {
    db::Params p;
    p.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM"));
    p.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    const Variant existentes = PrimeiroValor(
        call.Db(),
        "SELECT COUNT(*) FROM VELTA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM"
        " OR EXISTS (SELECT 1 FROM VELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T"
        " WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE AND T.SEQUENCIAL_ITEM_ENTRADA = :ITEM)",
        p);
    if (!existentes.IsNullOrEmpty() && existentes.AsFloat() > 0)
        return Variant::Null();
    const Variant produto =
        PrimeiroValor(call.Db(),
                      "SELECT P.SEQUENCIAL_PRODUTO FROM VELTA_VEN.PRODUTO P"
                      " JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                      " WHERE P.CODIGO_MATERIAL = :MATERIAL"
                      " ORDER BY CASE WHEN P.CODIGO_UNIDADE_MEDIDA ="
                      " NVL(M.CODIGO_UNIDADE_MEDIDA, M.UNIDADE_ESTOQUE)"
                      " AND P.QUANTIDADE_CAIXA = 1 THEN 0 ELSE 1 END, P.SEQUENCIAL_PRODUTO",
                      p);
    if (produto.IsNullOrEmpty())
        return Variant::Null();
    p.CreateParam("PRODUTO").SetValue(produto);
    call.Db().ExecSQL(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE)"
        " VALUES (VELTA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :ITEM, :PRODUTO, 0)",
        p);
    return Variant::Null();
}

Variant QuantidadeConvertida(RoutineCall& call) {
    db::Params p;
    p.CreateParam("PRODUTO").SetValue(call.Arg("P_SEQUENCIAL_PRODUTO"));
    p.CreateParam("QUANTIDADE").SetValue(call.Arg("P_QUANTIDADE"));
    const Variant v = PrimeiroValor(
        call.Db(),
        "SELECT NVL(:QUANTIDADE, 0) * CASE WHEN P.CODIGO_UNIDADE_MEDIDA ="
        " NVL(M.CODIGO_UNIDADE_MEDIDA, M.UNIDADE_ESTOQUE)"
        " OR NVL(P.QUANTIDADE_CAIXA, 0) <= 0 THEN 1 ELSE P.QUANTIDADE_CAIXA END"
        " FROM VELTA_VEN.PRODUTO P LEFT JOIN VELTA_MAT.MATERIAL M"
        " ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO",
        p);
    return v.IsNullOrEmpty() ? call.Arg("P_QUANTIDADE") : v;
}

}  // namespace

void RegisterInboundLotPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE",
                {Entrada("P_SEQUENCIAL_ITEM"), Entrada("P_CODIGO_MATERIAL")},
                false,
                GeraLoteValidade});
    r.Register({"VELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA",
                {Entrada("P_SEQUENCIAL_PRODUTO"), Entrada("P_QUANTIDADE")},
                true,
                QuantidadeConvertida});
}

}  // namespace velta::database
