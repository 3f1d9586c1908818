#pragma once

// TF_GerarParcelasContasReceber, "Gerar Parcelas Contas Receber": creates
// further instalments of a receivable title, each a copy of it.

#include <functional>

#include "framework/forms/C_Form.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    VELTA_UI_CLASS("TF_GerarParcelasContasReceber")
public:
    explicit TF_GerarParcelasContasReceber(velta::ui::Component* AOwner);
    ~TF_GerarParcelasContasReceber() override;

    velta::ui::ToolButton B_OK{this, "B_OK"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit1{this, "Edit1"};
    velta::ui::RadioGroup rgModo{this, "rgModo"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Edit Edit2{this, "Edit2"};
    velta::ui::Label lblVencimento{this, "lblVencimento"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label lblValor{this, "lblValor"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label lblValorTotal{this, "lblValorTotal"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Label lblValorContrato{this, "lblValorContrato"};

    // Set by the opener before showing: the title, its due date and value,
    // the contract mode with the contract's value, and what saves the
    // opener's pending changes first.
    double v_sequencial_titulo = 0;
    double v_vencimento = 0;
    velta::rtl::Currency v_valor;
    bool v_contrato = false;
    velta::rtl::Currency v_valor_contrato;
    std::function<void()> GravaPendente;
    // Key of the last instalment created; 0 when shown and after a stop.
    double v_new_sequencial = 0;

    // Fills the labels from the fields above and sets the mode.
    void Prepara();
    void FormShow(velta::ui::Component* Sender) override;
    void Edit1Exit(velta::ui::Component* Sender);
    void rgModoClick(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender);

private:
    bool ConfereContrato(int quantidade);
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
