#pragma once

// TF_DigitacaoPedidoCancelamento ("Motivo Cancelamento Pedido"): cancels
// the order `pedido` with the reason chosen, after undoing its card payment
// link at the checkout service ("&Confirmar"); "&Sair" gives up.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoCancelamento")
public:
    explicit TF_DigitacaoPedidoCancelamento(velta::ui::Component* AOwner,
                                            std::string name = "F_DigitacaoPedidoCancelamento");
    ~TF_DigitacaoPedidoCancelamento() override;

    velta::ui::SpeedButton btnConfirmar{this, "btnConfirmar"};
    velta::ui::Label lblMotivo{this, "lblMotivo"};
    velta::ui::DBLookupComboBox cmbMotivo{this, "cmbMotivo"};

    // The reasons (a blank one with key 0 first; reason 1 is never offered).
    velta::db::Query Q_Motivo{"Q_Motivo"};
    velta::db::DataSource DS_Motivo{&Q_Motivo, "DS_Motivo"};
    // The order's payment link and its collection species.
    velta::db::Query Q_Pedido{"Q_Pedido"};

    // The order to cancel (SEQUENCIAL_PEDIDO), set by the opener.
    double pedido = 0;
    // The order was cancelled.
    bool cancelado = false;

    void FormShow(velta::ui::Component* Sender) override;
    void btnConfirmarClick(velta::ui::Component* Sender);
    // The card payment of the order is undone (or there is none): the order
    // may be cancelled. A refusal of the checkout service raises its text.
    bool cancelaPagamentoCartao(const std::string& sequencialPedido);
};

extern TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento;
