#include "edoc/utilities/U_eDocCancelamento.h"

#include "platform/ui/ComCtrls.h"

using namespace velta;
using namespace velta::ui;

TF_eDocCancelamento* F_eDocCancelamento = nullptr;

namespace {

// The dialog calls back once with the confirmed answers ("&OK") and again as
// it goes away (last, from the shared dialog's own clean-up, so the answers
// are read from the sender); only the first answer counts, so leaving after
// a confirmation does not turn it into a withdrawal.
TF_eDocNFeCancelamento::TProcedimento Entrega(ConsoleCancelamentoWeb& console) {
    return [&console, entregue = false](Component* Sender) mutable {
        auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(Sender);
        if (entregue || d == nullptr)
            return;
        entregue = true;
        console.dadosCancelamento(d->MemoJustificativaCancelamento.Text(), d->vMotivoCancelamento,
                                  d->vCancelar ? d->vReimprime : 0, d->vRecepcaoFisica,
                                  d->vPedidoDestino, d->vCancelar);
    };
}

}  // namespace

TF_eDocCancelamento::TF_eDocCancelamento(Component* AOwner, ConsoleCancelamentoWeb& console)
    : TF_eDocNFeCancelamento(AOwner, &console.Q_NFeSelecionada(), &console.Q_ParametrosVendas(),
                             console.TabSheetRomaneio().TabVisible(), Entrega(console),
                             "F_eDocCancelamento") {
    // No reason is chosen until the user picks one.
    rbDesistenciaVenda.SetChecked(false);
    rbNovoFaturamento.SetChecked(false);
}

TF_eDocCancelamento::~TF_eDocCancelamento() {
    if (F_eDocCancelamento == this)
        F_eDocCancelamento = nullptr;
}

void abrirCancelamentoWeb(Component* owner, ConsoleCancelamentoWeb& console,
                          const std::string& tipoNota, int imprime) {
    F_eDocCancelamento = Create<TF_eDocCancelamento>(owner, console);
    TF_eDocCancelamento* dialogo = F_eDocCancelamento;
    dialogo->imprime = imprime;
    dialogo->MemoJustificativaCancelamento.SetText("");
    dialogo->validaReimpressao(tipoNota);
    dialogo->ShowModal();
    Free(dialogo);
}
