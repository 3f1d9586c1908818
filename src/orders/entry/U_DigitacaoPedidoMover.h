#pragma once

// TF_DigitacaoPedidoMover ("Mover Pedido"): moves the order list's current
// (closed) order to another company of the group, or undoes such a move
// (vDesfazer): the order is deleted here and the one it was moved from gets
// back the situation it had.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoMover")
public:
    explicit TF_DigitacaoPedidoMover(velta::ui::Component* AOwner,
                                     std::string name = "F_DigitacaoPedidoMover");
    ~TF_DigitacaoPedidoMover() override;

    velta::ui::SpeedButton B_Confirmar{this, "B_Confirmar"};
    velta::ui::GroupBox gbPedidoOrigem{this, "gbPedidoOrigem"};
    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::Label txtEmpresa{this, "txtEmpresa"};
    velta::ui::Label lblPedido{this, "lblPedido"};
    velta::ui::Label txtPedido{this, "txtPedido"};
    velta::ui::Label lblAgente{this, "lblAgente"};
    velta::ui::Label txtAgente{this, "txtAgente"};
    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::Label txtCliente{this, "txtCliente"};
    velta::ui::Label lblCategoria{this, "lblCategoria"};
    velta::ui::Label txtCategoria{this, "txtCategoria"};
    velta::ui::Label lblTotalPedido{this, "lblTotalPedido"};
    velta::ui::Label txtTotalPedido{this, "txtTotalPedido"};
    velta::ui::Label lblEmpresaDestino{this, "lblEmpresaDestino"};
    velta::ui::DBLookupComboBox ComboEmpresa{this, "ComboEmpresa"};

    // The companies the order may go to (not its own).
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};

    // Undo the move that brought the order into this company.
    bool vDesfazer = false;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void exibeDadosPedido();
    void B_ConfirmarClick(velta::ui::Component* Sender);

private:
    // The destination company chosen in the combo.
    velta::rtl::Variant EmpresaDestino() const;
};

extern TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover;
