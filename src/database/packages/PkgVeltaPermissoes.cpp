// VELTA.PKG_VELTA.GET_NO_INSERT, GET_NO_UPDATE, GET_NO_DELETE: the session
// user's restrictions on list and record screens, kept in the user's employee
// row (VELTA_RH.FUNCIONARIO.NO_INSERT, NO_UPDATE, NO_DELETE; 1 = forbidden).
// Null when the user has no employee row or the column is empty.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"

namespace velta::database {

namespace {

void RegisterRestriction(const std::string& column) {
    db::RoutineRegistry::Instance().Register(
        {"VELTA.PKG_VELTA.GET_" + column, {}, true, [column](db::RoutineCall& call) {
             db::Params params;
             params.CreateParam("USUARIO").SetAsString(call.Db().SessionUser());
             db::Statement row = call.Db().Prepare("SELECT " + column +
                                                   " FROM VELTA_RH.FUNCIONARIO"
                                                   " WHERE USERNAME = :USUARIO");
             row.Bind(params);
             rtl::Variant value = row.Step() ? row.Value(0) : rtl::Variant::Null();
             row.Reset();
             return value;
         }});
}

}  // namespace

void RegisterPkgVeltaPermissoes() {
    for (const char* column : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"})
        RegisterRestriction(column);
}

}  // namespace velta::database
