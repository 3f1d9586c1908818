#pragma once

// The registration routines of the order packages of the order screens,
// called from RegisterOrdersPackages (Register.cpp); the price packages are
// in PkgPreco.h.

namespace velta::database {

void RegisterPkgPedido();            // VELTA_VEN.PKG_PEDIDO
void RegisterPkgClienteEspecie();    // VELTA_FIN.PKG_CLIENTE, VELTA_FIN.PKG_ESPECIE_COBRANCA
void RegisterPkgFinanceiroPedido();  // VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO
void RegisterPkgCondicaoDesconto();  // VELTA_VEN.PKG_CONDICAO_DESCONTO
// VELTA_MAT.PKG_SALDO_ESTOQUE, PKG_DISPONIBILIDADE_PRODUTO, PKG_BOLETIM_PEDIDO_REFATURADO
void RegisterPkgSaldoEstoque();
void RegisterPkgPedidoCartao();     // VELTA_VEN.PKG_PEDIDO: pre-authorisation, link e-mail
void RegisterPkgPedidoMovimento();  // VELTA_VEN.PKG_PEDIDO.CANCELAR, MOVER_PEDIDO_EMPRESA

}  // namespace velta::database
