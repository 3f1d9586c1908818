#pragma once

#include <string>

#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaCaixa.h"

// "Detalhe - Seleção de Pallet": pallets with available boxes of the item's
// product; "&Reservar" reserves the marked ones while units of the item are
// missing.
class TF_DigitacaoPedidoDetalheReservaPallet : public TSelecaoReserva {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalheReservaPallet")
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(
        velta::ui::Component* AOwner, std::string name = "F_DigitacaoPedidoDetalheReservaPallet");
    ~TF_DigitacaoPedidoDetalheReservaPallet() override;
    void B_GravaClick(velta::ui::Component* Sender) override;
};

extern TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet;
