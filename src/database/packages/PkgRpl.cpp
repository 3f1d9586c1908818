// VELTA.PKG_RPL: replication mode of the session.
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace velta::database {

void RegisterPkgRpl() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA.PKG_RPL.ENABLE_REPLICATION_MODE", {}, false, [](db::RoutineCall& call) {
             call.Session().replicationMode = true;
             return rtl::Variant();
         }});
    registry.Register(
        {"VELTA.PKG_RPL.DISABLE_REPLICATION_MODE", {}, false, [](db::RoutineCall& call) {
             call.Session().replicationMode = false;
             return rtl::Variant();
         }});
    // 1 while the session is in replication mode, else 0.
    registry.Register({"VELTA.PKG_RPL.REPLICATION_MODE", {}, true, [](db::RoutineCall& call) {
                           return rtl::Variant(call.Session().replicationMode ? 1.0 : 0.0);
                       }});
}

}  // namespace velta::database
