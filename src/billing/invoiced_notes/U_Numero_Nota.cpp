#include "billing/invoiced_notes/U_Numero_Nota.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Numero_Nota* F_Numero_Nota = nullptr;

TF_Numero_Nota::TF_Numero_Nota(Component* AOwner) : Form(AOwner, "F_Numero_Nota") {
    SetCaption("Formulário Inicial");
    SetBorderStyle(BorderStyle::bsDialog);
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 300, 130);
    Label1.SetParent(this);
    Label1.SetCaption("Número do formulário Inicial:");
    Label1.SetBounds(16, 20, 170, 16);
    Edit1.SetParent(this);
    Edit1.SetDecimals(0);
    Edit1.SetBounds(190, 16, 90, 21);
    b_ok.SetParent(this);
    b_ok.SetCaption("&OK");
    b_ok.SetBounds(60, 60, 80, 25);
    b_ok.SetDefault(true);
    b_ok.OnClick = Bind(this, &TF_Numero_Nota::b_okClick);
    b_cancela.SetParent(this);
    b_cancela.SetCaption("&Cancela");
    b_cancela.SetBounds(160, 60, 80, 25);
    b_cancela.SetCancel(true);
    b_cancela.OnClick = Bind(this, &TF_Numero_Nota::b_cancelaClick);
    OnShow = Bind(this, &TF_Numero_Nota::FormShow);
}

void TF_Numero_Nota::FormShow(Component* Sender) {
    (void)Sender;
    ok = false;
    if (F_Nota_Faturada != nullptr)
        Edit1.SetValue(F_Nota_Faturada->v_numero_aux);
}

void TF_Numero_Nota::b_okClick(Component* Sender) {
    (void)Sender;
    if (F_Nota_Faturada != nullptr)
        F_Nota_Faturada->v_aux = Edit1.Text();
    ok = true;
    SetModalResult(mrOk);
}

void TF_Numero_Nota::b_cancelaClick(Component* Sender) {
    (void)Sender;
    if (F_Nota_Faturada != nullptr)
        F_Nota_Faturada->v_aux = Edit1.Text();
    ok = false;
    SetModalResult(mrCancel);
}

VELTA_REGISTER_FORM(TF_Numero_Nota)
