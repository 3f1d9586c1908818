// VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO: a due date moved to the
// next business day of the company (weekends do not count).
#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Routines.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// The date itself when it is a business day, else the next one.
Variant VencimentoProrrogado(RoutineCall& call) {
    const Variant data = call.Arg("P_DATA");
    if (data.IsNullOrEmpty())
        return Variant::Null();
    rtl::TDateTime dia = rtl::Int(data.AsDateTime());
    while (rtl::DayOfWeek(dia) == 1 || rtl::DayOfWeek(dia) == 7)
        dia += 1;
    return Variant::FromDateTime(dia);
}

}  // namespace

void RegisterPkgFinanceiroPedido() {
    db::RoutineRegistry::Instance().Register({"VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO",
                                              {In("P_CODIGO_EMPRESA"), In("P_DATA")},
                                              true,
                                              VencimentoProrrogado});
}

}  // namespace velta::database
