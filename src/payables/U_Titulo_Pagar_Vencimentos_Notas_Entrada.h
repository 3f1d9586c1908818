#pragma once

// TF_Titulo_Pagar_Vencimentos_Notas_Entrada, "Vencimentos da Nota de
// Entrada": every payable title of one inbound invoice, read only.

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Vencimentos_Notas_Entrada")
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(velta::ui::Component* AOwner);

    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::db::Query Q_VencimentosNotaEntrada{"Q_VencimentosNotaEntrada"};
    velta::db::DataSource DS_VencimentosNotaEntrada{&Q_VencimentosNotaEntrada,
                                                    "DS_VencimentosNotaEntrada"};

    // The inbound invoice whose titles are listed.
    int pb_Sequencial_Nota_Entrada = 0;

    void FormShow(velta::ui::Component* Sender) override;
};
