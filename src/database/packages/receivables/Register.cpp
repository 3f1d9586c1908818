// The database packages of the receivable-title screens.
#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgTituloReceberValores();  // PkgTituloReceberValores.cpp
void RegisterPkgLiquidacao();            // PkgLiquidacao.cpp

void RegisterReceivablesPackages() {
    RegisterPkgTituloReceberValores();
    RegisterPkgLiquidacao();
}

}  // namespace velta::database
