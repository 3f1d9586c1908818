#pragma once

// TF_DevolucaoExportacaoProdutosManual, "Exportação dos Produtos Expedidos -
// Manual": the shipped quantity and weight of each item of the order that
// bills returned goods again, typed by hand when the shipped boxes are not
// moved. Each edited row is written at once; the quantity to bill follows
// the shipped quantity.

#include <string>

#include "framework/forms/C_Form5.h"
#include "framework/forms/NumEdit.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DevolucaoExportacaoProdutosManual")
public:
    explicit TF_DevolucaoExportacaoProdutosManual(
        velta::ui::Component* AOwner, std::string name = "F_DevolucaoExportacaoProdutosManual");
    ~TF_DevolucaoExportacaoProdutosManual() override;

    velta::ui::Label lblPedido{this, "lblPedido"};
    TNumEdit edtPedido{this, "edtPedido"};
    velta::ui::SpeedButton B_PesquisaPedido{this, "B_PesquisaPedido"};
    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    velta::db::Query Q_Itens{"Q_Itens"};
    velta::db::UpdateSQL UPD_Itens{"UPD_Itens"};
    velta::db::DataSource DS_Itens{&Q_Itens, "DS_Itens"};

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void B_PesquisaPedidoClick(velta::ui::Component* Sender);
    void edtPedidoExit(velta::ui::Component* Sender);

private:
    void GravaEdicao();
};

extern TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual;
