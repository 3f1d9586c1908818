#include "framework/forms/C_Global_Form7.h"

#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TCF_Global_Form7::TCF_Global_Form7(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetBorderStyle(BorderStyle::bsSingle);
    SetKeyPreview(true);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaSeparadorBarra(ToolBar1, Panel_Separator_1);
    Template_Separator1.SetParent(&ToolBar1);
    Template_Separator1.SetStyle(ToolButtonStyle::tbsSeparator);
    Template_Separator1.SetBounds(1, 0, 8, ToolBar1.ButtonHeight());
    OnKeyPress = Bind(this, &TCF_Global_Form7::FormKeyPress);
}

void TCF_Global_Form7::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterFormulario(*this, Key, false);
}

VELTA_REGISTER_FORM(TCF_Global_Form7)
