#pragma once

// TF_Gera_Nota_Saida_Produto ("Detalhes do Produto"): one item of the
// manual invoice: the product of the load's orders, its quantity and unit
// price. Leaving the product fills the item from the load's order items
// (the price table's price when "Utiliza Pauta" is checked); saving marks
// the lots the item took as distributed.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Gera_Nota_Saida_Produto")
public:
    explicit TF_Gera_Nota_Saida_Produto(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_produto{this, "b_produto"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};

    velta::db::Query Q_Produto{"Q_Produto"};
    velta::db::Query Q_ProdutoDistribuir{"Q_ProdutoDistribuir"};
    velta::db::Query Q_Produto_Nota{"Q_Produto_Nota"};
    velta::db::Query Q_ValorPauta{"Q_ValorPauta"};

    // Left with Sair: leaving the product fills nothing.
    bool sair = false;

    void DBEdit1Exit(velta::ui::Component* Sender);
    void b_produtoClick(velta::ui::Component* Sender);
    void B_SairClick(velta::ui::Component* Sender) override;
    // The base's creation, then the lot-marking commit hook.
    void FormCreate(velta::ui::Component* Sender) override;
    // The item's total: quantity (unit "U") or weight times the unit price,
    // to cents (ties to even).
    void Valor_Total();
    // After the cached item was written and before the commit: the lots the
    // item took are distributed to it (nothing for an exclusion).
    void MarcaLotesDistribuidos(bool Exclusao);
    // Opens Q_Produto (or its whole-load twin) for the product code.
    bool AbreProduto(const velta::rtl::Variant& codigo);
};

extern TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto;
