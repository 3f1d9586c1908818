#pragma once

namespace velta::database {

// Registers every database package of the system with the routine registry
// (idempotent). ApplySchema calls it; a host that adopts an existing
// database calls it before the first statement.
void RegisterPackages();

// One registration routine per package.
void RegisterPkgVelta();  // VELTA.SET_NLS_PARAMETERS, VELTA.PKG_VELTA
void RegisterPkgErro();   // VELTA.PKG_ERRO
void RegisterPkgRpl();    // VELTA.PKG_RPL

}  // namespace velta::database
