/*
 * Asks which receipts to print, the delivery receipt, the list of stubs or both, and whether to
 * print or preview them. The buttons meet in confirma, which accepts the dialog only with at least
 * one box ticked. The caller reads the boxes and vVisualiza after an mrOk result.
 */
#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_eDoc_Impressao_Comprovantes* F_eDoc_Impressao_Comprovantes = nullptr;

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(Component* AOwner)
    : TF_Print_Form5(AOwner, "F_eDoc_Impressao_Comprovantes") {
    SetCaption("Impressão Comprovantes");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 320, 150);
    B_Imprime.SetCaption("Im&prime");
    chkComprovanteEntrega.SetParent(this);
    chkComprovanteEntrega.SetCaption("Comprovante de Entrega");
    chkComprovanteEntrega.SetBounds(16, 52, 280, 17);
    chkComprovanteEntrega.SetChecked(true);
    chkRelacaoCanhotos.SetParent(this);
    chkRelacaoCanhotos.SetCaption("Relação de Canhotos");
    chkRelacaoCanhotos.SetBounds(16, 76, 280, 17);
    chkRelacaoCanhotos.SetChecked(true);
}

TF_eDoc_Impressao_Comprovantes::~TF_eDoc_Impressao_Comprovantes() {
    // Clears the global pointer only when it refers to this form, so destroying another instance
    // leaves it valid.
    if (F_eDoc_Impressao_Comprovantes == this)
        F_eDoc_Impressao_Comprovantes = nullptr;
}

void TF_eDoc_Impressao_Comprovantes::FormShow(Component* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Each showing starts as a print, not with the choice of the previous one.
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::confirma(bool visualiza) {
    if (!chkComprovanteEntrega.Checked() && !chkRelacaoCanhotos.Checked()) {
        MessageDlg("Não foi selecionado uma opção para impressão!", MsgDlgType::mtWarning, mbOK);
        // Abort leaves before the modal result is set, so the dialog stays open for another
        // choice.
        rtl::Abort();
    }
    vVisualiza = visualiza;
    SetModalResult(mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(Component* /*Sender*/) {
    confirma(false);
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(Component* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    confirma(true);
}

void TF_eDoc_Impressao_Comprovantes::B_SairClick(Component* /*Sender*/) {
    SetModalResult(mrCancel);
}

VELTA_REGISTER_FORM(TF_eDoc_Impressao_Comprovantes)
