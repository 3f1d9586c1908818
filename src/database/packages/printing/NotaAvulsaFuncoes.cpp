// Database functions of the standalone-invoice forms: the note's ICMS rate.

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

// The highest rate of the note's ICMS rows (tax type 1); 0 without any.
rtl::Variant AliquotaIcms(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    db::Statement s = call.Db().Prepare(
        "SELECT NVL(MAX(ALIQUOTA), 0) FROM VELTA_FIS.TRIBUTACAO_SAIDA"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND TIPO_IMPOSTO = 1");
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant(0.0);
    s.Reset();
    return v;
}

}  // namespace

void RegisterNotaAvulsaFunctions() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIS.ALIQUOTA_ICMS",
         {{"P_SEQUENCIAL_NOTA_SAIDA", db::ParamDirection::Input, std::nullopt}},
         true,
         AliquotaIcms});
}

}  // namespace velta::database
