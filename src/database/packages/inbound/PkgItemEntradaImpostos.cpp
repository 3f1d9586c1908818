// The database routines behind an inbound item's values and taxes:
// VELTA_MAT.F_FATOR_CONVERSAO_COMPRA (material, unit): how many stock units
// one purchase unit holds (1 for the stock unit itself or a unit without a
// conversion); VELTA_MAT.F_UNIDADE_COMPRA (invoice, material): the unit the
// invoice already buys the material in, else the material's stock unit; and
// VELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA and
// CALCULA_VALOR_DIF_ALIQUOTA, the base and value of the rate differential;
// CALCULA_DIFAL_CTE (invoice): 1 when the invoice is a CT-e (model 57) whose
// carrier is in another state than the company, else 0.
// Single base ("U"): the goods value, taxed by the differential. Double base
// ("D"): the goods value less the origin's ICMS, grossed up by the internal
// rate, taxed by the internal rate less the origin's ICMS. A released base is
// kept. Amounts to 2 decimals.

#include <string>

#include "database/packages/ArredondaOracle.h"
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Currency;
using rtl::Variant;

// Answers the questions asked while an inbound item is typed: its purchase unit and conversion
// factor, and the base and value of the ICMS rate differential. The unit, factor and CT-e
// functions each read the database through Primeiro, while the two differential functions work on
// their arguments alone. The differential takes two calls: the base comes first, and the caller
// passes that result into the value calculation. Nothing here writes to the database.
db::RoutineParam Entrada(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// Takes null or empty as 0, so missing rates and flags behave like zero in the calculations below.
double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// Returns the first column of the first row, or Null without a row. Where several rows can match,
// the query's ORDER BY decides which one counts.
Variant Primeiro(db::Database& base, const std::string& sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

// The stock unit gives 1 without looking at the conversions. For another unit MAX settles on one
// factor when several are on record, and gives null when there is none. A box recorded with factor
// 12 returns 12.
Variant FatorConversaoCompra(RoutineCall& call) {
    db::Params p;
    p.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    p.CreateParam("UNIDADE").SetValue(call.Arg("P_CODIGO_UNIDADE_MEDIDA"));
    const Variant fator = Primeiro(call.Db(),
                                   "SELECT CASE WHEN M.UNIDADE_ESTOQUE = :UNIDADE THEN 1 ELSE"
                                   " (SELECT MAX(C.FATOR) FROM VELTA_MAT.CONVERSAO_UNIDADE C"
                                   "   WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
                                   "     AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE) END"
                                   "  FROM VELTA_MAT.MATERIAL M"
                                   " WHERE M.CODIGO_MATERIAL = :MATERIAL",
                                   p);
    // A null, zero or negative factor becomes 1, so the result is above zero and can be used as a
    // divisor.
    return Variant(Numero(fator) > 0 ? Numero(fator) : 1.0);
}

// Looks at the invoice first, so that further items of a material follow the unit already in use
// there. A material that is not on record ends as Null.
Variant UnidadeCompra(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    p.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    // The descending order picks the item with the highest sequence number among those with a
    // unit: if the first was entered in boxes and a later one in kilos, kilos is returned.
    const Variant naNota = Primeiro(call.Db(),
                                    "SELECT I.CODIGO_UNIDADE_MEDIDA FROM VELTA_MAT.ITEM_ENTRADA I"
                                    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                                    "   AND I.CODIGO_MATERIAL = :MATERIAL"
                                    "   AND I.CODIGO_UNIDADE_MEDIDA IS NOT NULL"
                                    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA DESC",
                                    p);
    if (!naNota.IsNullOrEmpty())
        return naNota;
    return Primeiro(call.Db(),
                    "SELECT M.UNIDADE_ESTOQUE FROM VELTA_MAT.MATERIAL M"
                    " WHERE M.CODIGO_MATERIAL = :MATERIAL",
                    p);
}

// Tells whether the double base applies. The match is exact, so a missing value or anything other
// than "D" is calculated as single base.
bool BaseDupla(RoutineCall& call) {
    const Variant& forma = call.Arg("P_FORMA_CALCULO_DIFAL");
    return !forma.IsNullOrEmpty() && forma.AsString() == "D";
}

// Double base example: goods of 1000.00, origin rate 12 and internal rate 18 give 1000 x 88 / 82 =
// 1073.17. Taking the quotient in one step avoids rounding the net goods value before it is
// grossed up.
Variant BaseDifAliquota(RoutineCall& call) {
    // A released base is returned as passed, ahead of the calculation and without rounding.
    if (Numero(call.Arg("P_LIBERA_BASE_DIF_ALIQUOTA")) == 1)
        return Variant(Numero(call.Arg("P_BASE_DIFERENCIAL_ALIQUOTA")));
    const Currency mercadoria = rtl::CurrencyOf(call.Arg("P_VALOR_MERCADORIA"));
    const double origem = Numero(call.Arg("P_ALIQUOTA_ESTADO_ORIGEM"));
    const double interno = Numero(call.Arg("P_ALIQUOTA_ICMS_INTERNO"));
    // An internal rate of 100 or more would make the divisor zero or negative, so the goods value
    // is used as for a single base.
    if (!BaseDupla(call) || interno >= 100)
        return Variant(ArredondaOracle(mercadoria).ToDouble());
    // (valor - valor * origem / 100) / (1 - interno / 100), rounded once.
    return Variant(RazaoOracle(mercadoria, Currency::FromDouble(100 - origem),
                               Currency::FromDouble(100 - interno))
                       .ToDouble());
}

// Works on the base passed in and does not recompute it, so a released base carries through to the
// value.
Variant ValorDifAliquota(RoutineCall& call) {
    const Currency diferencial = rtl::CurrencyOf(call.Arg("P_BASE_DIFERENCIAL_ALIQUOTA"));
    // Single base: 1000.00 with a differential of 6 gives 60.00. The internal and origin rates are
    // not used here.
    if (!BaseDupla(call))
        return Variant(diferencial
                           .PercentRoundedAway(
                               Currency::FromDouble(Numero(call.Arg("P_DIFERENCIAL_ALIQUOTA"))), 2)
                           .ToDouble());
    // The internal rate applies to the grossed-up base and the origin's rate to the goods value,
    // which is why both amounts are passed. Continuing the example, 1073.17 x 18 percent less
    // 1000.00 x 12 percent is 73.17.
    return Variant(DiferencaPercentuaisOracle(diferencial,
                                              Numero(call.Arg("P_ALIQUOTA_ICMS_INTERNO")),
                                              rtl::CurrencyOf(call.Arg("P_VALOR_MERCADORIA")),
                                              Numero(call.Arg("P_ALIQUOTA_ESTADO_ORIGEM")))
                       .ToDouble());
}

// The inner joins drop an invoice whose company, supplier or supplier entity is not found, and
// comparing a null state is not true in SQL; both cases count 0 rows and answer 0.
Variant DifalCte(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    const Variant outroEstado =
        Primeiro(call.Db(),
                 "SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA N"
                 "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                 "  JOIN VELTA_MAT.FORNECEDOR F"
                 "    ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
                 "  JOIN VELTA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE"
                 " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                 "   AND N.CODIGO_MODELO_DOCUMENTO = '57'"
                 "   AND EF.UF <> E.UF",
                 p);
    return Variant(Numero(outroEstado) > 0 ? 1 : 0);
}

}  // namespace

// These handlers deliver their result as the return value, and the flag is true for all five.
void RegisterInboundItemPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_MAT.F_FATOR_CONVERSAO_COMPRA",
                {Entrada("P_CODIGO_MATERIAL"), Entrada("P_CODIGO_UNIDADE_MEDIDA")},
                true,
                FatorConversaoCompra});
    r.Register({"VELTA_MAT.F_UNIDADE_COMPRA",
                {Entrada("P_SEQUENCIAL_NOTA_ENTRADA"), Entrada("P_CODIGO_MATERIAL")},
                true,
                UnidadeCompra});
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA",
                {Entrada("P_FORMA_CALCULO_DIFAL"), Entrada("P_VALOR_MERCADORIA"),
                 Entrada("P_DIFERENCIAL_ALIQUOTA"), Entrada("P_ALIQUOTA_ESTADO_ORIGEM"),
                 Entrada("P_ALIQUOTA_ICMS_INTERNO"), Entrada("P_LIBERA_BASE_DIF_ALIQUOTA"),
                 Entrada("P_BASE_DIFERENCIAL_ALIQUOTA")},
                true,
                BaseDifAliquota});
    // The origin and internal rates stand in the opposite order to CALCULA_BASE_DIF_ALIQUOTA, and
    // the base comes earlier, so an argument list cannot be carried over by position from one
    // routine to the other.
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA",
                {Entrada("P_FORMA_CALCULO_DIFAL"), Entrada("P_VALOR_MERCADORIA"),
                 Entrada("P_BASE_DIFERENCIAL_ALIQUOTA"), Entrada("P_DIFERENCIAL_ALIQUOTA"),
                 Entrada("P_ALIQUOTA_ICMS_INTERNO"), Entrada("P_ALIQUOTA_ESTADO_ORIGEM")},
                true,
                ValorDifAliquota});
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE",
                {Entrada("P_SEQUENCIAL_NOTA_ENTRADA")},
                true,
                DifalCte});
}

}  // namespace velta::database
