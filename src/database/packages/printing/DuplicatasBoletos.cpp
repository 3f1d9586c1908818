// Database functions of the trade bills and pre-printed slips: the state
// registration as the forms print it.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Routines.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// A São Paulo registration of twelve digits as 999.999.999.999; "ISENTO"
// for a person without one; every other registration as stored, trimmed.
rtl::Variant FormataRgInscricao(db::RoutineCall& call) {
    const std::string inscricao = rtl::Trim(rtl::VarToStr(call.Arg("P_INSCRICAO")));
    const std::string tipo = rtl::Trim(rtl::VarToStr(call.Arg("P_TIPO_PESSOA")));
    const std::string uf = rtl::UpperCase(rtl::Trim(rtl::VarToStr(call.Arg("P_UF"))));
    if (inscricao.empty())
        return tipo == "J" ? rtl::Variant::Null() : rtl::Variant(std::string("ISENTO"));
    const std::string d = Digitos(inscricao);
    if (uf == "SP" && d.size() == 12 && d.size() == inscricao.size())
        return rtl::Variant(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "." +
                            d.substr(9, 3));
    return rtl::Variant(inscricao);
}

db::RoutineParam Entrada(const char* nome) {
    return {nome, db::ParamDirection::Input, std::nullopt};
}

}  // namespace

void RegisterTradeBillFunctions() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA.FORMATA_RG_INSCRICAO",
         {Entrada("P_INSCRICAO"), Entrada("P_TIPO_PESSOA"), Entrada("P_UF")},
         true,
         FormataRgInscricao});
}

}  // namespace velta::database
