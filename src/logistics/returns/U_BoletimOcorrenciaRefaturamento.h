#pragma once

// TF_BoletimOcorrenciaRefaturamento, "Boletim de Ocorrência - Refaturamento":
// the screen that re-invoices the goods of a return incident report in this
// library's host. It lists the reports marked for re-invoicing with their
// pending state; "&Refaturar" creates a new order for the report's client
// from the returned order, hands over the report, the vehicle of the return
// (the returned order's load), the report row and the header slot, and
// opens the order detail with origin "BO", where the report's products are
// copied into the order and the order joins the report's load. An order
// left without items is undone when the detail closes.

#include <string>

#include "orders/entry/U_DigitacaoPedidoRefaturamento.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_BoletimOcorrenciaRefaturamento : public velta::ui::Form {
    VELTA_UI_CLASS("TF_BoletimOcorrenciaRefaturamento")
public:
    explicit TF_BoletimOcorrenciaRefaturamento(
        velta::ui::Component* AOwner, std::string name = "F_BoletimOcorrenciaRefaturamento");
    ~TF_BoletimOcorrenciaRefaturamento() override;

    velta::ui::DBGrid grdBoletins{this, "grdBoletins"};
    // Keeps the report pending when a re-invoicing order is undone.
    velta::ui::CheckBox chkMantemPendente{this, "chkMantemPendente"};
    velta::ui::Button B_Refaturar{this, "B_Refaturar"};
    velta::ui::Button B_Sair{this, "B_Sair"};

    // The reports to re-invoice, with the returned order and its load.
    velta::db::Query Q_Boletins{"Q_Boletins"};
    velta::db::DataSource DS_Boletins{&Q_Boletins, "DS_Boletins"};

    // What the order detail reads of the current report while it is open.
    TBoletimRefaturamento boletim;
    // The order created by the last "&Refaturar" (0: none).
    double pedidoRefaturamento = 0;

    // Creates the re-invoicing order of the current report and opens it in
    // the order detail; false (with a message) when the report has no
    // returned order to take the header from.
    bool Refatura();

    void FormShow(velta::ui::Component* Sender);
    void B_RefaturarClick(velta::ui::Component* Sender);

private:
    // The new order's key, from the company's order sequence.
    double CriaPedido(double boletimId);
    void CarregaBoletim();
};

extern TF_BoletimOcorrenciaRefaturamento* F_BoletimOcorrenciaRefaturamento;
