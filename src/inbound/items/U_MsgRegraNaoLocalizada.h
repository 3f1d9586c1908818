/*
 * Declares a modal message form whose controls are public members and whose data comes from two
 * dataset pointers set by the caller. The caller creates the form, assigns Nota and Item, then
 * calls ChamaTela with one flag per tax.
 */
#pragma once

// TF_MsgRegraNaoLocalizada ("ATENÇÃO"): the entry tax rules missing for an
// item, with what the lookup was given for each missing tax.

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
// A forward declaration is enough here because the class holds pointers only; the source file
// includes the full type to read fields.
class Dataset;
}

class TF_MsgRegraNaoLocalizada : public velta::ui::Form {
    VELTA_UI_CLASS("TF_MsgRegraNaoLocalizada")
public:
    explicit TF_MsgRegraNaoLocalizada(velta::ui::Component* AOwner);

    // Controls are built in declaration order with this form as owner, before the constructor body
    // runs, which is why that body can take their addresses.
    velta::ui::Label LabelMensagem{this, "LabelMensagem"};
    velta::ui::GroupBox GroupBoxItem{this, "GroupBoxItem"};
    velta::ui::Label LabelDataEntrada{this, "LabelDataEntrada"};
    velta::ui::Edit EdtDataEntrada{this, "EdtDataEntrada"};
    velta::ui::Label LabelCategoria{this, "LabelCategoria"};
    velta::ui::Edit EdtCategoria{this, "EdtCategoria"};
    velta::ui::Label LabelProduto{this, "LabelProduto"};
    velta::ui::Edit EdtProduto{this, "EdtProduto"};
    // The three tax groups are shown or hidden separately, so values they share, such as the NCM,
    // have a box in each group.
    velta::ui::GroupBox GroupBoxICMS{this, "GroupBoxICMS"};
    velta::ui::Label LabelUFOrigem{this, "LabelUFOrigem"};
    velta::ui::Edit EdtUFOrigem{this, "EdtUFOrigem"};
    velta::ui::Label LabelUFDestino{this, "LabelUFDestino"};
    velta::ui::Edit EdtUFDestino{this, "EdtUFDestino"};
    velta::ui::Label LabelNCMICMS{this, "LabelNCMICMS"};
    velta::ui::Edit EdtNCMICMS{this, "EdtNCMICMS"};
    velta::ui::Label LabelNatureza{this, "LabelNatureza"};
    velta::ui::Edit EdtNatureza{this, "EdtNatureza"};
    velta::ui::Label LabelEnquadramentoICMS{this, "LabelEnquadramentoICMS"};
    velta::ui::Edit EdtEnquadramentoICMS{this, "EdtEnquadramentoICMS"};
    velta::ui::GroupBox GroupBoxIPI{this, "GroupBoxIPI"};
    velta::ui::Label LabelFornecedorIPI{this, "LabelFornecedorIPI"};
    velta::ui::Edit EdtFornecedorIPI{this, "EdtFornecedorIPI"};
    velta::ui::Label LabelNCMIPI{this, "LabelNCMIPI"};
    velta::ui::Edit EdtNCMIPI{this, "EdtNCMIPI"};
    velta::ui::GroupBox GroupBoxPISCOFINS{this, "GroupBoxPISCOFINS"};
    velta::ui::Label LabelNCMPIS{this, "LabelNCMPIS"};
    velta::ui::Edit EdtNCMPIS{this, "EdtNCMPIS"};
    velta::ui::Label LabelFornecedorPIS{this, "LabelFornecedorPIS"};
    velta::ui::Edit EdtFornecedorPIS{this, "EdtFornecedorPIS"};
    velta::ui::Label LabelEnquadramentoPIS{this, "LabelEnquadramentoPIS"};
    velta::ui::Edit EdtEnquadramentoPIS{this, "EdtEnquadramentoPIS"};
    velta::ui::Button B_OK{this, "B_OK"};

    // The invoice and the item the missing rules were looked up for.
    velta::db::Dataset* Nota = nullptr;
    // Both pointers are borrowed: the form reads through them and does not delete them. They must
    // stay valid while ChamaTela fills the boxes.
    velta::db::Dataset* Item = nullptr;

    // Shows the groups of the missing rules modally.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);
};
