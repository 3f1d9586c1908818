// VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL: the accounting inconsistencies
// that an error of the online accounting leaves for the person to see.
//
// In this database the online accounting writes each inconsistency into
// VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO as it finds it, so recording them
// (grava_inconsistencia) has nothing further to write, and clearing them
// (zera_inconsistencia) leaves the deletion of the rows to the caller's
// block, which always follows it.
#include "database/packages/PkgInconsistenciaContabil.h"

#include "platform/db/Routines.h"

namespace velta::database {

void RegisterPkgInconsistenciaContabil() {
    auto& registry = db::RoutineRegistry::Instance();
    for (const char* name : {"VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                             "VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"})
        registry.Register({name, {}, false, [](db::RoutineCall&) { return rtl::Variant(); }});
}

}  // namespace velta::database
