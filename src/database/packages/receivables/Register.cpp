// The database packages of the receivable-title screens.
#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgTituloReceberValores();  // PkgTituloReceberValores.cpp

void RegisterReceivablesPackages() {
    RegisterPkgTituloReceberValores();
}

}  // namespace velta::database
