#pragma once

// The registration routines of the sales-order packages, called from
// RegisterOrdersPackages (Register.cpp).

namespace velta::database {

void RegisterPkgPedido();            // VELTA_VEN.PKG_PEDIDO
void RegisterPkgItemPedidoTotais();  // VELTA_VEN.PKG_ITEM_PEDIDO totals,
                                     // PKG_ITEM_PRECO.CALCULA_FATOR
void RegisterPkgClienteEspecie();    // VELTA_FIN.PKG_CLIENTE, VELTA_FIN.PKG_ESPECIE_COBRANCA

}  // namespace velta::database
