#include "billing/U_nota_faturada.h"
#include "platform/ui/FormRegistry.h"

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

TF_Nota_Faturada::TF_Nota_Faturada(velta::ui::Component* AOwner)
    : TF_Single_Form(AOwner, "F_Nota_Faturada") {
    SetCaption("Notas Faturadas");
}

VELTA_REGISTER_FORM(TF_Nota_Faturada)
