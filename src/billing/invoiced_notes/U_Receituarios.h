#pragma once

// TF_Receituarios ("Receituarios"): the agronomic prescriptions of the notes
// listed under key 1 of the key list, from which the chosen ones are printed
// by the invoiced-notes screen on the pre-printed prescription form.

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Receituarios : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Receituarios")
public:
    explicit TF_Receituarios(velta::ui::Component* AOwner);
    ~TF_Receituarios() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Button btSelecionaTodos{this, "btSelecionaTodos"};
    velta::ui::Button b_imprimir{this, "b_imprimir"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::MenuItem SelecionarTodos1{this, "SelecionarTodos1"};
    velta::ui::MenuItem Imprimir1{this, "Imprimir1"};
    velta::db::Query Q_ReceituarioB{"Q_ReceituarioB"};
    velta::db::DataSource DS_ReceituarioB{&Q_ReceituarioB, "DS_ReceituarioB"};

    void btSelecionaTodosClick(velta::ui::Component* Sender);
    void b_imprimirClick(velta::ui::Component* Sender);
};

extern TF_Receituarios* F_Receituarios;

// The prescriptions with everything the list and the print show; `filtro`
// selects them ("N.SEQUENCIAL_NOTA_SAIDA IN (...)" or the like).
std::string SqlReceituario(const std::string& filtro);
