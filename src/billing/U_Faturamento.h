#pragma once

// TF_Faturamento: the billing console that executa_faturamento opens, a
// dialog on the older single-form base, shown maximised.

#include "framework/C_Form.h"

class TF_Faturamento : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Faturamento")
public:
    explicit TF_Faturamento(velta::ui::Component* AOwner);
};

// The console created last.
extern TF_Faturamento* F_Faturamento;
