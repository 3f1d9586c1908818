// The database side of the client invoice forms with continuation pages:
// the contract number of a note (VELTA_PCP.NUMERO_CONTRATO), from the
// contract of its order.
#include <optional>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

rtl::Variant NumeroContrato(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    db::Statement s = call.Db().Prepare(
        "SELECT C.NUMERO_CONTRATO FROM VELTA_MAT.NOTA_SAIDA N"
        " JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        " JOIN VELTA_PCP.CONTRATO C ON C.ID_CONTRATO = P.ID_CONTRATO"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA");
    s.Bind(p);
    rtl::Variant numero = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return numero;
}

}  // namespace

void RegisterPrintingFormsPackages() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_PCP.NUMERO_CONTRATO",
         {{"P_SEQUENCIAL_NOTA_SAIDA", db::ParamDirection::Input, std::nullopt}},
         true,
         NumeroContrato});
}

}  // namespace velta::database
