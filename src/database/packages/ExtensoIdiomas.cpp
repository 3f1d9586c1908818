// The amount in words in Spanish (VELTA.EXTENSO_ESPANHOL, in the currency of
// an index of VELTA_FIN.INDICE) and in English (VELTA.EXTENSO_INGLES, in US
// dollars), for the invoices printed on forms of export and Spanish-speaking
// clients.
#include <algorithm>
#include <cctype>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/AmountInWordsForeign.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

const rtl::CurrencyWords kDolares{"dólar", "dólares", "centavo", "centavos"};

// The Spanish words of the index's currency, by its symbol; an index of
// another currency is written with its own description.
rtl::CurrencyWords MoedaDoIndice(db::Database& db, const Variant& indice) {
    if (indice.IsNullOrEmpty())
        return kDolares;
    db::Params params;
    params.CreateParam("CODIGO_INDICE").SetValue(indice);
    params.ParamByName("CODIGO_INDICE").bound = true;
    db::Statement s = db.Prepare(
        "SELECT CIFRA, DESCRICAO FROM VELTA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_INDICE");
    s.Bind(params);
    std::string cifra;
    std::string descricao;
    const bool achou = s.Step();
    if (achou) {
        cifra = rtl::UpperCase(rtl::Trim(rtl::VarToStr(s.Value(0))));
        descricao = rtl::AnsiLowerCase(rtl::Trim(rtl::VarToStr(s.Value(1))));
    }
    s.Reset();
    if (!achou)
        return kDolares;
    cifra.erase(std::remove(cifra.begin(), cifra.end(), '.'), cifra.end());
    if (cifra == "US$" || cifra == "USD" || cifra == "U$" || cifra == "U$S")
        return kDolares;
    if (cifra == "R$" || cifra == "BRL")
        return {"real", "reales", "centavo", "centavos"};
    if (cifra == "GS" || cifra == "G$" || cifra == "PYG" || cifra == "₲")
        return {"guaraní", "guaraníes", "", ""};
    if (cifra == "€" || cifra == "EUR")
        return {"euro", "euros", "céntimo", "céntimos"};
    if (descricao.empty())
        return kDolares;
    return {descricao, descricao, "centavo", "centavos"};
}

Variant ExtensoEspanhol(RoutineCall& call) {
    const Variant valor = call.Arg("P_VALOR");
    if (valor.IsNullOrEmpty())
        return Variant::Null();
    return rtl::AmountInWordsSpanish(rtl::CurrencyOf(valor),
                                     MoedaDoIndice(call.Db(), call.Arg("P_CODIGO_INDICE")));
}

Variant ExtensoIngles(RoutineCall& call) {
    const Variant valor = call.Arg("P_VALOR");
    if (valor.IsNullOrEmpty())
        return Variant::Null();
    return rtl::AmountInWordsEnglish(rtl::CurrencyOf(valor),
                                     {"dollar", "dollars", "cent", "cents"});
}

}  // namespace

void RegisterExtensoIdiomas() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA.EXTENSO_ESPANHOL",
                       {{"P_VALOR", db::ParamDirection::Input, std::nullopt},
                        {"P_CODIGO_INDICE", db::ParamDirection::Input, Variant::Null()}},
                       true,
                       ExtensoEspanhol});
    registry.Register({"VELTA.EXTENSO_INGLES",
                       {{"P_VALOR", db::ParamDirection::Input, std::nullopt}},
                       true,
                       ExtensoIngles});
}

}  // namespace velta::database
