// VELTA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(company, settlement,
// kind): the early-slaughter incentive map number of a cattle purchase
// settlement of the company, trimmed; Null when the settlement has none or
// is another company's. The smallest rule the NF-e text needs: the number is
// the one recorded on the settlement, and the third argument (0, the only
// kind the text asks for: the map itself) is not read.

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

db::RoutineParam Entrada(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

rtl::Variant NumeroMapaIncentivoPrecoce(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    p.CreateParam("ACERTO").SetValue(call.Arg("P_ID_ACERTO"));
    db::Statement s = call.Db().Prepare(
        "SELECT TRIM(A.NUMERO_MAPA_INCENTIVO_PRECOCE) FROM VELTA_PEC.ACERTO A"
        " WHERE A.ID_ACERTO = :ACERTO AND NVL(A.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA");
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

}  // namespace

void RegisterAcertoPrecocePackages() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE",
         {Entrada("P_CODIGO_EMPRESA"), Entrada("P_ID_ACERTO"), Entrada("P_TIPO")},
         true,
         NumeroMapaIncentivoPrecoce});
}

}  // namespace velta::database
