/*
 * Asks for the reason of a load's cancellation and closes with mrOk only once the text is long
 * enough. The opener reads the accepted text through Motivo.
 */
#include "logistics/multicte/U_MultiCTeMotivoCancelamento.h"

#include <vector>

#include "framework/search/C_Filter.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Motivo Cancelamento Carga MultiCTe");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 460, 260);
    MontaBotaoBarra(ToolBar1, B_Confirmar, "&Confirmar", "Confirmar o cancelamento");
    B_Confirmar.OnClick = Bind(this, &TF_MultiCTeMotivoCancelamento::B_ConfirmarClick);
    lblMotivo.SetParent(this);
    lblMotivo.SetCaption("Motivo Cancelamento");
    lblMotivo.SetBounds(8, 50, 200, 16);
    edtMotivo.SetParent(this);
    edtMotivo.SetBounds(8, 70, 436, 150);
}

// Joins the lines with CR LF between them and none at the end.
std::string TF_MultiCTeMotivoCancelamento::Motivo() const {
    std::string texto;
    const std::vector<std::string> linhas = edtMotivo.Lines();
    for (std::size_t i = 0; i < linhas.size(); ++i)
        texto += (i == 0 ? "" : "\r\n") + linhas[i];
    return texto;
}

void TF_MultiCTeMotivoCancelamento::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Each showing starts blank, so an earlier reason is not offered again.
    edtMotivo.SetLines({});
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(Component* Sender) {
    (void)Sender;
    // Line breaks and spaces count too: two lines of 9 characters give 9 + 2 + 9 = 20 and pass. A
    // shorter text leaves the dialog open for correction.
    if (velta::rtl::Utf8Length(Motivo()) < 20) {
        MessageDlg("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.",
                   MsgDlgType::mtError, mbOK);
        return;
    }
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_MultiCTeMotivoCancelamento)
