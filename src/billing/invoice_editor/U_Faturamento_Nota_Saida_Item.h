#pragma once

// TF_Faturamento_Nota_Saida_Item ("Detalhes Item"): one item of a manually
// edited invoice, on the item list of the invoice editor, with the item's
// batch weighings ("Pesagens"), which are written as soon as they are
// posted. The weighings of an item must add up to its quantity (a count of
// weighings for a unit item, their weight for a weight item).

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Faturamento_Nota_Saida_Item")
public:
    explicit TF_Faturamento_Nota_Saida_Item(velta::ui::Component* AOwner);
    ~TF_Faturamento_Nota_Saida_Item() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit_Produto{this, "DBEdit_Produto"};
    velta::ui::SpeedButton b_produto{this, "b_produto"};
    velta::ui::DBEdit DBEdit_Descricao{this, "DBEdit_Descricao"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit_Quantidade{this, "DBEdit_Quantidade"};
    velta::ui::DBRadioGroup DBRadioGroup1{this, "DBRadioGroup1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit_Peso{this, "DBEdit_Peso"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit_ValorUnitario{this, "DBEdit_ValorUnitario"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit_Desconto{this, "DBEdit_Desconto"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBText DBText_Pauta{this, "DBText_Pauta"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBText DBText_Total{this, "DBText_Total"};
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Panel Panel_Pesagens{this, "Panel_Pesagens"};
    velta::ui::Button B_AdicionaPesagem{this, "B_AdicionaPesagem"};
    velta::ui::Button B_ModificaPesagem{this, "B_ModificaPesagem"};
    velta::ui::Button B_ExcluiPesagem{this, "B_ExcluiPesagem"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    velta::db::Query Q_Item_Lote{"Q_Item_Lote"};
    velta::db::UpdateSQL Upd_Item_Lote{"Upd_Item_Lote"};
    velta::db::DataSource DS_Item_Lote{&Q_Item_Lote, "DS_Item_Lote"};

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void b_produtoClick(velta::ui::Component* Sender);
    void ProdutoExit(velta::ui::Component* Sender);
    // The item's total: weight (FRIG weight items) or quantity times the
    // unit price less the discount, to cents with halves to even.
    void Valor_Total();
    void B_AdicionaPesagemClick(velta::ui::Component* Sender);
    void B_ModificaPesagemClick(velta::ui::Component* Sender);
    void B_ExcluiPesagemClick(velta::ui::Component* Sender);
    // The weighings against the item's quantity: false (after the message,
    // the item back in edit) when they differ.
    bool Verifica_Pesagens();

private:
    TF_Faturamento_Nota_Saida* Editor() const;
    velta::db::Query* Item() const;
    // A weighing still being edited is posted.
    void PostaPesagem();
    // The invoice's net weight moves by `diferenca`.
    void AjustaPesoNota(double diferenca);
    // The cached weighing change written at once (own transaction when none
    // is open); a failure drops it and raises.
    void GravaPesagem();
    TF_Faturamento_Nota_Saida* editor_ = nullptr;
    double pesoAnterior_ = 0;
};

extern TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item;
