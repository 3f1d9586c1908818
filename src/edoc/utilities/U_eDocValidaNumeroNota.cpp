/*
 * Asks for a form number and lets the dialog end with OK only if it equals v_numero_nota, which
 * the caller sets beforehand. Both refusals show an error and return before the inherited handler,
 * the one step that accepts.
 */
#include "edoc/utilities/U_eDocValidaNumeroNota.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota = nullptr;

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(Component* AOwner)
    : TFilter5(AOwner, "F_eDocValidaNumeroNota") {
    SetCaption("Formulário de Confirmação");
    SetBounds(0, 0, 300, 140);
    SetPosition(Position::poScreenCenter);
    GroupBox1.SetParent(this);
    GroupBox1.SetCaption("Informe o Número da Nota");
    GroupBox1.SetBounds(8, 40, 276, 60);
    Label1.SetParent(&GroupBox1);
    Label1.SetCaption("Número");
    Label1.SetBounds(12, 24, 50, 17);
    Edit1.SetParent(&GroupBox1);
    Edit1.SetBounds(70, 20, 190, 23);
    Edit1.SetTabOrder(0);
}

TF_eDocValidaNumeroNota::~TF_eDocValidaNumeroNota() {
    if (F_eDocValidaNumeroNota == this)
        F_eDocValidaNumeroNota = nullptr;
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(Component* Sender) {
    // Trimmed first, so a text of blanks counts as empty.
    const std::string texto = rtl::Trim(Edit1.Text());
    if (texto.empty()) {
        MessageDlg("É necessário informar o número da Nota!", MsgDlgType::mtError, mbOK);
        Edit1.SetFocus();
        return;
    }
    // Compared as numbers, not text: with 123 expected, "00123" is accepted too.
    if (rtl::StrToFloat(texto) != v_numero_nota) {
        MessageDlg("O Número de Documento informado (" + Edit1.Text() +
                       ") não corresponde com a Sequencia correta de Numeração das Notas (" +
                       rtl::FloatToStr(v_numero_nota) + "). Por favor, verifique!",
                   MsgDlgType::mtError, mbOK);
        return;
    }
    // Reached only on a match; the base class then does the closing.
    TFilter5::SpeedButton2Click(Sender);
}

VELTA_REGISTER_FORM(TF_eDocValidaNumeroNota)
