#pragma once

// TF_Nota_Entrada_Detalhe_Tributacao_Novo ("Nota Entrada Tributação
// Detalhe "): a tax line typed by hand on the header's Q_Grid_Tributacao:
// an ICMS or IPI line of exempt ("Isentas") or other ("Outras") amounts with
// its base, corresponding ICMS rate and observations.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Tributacao_Novo")
public:
    explicit TF_Nota_Entrada_Detalhe_Tributacao_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Tributacao_Novo() override;

    velta::ui::Panel PnlTributacao{this, "PnlTributacao"};
    velta::ui::DBRadioGroup rtipoimposto{this, "rtipoimposto"};  // CODIGO_TIPO_IMPOSTO
    velta::ui::DBRadioGroup cx{this, "cx"};                      // CODIGO_TIPO_TRIBUTACAO
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // BASE_CALCULO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // ALIQUOTA
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // IMPOSTO_CREDITADO
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // ALIQUOTA_ICMS_CORRESP
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};  // OBSERVACOES

    TF_Nota_Entrada_Detalhe_Novo* cabecalho = nullptr;

    void FormShow(velta::ui::Component* Sender) override;
    // Editable only for a new line, or a typed one, of an invoice that is
    // no freight document.
    void HabilitaDesabilita();
    void cxExit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void B_NovoClick(velta::ui::Component* Sender) override;

private:
    // Only "Isentas" and "Outras" can be chosen.
    bool soIsentasOutras_ = false;
};

extern TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo;
