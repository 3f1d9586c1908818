#pragma once

// TF_FaturamentoConsultaClienteSefaz ("Consulta Cliente Sefaz"): the SEFAZ
// check of the clients of a load and its child loads before the load is
// billed. The billing run shows the error "OPERAÇÃO NÃO PERMITIDA! O
// Romaneio (N) possui Cliente(s) Bloqueado(s). " + CR + sMsg when
// `bloqueado`, and with `qtdeNaoConsultado` above 0 asks "Existem pedidos
// que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para
// Faturar?" and goes on only on Yes and validarPedidosSemConsulta().

#include "billing/sefaz_check/ConsultaClienteSefaz.h"

class TF_FaturamentoConsultaClienteSefaz : public TConsultaClienteSefaz {
    VELTA_UI_CLASS("TF_FaturamentoConsultaClienteSefaz")
public:
    explicit TF_FaturamentoConsultaClienteSefaz(
        velta::ui::Component* AOwner, std::string name = "F_FaturamentoConsultaClienteSefaz");
};

extern TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz;
