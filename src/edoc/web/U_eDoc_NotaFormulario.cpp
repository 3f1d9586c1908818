// Printed-invoice mode of the web-API console (companies whose sales
// parameters do not use NF-e): "Imprime" of the print panel prints each
// selected invoice on its category's stored layout after the number
// confirmation and marks it printed (the flow shared with the kit console);
// "Integral" and "Formulário" cancel printed invoices through the cancel
// dialog, the second with the form's reprint.

#include "edoc/common/NotaFormularioConsoles.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc::MontaNotaFormulario() {
    PreparaConsultasNotaFormulario({Q_NotaFiscal, Q_ItemNota, ppQ_Reports});
    btnImprimeNota.OnClick = Bind(this, &TF_eDoc::btnImprimeNotaClick);
    BtnCancelaIntegral.OnClick = Bind(this, &TF_eDoc::BtnCancelaIntegralClick);
    BtnCancelaFormulario.OnClick = Bind(this, &TF_eDoc::BtnCancelaFormularioClick);
}

void TF_eDoc::btnImprimeNotaClick(Component* /*Sender*/) {
    imprimirNotasFormulario(*selecionarNFe());
}

void TF_eDoc::imprimirNotasFormulario(db::Query& lista) {
    std::string impressora;
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty())
        impressora = rtl::Trim(Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString());
    ImprimirNotasFormulario(this, lista, {Q_NotaFiscal, Q_ItemNota, ppQ_Reports}, impressora,
                            [this, &lista] { remarcarSelecionados(lista); });
}

void TF_eDoc::BtnCancelaIntegralClick(Component* /*Sender*/) {
    cancelarImpressao(0);
}

void TF_eDoc::BtnCancelaFormularioClick(Component* /*Sender*/) {
    cancelarImpressao(1);
}

void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    BtnCancelaIntegral.SetEnabled(habilitar);
    btnDocumentosPy.SetEnabled(habilitar || habilitarCasoException);
    btnComprovantePy.SetEnabled(habilitar || habilitarCasoException);
    BtnCancelaFormulario.SetEnabled(habilitar && PageControl1.ActivePage() == &TabSheetRomaneio);
}

void TF_eDoc::cancelarImpressao(int pImprime) {
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() {
            f.reimpressaoCancelamento = 0;
            f.habilitaControlesImpressao(true, false);
        }
    } reabilita{*this};
    db::Query& selecao = *selecionarNFe();
    if (!verificaSelecaoCancelamento(selecao))
        return;
    if (MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    try {
        reimpressaoCancelamento = pImprime;
        dadosCancelamentoNFe = DadosCancelamentoNFe{};
        habilitaControlesImpressao(false, false);
        gerenciaCancelamento(selecao);
        if (dadosCancelamentoNFe.confirmado && TabSheetNFe.TabVisible()) {
            GroupCancelamento.SetHeight(50);
            GroupCancelamento.SetVisible(true);
        }
    } catch (const rtl::EAbort&) {
        remarcarSelecionados(selecao);
    } catch (const std::exception& e) {
        remarcarSelecionados(selecao);
        exibirLog("", 255);
        exibirLog(e.what(), 255);
    }
}
