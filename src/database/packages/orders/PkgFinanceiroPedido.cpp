// VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO: a due date moved to the
// next business day of the company (weekends do not count);
// VELTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS: the due dates an order's payment
// condition gives from its delivery date.
#include <string>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

rtl::TDateTime DiaUtil(rtl::TDateTime dia) {
    while (rtl::DayOfWeek(dia) == 1 || rtl::DayOfWeek(dia) == 7)
        dia += 1;
    return dia;
}

// The date itself when it is a business day, else the next one.
Variant VencimentoProrrogado(RoutineCall& call) {
    const Variant data = call.Arg("P_DATA");
    if (data.IsNullOrEmpty())
        return Variant::Null();
    return Variant::FromDateTime(DiaUtil(rtl::Int(data.AsDateTime())));
}

// "dd/mm/yyyy - dd/mm/yyyy ...": the delivery date (today without one) plus
// the days of each instalment, each on a business day.
Variant VencimentoTitulos(RoutineCall& call) {
    const Variant entrega = call.Arg("P_DATA_ENTREGA");
    const rtl::TDateTime base =
        rtl::Int(entrega.IsNullOrEmpty() ? rtl::Now() : entrega.AsDateTime());
    db::Params params;
    params.CreateParam("CONDICAO").SetValue(call.Arg("P_SEQUENCIAL_CONDICAO_PAGAMENTO"));
    db::Statement s = call.Db().Prepare(
        "SELECT NVL(DIAS, 0) FROM VELTA_VEN.PARCELA_CONDICAO"
        " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO ORDER BY DIAS, "
        "SEQUENCIAL_PARCELA_CONDICAO");
    s.Bind(params);
    std::string texto;
    while (s.Step()) {
        if (!texto.empty())
            texto += " - ";
        texto += rtl::FormatDateTime("dd/mm/yyyy", DiaUtil(base + s.Value(0).AsFloat()));
    }
    s.Reset();
    return texto.empty() ? Variant::Null() : Variant(texto);
}

}  // namespace

void RegisterPkgFinanceiroPedido() {
    db::RoutineRegistry::Instance().Register({"VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO",
                                              {In("P_CODIGO_EMPRESA"), In("P_DATA")},
                                              true,
                                              VencimentoProrrogado});
    db::RoutineRegistry::Instance().Register(
        {"VELTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
         {In("P_DATA_ENTREGA"), In("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), In("P_CODIGO_EMPRESA")},
         true,
         VencimentoTitulos});
}

}  // namespace velta::database
