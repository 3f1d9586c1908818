// The stock account of materials as the inbound item save reads it:
// - VELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA (material,
//   quantity, unit): the quantity in the material's stock unit. A quantity in
//   the stock unit (or without a unit) counts as it is; another unit counts
//   by the material's conversion factor for it (VELTA_MAT.CONVERSAO_UNIDADE);
//   a unit without a factor, or an unknown material, gives 0 (the caller then
//   takes the quantity it converted itself).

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

Variant QuantidadeConvertida(RoutineCall& call) {
    const Variant& quantidade = call.Arg("P_QUANTIDADE");
    if (quantidade.IsNullOrEmpty())
        return Variant(0.0);
    db::Params p;
    p.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    p.CreateParam("UNIDADE").SetValue(call.Arg("P_UNIDADE"));
    db::Statement s = call.Db().Prepare(
        "SELECT CASE WHEN :UNIDADE IS NULL OR :UNIDADE = M.UNIDADE_ESTOQUE THEN 1"
        " ELSE (SELECT MAX(NVL(C.FATOR_CONVERSAO, C.FATOR)) FROM VELTA_MAT.CONVERSAO_UNIDADE C"
        "        WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
        "          AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE) END FATOR"
        "  FROM VELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :MATERIAL");
    s.Bind(p);
    if (!s.Step() || s.Value(0).IsNullOrEmpty())
        return Variant(0.0);
    return Variant(quantidade.AsFloat() * s.Value(0).AsFloat());
}

}  // namespace

void RegisterStockAccountPackages() {
    const auto in = [](const char* nome) {
        return db::RoutineParam{nome, db::ParamDirection::Input, std::nullopt};
    };
    db::RoutineRegistry::Instance().Register(
        {"VELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA",
         {in("P_CODIGO_MATERIAL"), in("P_QUANTIDADE"), in("P_UNIDADE")},
         true,
         QuantidadeConvertida});
}

}  // namespace velta::database
