#pragma once

// TF_Frete_CTRC_Nota ("Frete CTRC - Notas Fiscais Transportadas"): one
// invoice a freight bill carries. Every note of a bill is of one species.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

class TF_Fretes_CTRC_Detalhe;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Frete_CTRC_Nota")
public:
    explicit TF_Frete_CTRC_Nota(velta::ui::Component* AOwner);

    velta::ui::DBRadioGroup rg_Especie{this, "rg_Especie"};
    velta::ui::Panel pn_1A{this, "pn_1A"};
    velta::ui::Panel pn_NFe{this, "pn_NFe"};
    velta::ui::DBCheckBox cb_Propria{this, "cb_Propria"};
    velta::ui::DBEdit DBEdit_Documento{this, "DBEdit_Documento"};
    velta::ui::DBEdit DBEdit_Serie{this, "DBEdit_Serie"};
    velta::ui::DBEdit DBEdit_Chave{this, "DBEdit_Chave"};
    velta::ui::DBEdit DBEdit_TotalNF{this, "DBEdit_TotalNF"};
    // The other values of a model 1A note.
    velta::ui::DBDateEdit DBDateEdit_Emissao{this, "DBDateEdit_Emissao"};
    velta::ui::DBEdit DBEdit_Cfop{this, "DBEdit_Cfop"};
    velta::ui::DBEdit DBEdit_Documento1A{this, "DBEdit_Documento1A"};
    velta::ui::DBEdit DBEdit_BaseIcms{this, "DBEdit_BaseIcms"};
    velta::ui::DBEdit DBEdit_Icms{this, "DBEdit_Icms"};
    velta::ui::DBEdit DBEdit_BaseIcmsSt{this, "DBEdit_BaseIcmsSt"};
    velta::ui::DBEdit DBEdit_IcmsSt{this, "DBEdit_IcmsSt"};
    velta::ui::DBEdit DBEdit_TotalProdutos{this, "DBEdit_TotalProdutos"};

    TF_Fretes_CTRC_Detalhe* detalhe = nullptr;

    // The panels of the species (and, for an NF-e, of own or others' notes).
    void Disposicao();
    // The checks before a note is stored (the species of the bill's notes).
    void AntesDeGravar(velta::db::Dataset& nota);
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
};
