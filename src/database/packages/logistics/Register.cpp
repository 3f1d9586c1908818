#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgPedidoCarregamento();

// The database packages of loads and freight documents.
void RegisterLogisticsPackages() {
    RegisterPkgPedidoCarregamento();
}

}  // namespace velta::database
