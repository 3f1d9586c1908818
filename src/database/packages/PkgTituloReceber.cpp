// VELTA_FIN.PKG_TITULO_RECEBER: receivable-title numbers.
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

using db::ParamDirection;

void RegisterPkgTituloReceber() {
    // The title number of an instalment: the number, the separator and the
    // instalment (in the format, when one is given); the number alone
    // without an instalment.
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
         {{"P_CODIGO_EMPRESA", ParamDirection::Input, std::nullopt},
          {"P_NUMERO_TITULO", ParamDirection::Input, std::nullopt},
          {"P_PARCELA", ParamDirection::Input, rtl::Variant::Null()},
          {"P_SEPARADOR", ParamDirection::Input, rtl::Variant::Null()},
          {"P_FORMATO", ParamDirection::Input, rtl::Variant::Null()}},
         true,
         [](db::RoutineCall& call) {
             std::string numero = rtl::Trim(rtl::VarToStr(call.Arg("P_NUMERO_TITULO")));
             const rtl::Variant& parcela = call.Arg("P_PARCELA");
             if (parcela.IsNullOrEmpty())
                 return numero.empty() ? rtl::Variant::Null() : rtl::Variant(numero);
             const std::string formato = rtl::VarToStr(call.Arg("P_FORMATO"));
             numero += rtl::VarToStr(call.Arg("P_SEPARADOR"));
             numero += formato.empty() ? rtl::FloatToStr(parcela.AsFloat())
                                       : rtl::FormatFloat(formato, parcela.AsFloat());
             return rtl::Variant(numero);
         }});
}

}  // namespace velta::database
