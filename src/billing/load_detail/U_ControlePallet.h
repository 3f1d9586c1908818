#pragma once

// TF_ControlePallet ("Controle Pallet's"): the number of pallets of each
// order of a load; "&Grava" writes the orders' and the load's quantities and
// tells the opener the total.

#include <functional>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"

// (sender, total of pallets)
using TEventoAtualizaQtde = std::function<void(velta::ui::Component*, int)>;

class TF_ControlePallet : public TF_Single_Form {
    VELTA_UI_CLASS("TF_ControlePallet")
public:
    explicit TF_ControlePallet(velta::ui::Component* AOwner);

    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::DBGrid grdPedidos{this, "grdPedidos"};
    velta::db::Query q_pedidos{"q_pedidos"};
    // Without statements: the quantities are written by "&Grava".
    velta::db::UpdateSQL upd_pedidos{"upd_pedidos"};
    velta::db::DataSource ds_pedidos{&q_pedidos, "ds_pedidos"};

    TEventoAtualizaQtde vAtualizaQtde;

    void SpeedButton1Click(velta::ui::Component* Sender);
    // The check of "Qtde. Pallet" on the current order.
    void ValidaQuantidadePallet(velta::db::Field& Sender);

private:
    bool validando_ = false;
};

extern TF_ControlePallet* F_ControlePallet;
