/*
 * Shows a borderless question whose two text lines start out blank for the opener to fill. Both
 * button handlers set the flag together with the modal result, so the opener can read either one.
 * The form previews keys, which lets it see Enter before the focused control does.
 */
#include "billing/console/U_Faturamento_Mensagem.h"

#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Faturamento_Mensagem* F_Faturamento_Mensagem = nullptr;

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(Component* AOwner)
    : Form(AOwner, "F_Faturamento_Mensagem") {
    SetBorderStyle(BorderStyle::bsNone);
    SetBorderIcons(0);
    SetPosition(Position::poScreenCenter);
    SetKeyPreview(true);
    SetBounds(0, 0, 520, 130);
    Label1.SetParent(this);
    Label1.SetBounds(16, 16, 488, 18);
    Label2.SetParent(this);
    Label2.SetBounds(16, 40, 488, 18);
    BitBtn3.SetParent(this);
    BitBtn3.SetCaption("&Sim");
    BitBtn3.SetBounds(160, 80, 90, 28);
    BitBtn3.OnClick = Bind(this, &TF_Faturamento_Mensagem::BitBtn3Click);
    BitBtn2.SetParent(this);
    BitBtn2.SetCaption("&Não");
    BitBtn2.SetBounds(320, 80, 90, 28);
    BitBtn2.OnClick = Bind(this, &TF_Faturamento_Mensagem::BitBtn2Click);
    OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { FormKeyDown(s, k, sh); };
}

void TF_Faturamento_Mensagem::BitBtn3Click(Component* Sender) {
    (void)Sender;
    confirma = true;
    SetModalResult(mrYes);
}

void TF_Faturamento_Mensagem::BitBtn2Click(Component* Sender) {
    (void)Sender;
    confirma = false;
    SetModalResult(mrNo);
}

void TF_Faturamento_Mensagem::FormKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    // With "&Sim" visible, Enter is left to the focused control. Hidden, the window is a plain
    // notice and Enter closes it as a no.
    if (Key == VK_RETURN && !BitBtn3.Visible()) {
        Key = 0;
        BitBtn2Click(this);
    }
}

VELTA_REGISTER_FORM(TF_Faturamento_Mensagem)
