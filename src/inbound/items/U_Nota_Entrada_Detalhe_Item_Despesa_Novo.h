#pragma once

// TF_Nota_Entrada_Detalhe_Item_Despesa_Novo ("Distribuição Financiera de
// Despesa"): the free trip expenses of the invoice's supplier, filtered and
// ticked; "&Grava" makes one distribution line of the item per ticked
// expense with the value shown (typed over the expense's, which keeps its
// own) and links the expense, in one transaction.

#include "framework/forms/C_Form.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo")
public:
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(velta::ui::Component* AOwner,
                                              const ItemDistribuicao& item, double codigo_empresa,
                                              double codigo_fornecedor);

    velta::ui::SpeedButton btnGravar{this, "btnGravar"};
    velta::ui::SpeedButton btnLocalizar{this, "btnLocalizar"};
    velta::ui::Label LabelCampo{this, "LabelCampo"};
    velta::ui::ComboBox ComboCampo{this, "ComboCampo"};
    velta::ui::Label LabelOperador{this, "LabelOperador"};
    velta::ui::ComboBox ComboBox2{this, "ComboBox2"};
    velta::ui::Label LabelConteudo{this, "LabelConteudo"};
    velta::ui::Edit edPesquisa{this, "edPesquisa"};
    velta::ui::Label LabelTotal{this, "LabelTotal"};
    velta::ui::Label lblTotal{this, "lblTotal"};
    velta::ui::SpeedButton btnMarcarTodosImportar{this, "btnMarcarTodosImportar"};
    velta::ui::SpeedButton btnDesmarcarTodosImportar{this, "btnDesmarcarTodosImportar"};
    velta::ui::SpeedButton btnInverterTodosImportar{this, "btnInverterTodosImportar"};
    velta::db::MemTable Q_ViagemDespesa{"Q_ViagemDespesa"};
    velta::db::DataSource ds_ViagemDespesa{&Q_ViagemDespesa, "ds_ViagemDespesa"};
    velta::ui::DBGrid grdClientes{this, "grdClientes"};

    void FormShow(velta::ui::Component* Sender) override;
    void btnLocalizarClick(velta::ui::Component* Sender);
    void btnGravarClick(velta::ui::Component* Sender);
    // Ticks (1), unticks (0) or flips (-1) every row shown.
    void Marca(int valor);
    // "Total Selecionado:" of the ticked rows.
    void ds_ViagemDespesaUpdateData();

private:
    void Carrega();
    ItemDistribuicao item_;
    double empresa_, fornecedor_;
};
