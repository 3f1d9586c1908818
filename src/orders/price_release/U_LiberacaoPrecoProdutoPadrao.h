#pragma once

// TF_LiberacaoPrecoProdutoPadrao ("Produtos Padrão"): the default product
// list of the batch price release sheet (VELTA_VEN.LIBERACAO_PRECO_PRODUTO,
// one list for every company). Products are added through the product
// search and removed after a confirmation; the list is read again at every
// show and after each change.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_LiberacaoPrecoProdutoPadrao")
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(velta::ui::Component* AOwner,
                                            std::string name = "F_LiberacaoPrecoProdutoPadrao");
    ~TF_LiberacaoPrecoProdutoPadrao() override;

    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::ui::SpeedButton B_Adiciona{this, "B_Adiciona"};
    velta::ui::SpeedButton B_Exclui{this, "B_Exclui"};

    velta::db::Query Q_Produtos{"Q_Produtos"};
    velta::db::DataSource DS_Produtos{&Q_Produtos, "DS_Produtos"};

    void FormShow(velta::ui::Component* Sender) override;
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);

private:
    void Recarrega();
};

extern TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao;
