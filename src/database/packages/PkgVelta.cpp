// VELTA.SET_NLS_PARAMETERS and VELTA.PKG_VELTA: the session's national
// settings and company context.
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace velta::database {

using db::ParamDirection;
using db::RoutineCall;

void RegisterPkgVelta() {
    auto& registry = db::RoutineRegistry::Instance();
    // The installation's settings: dates dd/mm/yyyy, decimal comma.
    registry.Register({"VELTA.SET_NLS_PARAMETERS", {}, false, [](RoutineCall& call) {
                           call.Session().nls = db::NlsSettings{"DD/MM/YYYY", ',', '.'};
                           return rtl::Variant();
                       }});
    registry.Register({"VELTA.PKG_VELTA.SET_EMPRESA",
                       {{"P_EMPRESA", ParamDirection::Input, std::nullopt}},
                       false,
                       [](RoutineCall& call) {
                           const rtl::Variant& v = call.Arg("P_EMPRESA");
                           call.Session().company =
                               v.IsNullOrEmpty() ? rtl::Variant::Null() : rtl::Variant(v.AsFloat());
                           return rtl::Variant();
                       }});
    registry.Register({"VELTA.PKG_VELTA.GET_EMPRESA", {}, true, [](RoutineCall& call) {
                           return call.Session().company;
                       }});
}

}  // namespace velta::database
