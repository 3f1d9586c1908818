#pragma once

// The load assembly screens that the order list opens ("&Gerar Romaneio")
// live with the loads; they make themselves known here when the library
// starts, so that the order list needs nothing of them.

class TF_DigitacaoPedido;

// Creates the assembly in its variant (`carregamento`: the loading-order
// variant), narrows its candidate lists to the orders under key 2 when
// `filtrarPedidos`, shows it modally and releases it.
using AbreMontagemRomaneio = void (*)(TF_DigitacaoPedido& lista, bool carregamento,
                                      bool filtrarPedidos);
void RegistraMontagemRomaneio(AbreMontagemRomaneio abre);
AbreMontagemRomaneio MontagemRomaneioRegistrada();
