#include "billing/U_Faturamento.h"

TF_Faturamento* F_Faturamento = nullptr;

TF_Faturamento::TF_Faturamento(velta::ui::Component* AOwner)
    : TF_Single_Form(AOwner, "F_Faturamento") {
    SetCaption("Faturamento de Saída");
    SetWindowState(velta::ui::WindowState::wsMaximized);
}
