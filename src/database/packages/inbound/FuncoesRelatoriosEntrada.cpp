// The functions the inbound-invoice reports read: the average cost of a
// material (VELTA_MAT.CUSTO_MEDIO), and the approval level of a purchase
// order (VELTA_MAT.TIPO_ALCADA, "E" special or "N" normal, and
// VELTA_MAT.SEQUENCIAL_ALCADA, the level's key).

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

// Builds an input parameter with no default value. The name has to match the one the routine's
// body passes to call.Arg.
db::RoutineParam Argumento(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// Steps the statement once, so a query that can match several rows must order them itself. The
// value is copied into v before the Reset. Null comes back both when no row matches and when the
// first row's column is null, so callers cannot tell the two apart.
rtl::Variant PrimeiroValor(db::RoutineCall& call, const char* sql, db::Params& p) {
    db::Statement s = call.Db().Prepare(sql);
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

// The cost in force at the date: the newest row on or before it.
rtl::Variant CustoMedio(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    p.CreateParam("DATA").SetValue(call.Arg("P_DATA"));
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    // DESC puts the newest row first, and only that one is read. With costs of 10 from 1 March and
    // 12 from 1 April, 15 March gives 10. A null date matches no row.
    const rtl::Variant v =
        PrimeiroValor(call,
                      "SELECT C.CUSTO_MEDIO FROM VELTA_MAT.CUSTO_MEDIO_MATERIAL C"
                      " WHERE C.CODIGO_MATERIAL = :MATERIAL AND C.CODIGO_EMPRESA = :EMPRESA"
                      " AND C.DATA <= :DATA ORDER BY C.DATA DESC",
                      p);
    // No cost on or before the date counts as 0, and so does a null cost in the newest row; an
    // older row is not tried.
    return v.IsNull() ? rtl::Variant(0.0) : v;
}

// Binds the order's key, year and number together, so the sql passed in must use the markers :ANO
// and :NUMERO.
rtl::Variant ColunaAlcada(db::RoutineCall& call, const char* sql) {
    db::Params p;
    p.CreateParam("ANO").SetValue(call.Arg("P_ANO_ORDEM_COMPRA"));
    p.CreateParam("NUMERO").SetValue(call.Arg("P_NUMERO_ORDEM_COMPRA"));
    return PrimeiroValor(call, sql, p);
}

}  // namespace

void RegisterInboundReportFunctions() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register(
        {"VELTA_MAT.CUSTO_MEDIO",
         {Argumento("P_CODIGO_MATERIAL"), Argumento("P_DATA"), Argumento("P_CODIGO_EMPRESA")},
         true,
         CustoMedio});
    // NVL gives "N" only for an order that exists without a type; an unknown order still gives
    // Null.
    r.Register({"VELTA_MAT.TIPO_ALCADA",
                {Argumento("P_ANO_ORDEM_COMPRA"), Argumento("P_NUMERO_ORDEM_COMPRA")},
                true,
                [](db::RoutineCall& call) {
                    return ColunaAlcada(
                        call,
                        "SELECT NVL(O.TIPO_ALCADA, 'N') FROM VELTA_MAT.ORDEM_COMPRA O"
                        " WHERE O.ANO_ORDEM_COMPRA = :ANO"
                        " AND O.NUMERO_ORDEM_COMPRA = :NUMERO");
                }});
    // Null here means either an unknown order or one without a level.
    r.Register({"VELTA_MAT.SEQUENCIAL_ALCADA",
                {Argumento("P_ANO_ORDEM_COMPRA"), Argumento("P_NUMERO_ORDEM_COMPRA")},
                true,
                [](db::RoutineCall& call) {
                    return ColunaAlcada(call,
                                        "SELECT O.SEQUENCIAL_ALCADA FROM VELTA_MAT.ORDEM_COMPRA O"
                                        " WHERE O.ANO_ORDEM_COMPRA = :ANO"
                                        " AND O.NUMERO_ORDEM_COMPRA = :NUMERO");
                }});
}

}  // namespace velta::database
