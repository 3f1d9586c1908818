// The chart of accounts in the database (VELTA_FIS.PKG_CONTA_CONTABIL):
// POSSUI_FILHOS tells whether an account has accounts below it (1) or is a
// leaf (0), for the title data of the freight bills.

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

void RegisterPkgContaContabil() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS",
         {{"P_CODIGO_CONTA_CONTABIL", db::ParamDirection::Input, std::nullopt}},
         true,
         [](db::RoutineCall& call) {
             const rtl::Variant conta = call.ArgAt(0);
             if (conta.IsNull())
                 return rtl::Variant(0.0);
             db::Statement s = call.Db().Prepare(
                 "SELECT COUNT(1) FROM VELTA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = "
                 ":CODIGO_CONTA_CONTABIL");
             db::Params p;
             p.CreateParam("CODIGO_CONTA_CONTABIL").SetValue(conta);
             s.Bind(p);
             const bool filhos = s.Step() && !s.Value(0).IsNull() && s.Value(0).AsFloat() > 0;
             s.Reset();
             return rtl::Variant(filhos ? 1.0 : 0.0);
         }});
}

}  // namespace velta::database
