#pragma once

namespace velta::database {

// VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL (grava_inconsistencia,
// zera_inconsistencia), called by the error form's accounting path.
void RegisterPkgInconsistenciaContabil();

}  // namespace velta::database
