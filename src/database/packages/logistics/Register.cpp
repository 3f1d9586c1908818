#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgPedidoCarregamento();
void RegisterPkgFreteCtrc();
void RegisterPkgDevolucaoPedido();
void RegisterPkgContaContabil();

// The database packages of loads and freight documents.
void RegisterLogisticsPackages() {
    RegisterPkgPedidoCarregamento();
    RegisterPkgFreteCtrc();
    RegisterPkgDevolucaoPedido();
    RegisterPkgContaContabil();
}

}  // namespace velta::database
