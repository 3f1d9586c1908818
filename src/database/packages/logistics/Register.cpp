#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgPedidoCarregamento();
void RegisterPkgDevolucaoPedido();

// The database packages of loads and freight documents.
void RegisterLogisticsPackages() {
    RegisterPkgPedidoCarregamento();
    RegisterPkgDevolucaoPedido();
}

}  // namespace velta::database
