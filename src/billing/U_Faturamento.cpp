#include "billing/U_Faturamento.h"

#include "platform/ui/FormRegistry.h"

TF_Faturamento* F_Faturamento = nullptr;

TF_Faturamento::TF_Faturamento(velta::ui::Component* AOwner)
    : TF_Single_Form(AOwner, "F_Faturamento") {
    SetCaption("Faturamento de Saída");
    SetWindowState(velta::ui::WindowState::wsMaximized);
}

VELTA_REGISTER_FORM(TF_Faturamento)
