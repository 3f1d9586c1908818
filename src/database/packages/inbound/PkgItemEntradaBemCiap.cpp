// The CIAP credit instalments of an inbound asset item:
// - VELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA (item,
//   number of instalments, credit, instalment value): replaces the item's
//   instalments by that many rows numbered from 1. Every row but the last
//   takes the instalment value (to 4 decimals; 0 or less takes the credit
//   divided by the number, truncated to 4 decimals); the last takes what is
//   left, so the rows sum to the credit to 4 decimals. A number below 1, a
//   credit not above 0, or an instalment value whose other rows already pass
//   the credit is refused (ORA-20171 .. ORA-20173) and nothing is changed.

#include <cstdint>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Currency;
using rtl::Variant;

db::RoutineParam Entrada(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

double NumeroCiap(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

Variant GerarParcelaItemEntrada(RoutineCall& call) {
    const auto parcelas = static_cast<std::int64_t>(NumeroCiap(call.Arg("P_NUMERO_PARCELAS")));
    const Currency credito = Currency::FromDouble(NumeroCiap(call.Arg("P_VALOR_CREDITO")));
    Currency valor = Currency::FromDouble(NumeroCiap(call.Arg("P_VALOR_PARCELA")));
    if (parcelas < 1)
        throw rtl::EDatabaseError("ORA-20171: Número de parcelas do CIAP inválido.");
    if (credito <= Currency())
        throw rtl::EDatabaseError("ORA-20172: Valor do crédito do CIAP inválido.");
    if (valor <= Currency())
        valor = Currency::FromRaw(credito.Raw() / parcelas);
    const Currency ultima = credito - Currency::FromRaw(valor.Raw() * (parcelas - 1));
    if (ultima < Currency())
        throw rtl::EDatabaseError("ORA-20173: Valor da parcela do CIAP excede o crédito do CIAP.");

    db::Params item;
    item.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM_ENTRADA"));
    call.Db().ExecSQL(
        "DELETE FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", item);
    for (std::int64_t numero = 1; numero <= parcelas; ++numero) {
        db::Params p;
        p.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM_ENTRADA"));
        p.CreateParam("NUMERO").SetAsFloat(static_cast<double>(numero));
        p.CreateParam("VALOR").SetAsFloat((numero == parcelas ? ultima : valor).ToDouble());
        call.Db().ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP,"
            " SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR)"
            " VALUES (VELTA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP.NEXTVAL, :ITEM, :NUMERO, :VALOR)",
            p);
    }
    return Variant::Null();
}

}  // namespace

void RegisterInboundAssetPackages() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA",
         {Entrada("P_SEQUENCIAL_ITEM_ENTRADA"), Entrada("P_NUMERO_PARCELAS"),
          Entrada("P_VALOR_CREDITO"), Entrada("P_VALOR_PARCELA")},
         false,
         GerarParcelaItemEntrada});
}

}  // namespace velta::database
