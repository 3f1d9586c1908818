// Printed-invoice mode of the console (companies whose sales parameters do
// not use NF-e): the checks before printing, the paper form, the printed
// mark ('D' typing -> 'A' printed) and the cancellation of printed invoices.

#include "edoc/common/CancelamentoNFe.h"
#include "edoc/common/NotaFormularioConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/documents/U_LayoutNotaFiscal.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::montarNotaImpressa() {
    btnImprimeNota.OnClick = Bind(this, &TF_eDoc_Nativo::btnImprimeNotaClick);
    BtnCancelaIntegral.OnClick = Bind(this, &TF_eDoc_Nativo::BtnCancelaIntegralClick);
    BtnCancelaFormulario.OnClick = Bind(this, &TF_eDoc_Nativo::BtnCancelaFormularioClick);
    PreparaConsultaLayoutNota(ppQ_Reports);
}

bool TF_eDoc_Nativo::validarSelecaoImpressao() {
    return ValidarSelecaoImpressao(*selecionarNFe());
}

void TF_eDoc_Nativo::AtribuiPropriedadesImpressora() {
    AtribuirFormularioImpressora(this);
}

void TF_eDoc_Nativo::marcarNotaImpressa(double id_nota) {
    MarcarNotaImpressa(id_nota);
}

void TF_eDoc_Nativo::BtnCancelaIntegralClick(Component* /*Sender*/) {
    cancelarImpressao(false);
}

void TF_eDoc_Nativo::BtnCancelaFormularioClick(Component* /*Sender*/) {
    cancelarImpressao(true);
}

void TF_eDoc_Nativo::habilitaControlesImpressao(bool habilitar, bool extras) {
    BtnCancelaIntegral.SetEnabled(habilitar);
    btnDocumentosPy.SetEnabled(habilitar);
    btnComprovantePy.SetEnabled(habilitar);
    BtnCancelaFormulario.SetEnabled(habilitar && PageControl1.ActivePage() == &TabSheetRomaneio);
    if (extras) {
        btnDocumentosPy.SetEnabled(true);
        btnComprovantePy.SetEnabled(true);
    }
}

void TF_eDoc_Nativo::cancelarImpressao(bool reimprime) {
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitaControlesImpressao(true, false); }
    } reabilita{*this};
    auto liberaDialogo = [] {
        if (F_eDocNFeCancelamento != nullptr)
            Free(F_eDocNFeCancelamento);
        F_eDocNFeCancelamento = nullptr;
    };
    try {
        db::Query& selecao = *selecionarNFe();
        if (!verificaSelecaoCancelamento(selecao))
            return;
        if (MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", MsgDlgType::mtConfirmation,
                       mbYesNo) != mrYes)
            return;
        F_eDocNFeCancelamento = Create<TF_eDocNFeCancelamento>(
            nullptr, &Q_NFeSelecionada, &Q_ParametrosVendas, TabSheetRomaneio.TabVisible(),
            [this](Component* s) { InformacoesDoCancelamento(s); });
        F_eDocNFeCancelamento->imprime = reimprime ? 1 : 0;
        JustificativaCancelamento.clear();
        CancelarConfirmado = false;
        habilitaControlesImpressao(false, false);
        gerenciaCancelamento(*selecionarNFe());
        const bool confirmado = CancelarConfirmado;
        liberaDialogo();
        if (confirmado && TabSheetNFe.TabVisible()) {
            GroupCancelamento.SetHeight(50);
            GroupCancelamento.SetVisible(true);
        }
    } catch (const rtl::EAbort&) {
        liberaDialogo();
        remarcarNotas(*selecionarNFe());
    } catch (const std::exception& e) {
        liberaDialogo();
        remarcarNotas(*selecionarNFe());
        exibirLog("", kCorLogErro);
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::cancelarNotaImpressa(double id_nota) {
    Q_cancelamento.Close();
    Q_cancelamento.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota);
    Q_cancelamento.Open();
    CancelarNotaSemEdoc(
        Q_cancelamento.IsEmpty() ? std::string()
                                 : Q_cancelamento.FieldByName("SITUACAO").AsString(),
        CancelarConfirmado, [&] {
            cancelarNFeBanco(static_cast<int>(id_nota),
                             Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        });
}
