/*
 * Gathers the registration of the sales order packages into one call, running each package's own
 * function in turn with no arguments and no result checked.
 */
#include "database/packages/Packages.h"
#include "database/packages/orders/OrdersPackages.h"
#include "database/packages/orders/PkgPreco.h"

namespace velta::database {

// The database packages of sales orders.
void RegisterOrdersPackages() {
    // The list is written by hand: a new package is registered here only once its call is added.
    RegisterPkgTabelaPreco();
    RegisterPkgItemPedido();
    RegisterPkgItemPreco();
    RegisterPkgPedido();
    RegisterPkgClienteEspecie();
    RegisterPkgFinanceiroPedido();
    RegisterPkgCondicaoDesconto();
    RegisterPkgSaldoEstoque();
    RegisterPkgPedidoMovimento();
    RegisterPkgPedidoCartao();
}

}  // namespace velta::database
