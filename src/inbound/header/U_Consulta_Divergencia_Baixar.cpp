/*
 * Asks for a justification in a modal dialog and hands the text back to the caller. Justificativa
 * creates the form, shows it and reads Memo1 once the OK handler has set mrOk.
 */
#include "inbound/header/U_Consulta_Divergencia_Baixar.h"

#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Consulta_Divergencia_Baixar* F_Consulta_Divergencia_Baixar = nullptr;

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(Component* AOwner)
    : TFilter(AOwner, "F_Consulta_Divergencia_Baixar") {
    SetCaption("Informe uma Justificativa...");
    SetWidth(420);
    SetPosition(Position::poScreenCenter);
    Memo1.SetParent(this);
    Memo1.SetMaxLength(250);
    Memo1.SetHeight(90);
    Memo1.SetTabOrder(0);
    // The menu item exists for its shortcut: Esc runs the same handler as Cancel.
    Cancela1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    Cancela1.OnClick = Bind(this, &TF_Consulta_Divergencia_Baixar::B_CancelaClick);
}

TF_Consulta_Divergencia_Baixar::~TF_Consulta_Divergencia_Baixar() {
    if (F_Consulta_Divergencia_Baixar == this)
        F_Consulta_Divergencia_Baixar = nullptr;
}

void TF_Consulta_Divergencia_Baixar::B_OKClick(Component*) {
    // Trim serves the test alone; the text is returned as typed, outer spaces included.
    if (rtl::Trim(Memo1.Text()).empty()) {
        MessageDlg("Justificativa inválida !", MsgDlgType::mtError, mbOK);
        if (Memo1.CanFocus())
            Memo1.SetFocus();
        return;
    }
    SetModalResult(mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(Component*) {
    SetModalResult(mrCancel);
}

bool TF_Consulta_Divergencia_Baixar::Justificativa(Component* owner, std::string& texto) {
    // Owned frees the form on return, so the text is copied out before that. On Cancel `texto`
    // keeps its former value.
    Owned<TF_Consulta_Divergencia_Baixar> dialogo(Create<TF_Consulta_Divergencia_Baixar>(owner));
    F_Consulta_Divergencia_Baixar = dialogo.get();
    const bool ok = dialogo->ShowModal() == mrOk;
    if (ok)
        texto = dialogo->Memo1.Text();
    return ok;
}

VELTA_REGISTER_FORM(TF_Consulta_Divergencia_Baixar)
