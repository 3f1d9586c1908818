#include "framework/forms/C_Form5.h"

#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Single_Form5::TF_Single_Form5(Component* AOwner, std::string name)
    : TF_Global_Form5(AOwner, std::move(name)) {
    SetBorderStyle(BorderStyle::bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetKeyPreview(true);
    MontaBotaoSair(*this, ToolBar1, B_Sair, PopupMenu3, Sair1, "Fechar a tela", "&Sair");
    B_Sair.OnClick = Bind(this, &TF_Single_Form5::B_SairClick);
    Sair1.OnClick = Bind(this, &TF_Single_Form5::Sair1Click);
    OnCreate = Bind(this, &TF_Single_Form5::FormCreate);
    OnShow = Bind(this, &TF_Single_Form5::FormShow);
    OnDestroy = Bind(this, &TF_Single_Form5::FormDestroy);
    OnKeyPress = Bind(this, &TF_Single_Form5::FormKeyPress);
}

void TF_Single_Form5::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_Single_Form5::Sair1Click(Component* Sender) {
    (void)Sender;
    B_Sair.Click();
}

void TF_Single_Form5::FormCreate(Component* Sender) {
    (void)Sender;
    App().ProcessMessages();
}

void TF_Single_Form5::FormShow(Component* Sender) {
    (void)Sender;
}

void TF_Single_Form5::FormDestroy(Component* Sender) {
    (void)Sender;
}

void TF_Single_Form5::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterFormulario(*this, Key, true);
}

VELTA_REGISTER_FORM(TF_Single_Form5)
