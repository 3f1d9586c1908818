#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgBoletosFaturados();

// The database packages of the bank-slip engine.
void RegisterBoletoPackages() {
    RegisterPkgBoletosFaturados();
}

}  // namespace velta::database
