#include "framework/forms/C_Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Single_Form::TF_Single_Form(Component* AOwner, std::string name)
    : TF_Global_Form(AOwner, std::move(name)) {
    SetBorderStyle(BorderStyle::bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetKeyPreview(true);
    MontaBotaoSair(*this, ToolBar1, B_Sair, PopupMenu3, Sair1, "Cerra la pantalla", "&Salir");
    B_Sair.OnClick = Bind(this, &TF_Single_Form::B_SairClick);
    Sair1.OnClick = Bind(this, &TF_Single_Form::Sair1Click);
    OnCreate = Bind(this, &TF_Single_Form::FormCreate);
    OnShow = Bind(this, &TF_Single_Form::FormShow);
    OnDestroy = Bind(this, &TF_Single_Form::FormDestroy);
    OnKeyPress = Bind(this, &TF_Single_Form::FormKeyPress);
}

void TF_Single_Form::B_SairClick(Component* Sender) {
    // TF_Global_Form's handler closes the form; closing it a second time
    // would change nothing, so it is not repeated (a refusing OnCloseQuery
    // asks only once).
    TF_Global_Form::B_SairClick(Sender);
}

void TF_Single_Form::Sair1Click(Component* Sender) {
    (void)Sender;
    B_Sair.Click();
}

void TF_Single_Form::FormCreate(Component* Sender) {
    (void)Sender;
    App().ProcessMessages();
}

void TF_Single_Form::FormShow(Component* Sender) {
    (void)Sender;
}

void TF_Single_Form::FormDestroy(Component* Sender) {
    (void)Sender;
}

void TF_Single_Form::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterFormulario(*this, Key, false);
}

VELTA_REGISTER_FORM(TF_Single_Form)
