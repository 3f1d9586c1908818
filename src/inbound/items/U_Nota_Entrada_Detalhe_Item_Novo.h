#pragma once

// TF_Nota_Entrada_Detalhe_Item_Novo ("Detalhes Item Entrada"): one item of
// the inbound-invoice header, edited on the header's Q_Item_Entrada: the
// material, warehouse, quantity, unit price, total, discount and CFOP. The
// header's discount edit is open only while no item carries a discount.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Item_Novo")
public:
    TF_Nota_Entrada_Detalhe_Item_Novo(velta::ui::Component* AOwner,
                                      TF_Nota_Entrada_Detalhe_Novo* cabecalho);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_MATERIAL
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBEdit DBEdit11{this, "DBEdit11"};  // CODIGO_ALMOXARIFADO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // QUANTIDADE_CONVERSAO
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // VALOR_UNITARIO_ITEM
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // VALOR_TOTAL
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};  // PERCENTUAL_DESCONTO_ITEM
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};  // VALOR_DESCONTO_ITEM
    velta::ui::Label Label18{this, "Label18"};
    velta::ui::DBEdit DBEdit18{this, "DBEdit18"};  // CODIGO_NATUREZA_OPERACAO

    // The discounts of the invoice's items other than `sequencial_item_entrada`
    // plus `desconto_item`: the header's discount edit is enabled exactly
    // when they are 0; with "S" they are written into the header's DESCONTOS.
    bool configurarCampoDesconto(double sequencial_item_entrada, double desconto_item,
                                 const std::string& gravar_valor);
    // The item's own discount edits.
    void HabilitaDescontoItem(bool habilita);

    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;

private:
    TF_Nota_Entrada_Detalhe_Novo* cabecalho_;
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
