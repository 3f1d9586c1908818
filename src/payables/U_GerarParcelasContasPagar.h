#pragma once

// TF_GerarParcelasContasPagar, "Gerar Parcelas Contas Pagar": creates further
// instalments of the title open in the payable-title detail.

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    VELTA_UI_CLASS("TF_GerarParcelasContasPagar")
public:
    explicit TF_GerarParcelasContasPagar(velta::ui::Component* AOwner);
    ~TF_GerarParcelasContasPagar() override;

    velta::ui::ToolButton B_OK{this, "B_OK"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit1{this, "Edit1"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::RadioGroup AdrockRadioGroup1{this, "AdrockRadioGroup1"};
    velta::ui::KitDateEdit cxDateEdit1{this, "cxDateEdit1"};
    velta::ui::KitCurrencyEdit edtDiaFixo{this, "edtDiaFixo"};
    velta::ui::Edit Edit2{this, "Edit2"};
    velta::ui::RadioGroup cxRadioGroup1{this, "cxRadioGroup1"};
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::Edit EditEmpresaLocal{this, "EditEmpresaLocal"};
    velta::ui::SpeedButton B_Local{this, "B_Local"};
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::KitDateEdit cxDateEdit2{this, "cxDateEdit2"};

    // The instalment being created and the key of the last one created (0
    // when shown and after a stop).
    std::string v_numero_titulo;
    double v_new_sequencial = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void Edit1Exit(velta::ui::Component* Sender);
    void AdrockRadioGroup1Click(velta::ui::Component* Sender);
    void cxRadioGroup1Click(velta::ui::Component* Sender);
    void B_LocalClick(velta::ui::Component* Sender);
    void EditEmpresaLocalExit(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender);
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
