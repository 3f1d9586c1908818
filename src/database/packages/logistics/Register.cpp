#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgPedidoCarregamento();
void RegisterPkgFreteCtrc();

// The database packages of loads and freight documents.
void RegisterLogisticsPackages() {
    RegisterPkgPedidoCarregamento();
    RegisterPkgFreteCtrc();
}

}  // namespace velta::database
