#include "framework/forms/C_Global_Form5.h"

#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

void MontaSeparadorBarra(ToolBar& ToolBar1, Panel& Panel_Separator_1) {
    Panel_Separator_1.SetParent(&ToolBar1);
    Panel_Separator_1.SetBounds(0, 0, 1, ToolBar1.ButtonHeight());
    Panel_Separator_1.SetColor(clWhite);
    Panel_Separator_1.SetBevelOuter(BevelCut::bvNone);
}

TF_Global_Form5::TF_Global_Form5(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetBorderStyle(BorderStyle::bsSingle);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaSeparadorBarra(ToolBar1, Panel_Separator_1);
}

VELTA_REGISTER_FORM(TF_Global_Form5)
