#pragma once

// TF_Consulta_Divergencia_Detalhe_Novo ("Detalhes Divergências"): the open
// divergences of an inbound invoice that the divergence console has not
// taken up; mandatory ones ("O") in red on the grid.

#include <string>

#include "framework/forms/C_Form.h"
#include "inbound/header/EstiloDivergencia.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Consulta_Divergencia_Detalhe_Novo")
public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(velta::ui::Component* AOwner);
    ~TF_Consulta_Divergencia_Detalhe_Novo() override;

    velta::db::Query Q_Compra{"Q_Compra"};
    velta::db::DataSource DS_Compra{&Q_Compra, "DS_Compra"};
    velta::ui::DBGrid grdDivergencias{this, "grdDivergencias"};
    velta::inbound::LinhaAtual LinhaDivergencia{DS_Compra};

    void FormShow(velta::ui::Component* Sender) override;
    void grdDivergenciasDBTableView1CustomDrawCell(velta::ui::CellStyle& estilo);
    // The invoice's open divergences; true when there is one.
    bool Abre(double sequencial_nota_entrada);
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
