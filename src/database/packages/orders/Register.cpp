#include "database/packages/Packages.h"
#include "database/packages/orders/OrdersPackages.h"

namespace velta::database {

// The database packages of sales orders.
void RegisterOrdersPackages() {
    RegisterPkgPedido();
    RegisterPkgItemPedidoTotais();
    RegisterPkgClienteEspecie();
}

}  // namespace velta::database
