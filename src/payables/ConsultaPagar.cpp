/*
 * Binds named parameters and reduces a query to its first row, its first value or a number.
 */
#include "payables/ConsultaPagar.h"

#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"

namespace velta::payables {

std::optional<framework::Row> LinhaPagar(std::string_view sql, ParametrosPagar parametros) {
    db::Params p;
    for (const auto& [nome, valor] : parametros)
        p.CreateParam(nome).SetValue(valor);
    return framework::FirstRow(sql, p);
}

rtl::Variant ValorPagar(std::string_view sql, ParametrosPagar parametros) {
    const auto linha = LinhaPagar(sql, parametros);
    return linha && !linha->values.empty() ? linha->values.front() : rtl::Variant::Null();
}

double NumeroDe(const rtl::Variant& v, double padrao) {
    // Text of blanks only also gives `padrao`; any other text goes on to AsFloat, so this is no
    // check that the value is numeric.
    if (v.IsNullOrEmpty() || rtl::Trim(rtl::VarToStr(v)).empty())
        return padrao;
    return v.AsFloat();
}

}  // namespace velta::payables
