// The web-API console's cargo-insurance endorsement of CT-e: "Averbar
// Seguro" of the trip and standalone CT-e pages and the step after a CT-e
// send, resolve or cancellation, through the run both consoles share
// (edoc/common/AverbacaoConsoles); the user's marks restored after it.

#include "edoc/common/AverbacaoConsoles.h"
#include "edoc/web/U_eDoc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Hands the shared endorsement run two queries and two callbacks, for logging and for restoring
// the marks. The callbacks capture this, so the bundle must not outlive the form. A button click
// picks the list with selecionarCTe and goes straight to averbarSeguroCTe, while the send and
// resolve steps arrive through gerenciaAverbacaoCTe. Both paths end in ProcessarAverbacaoCTe, with
// a status refresh before it only when the caller asks for one.
ConsultasAverbacao TF_eDoc::consultasAverbacao() {
    return {Q_CtePendenteAverbacaoSeguro, Q_CTeSelecionado,
            [this](const std::string& texto, int cor) { exibirLog(texto, cor); },
            [this](db::Query& q) { remarcarCTeSelecionados(q); }};
}

void TF_eDoc::MontaAverbacao() {
    for (Button* b : {&btnAverbarSeguro, &btnAverbarSeguroManual}) {
        b->SetCaption("Averbar Seguro");
        b->OnClick = Bind(this, &TF_eDoc::btnAverbarSeguroClick);
    }
    btnAverbarSeguro.SetParent(&pnlViagem);
    btnAverbarSeguro.SetBounds(270, 4, 110, 25);
    btnAverbarSeguroManual.SetParent(&TabSheetCTe);
    btnAverbarSeguroManual.SetAlign(Align::alBottom);
    btnAverbarSeguroManual.SetHeight(25);
    Q_CtePendenteAverbacaoSeguro.SQL().SetText(SqlCtePendenteAverbacaoSeguro());
}

void TF_eDoc::btnAverbarSeguroClick(Component* /*Sender*/) {
    // This check sits before the try and before the log is cleared, so a refused click leaves the
    // previous log text in place.
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
            "Controle.",
            MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
    try {
        RichProgresso.Clear();
        exibirLog("Iniciando processo de Averbação Seguro CTe...", 0);
        averbarSeguroCTe(*selecionarCTe(), false);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // Already in the log.
    }
}

void TF_eDoc::averbarSeguroCTe(db::Query& lista, bool consultarStatus) {
    try {
        // A failed status refresh is logged in its own try and the endorsement still runs; only an
        // EAbort stops it.
        if (consultarStatus && lista.Active() && !lista.IsEmpty())
            atualizarStatusCTe();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), 255);
    }
    ConsultasAverbacao c = consultasAverbacao();
    ProcessarAverbacaoCTe(c, lista);
}

db::Query* TF_eDoc::selecionarCTeAverbacaoPendente() {
    ConsultasAverbacao c = consultasAverbacao();
    return SelecionarCTeAverbacaoPendente(c);
}

void TF_eDoc::gerenciaAverbacaoCTe(db::Query& query, bool aposCancelamento) {
    // The flag becomes consultarStatus. The send and the resolve pass false, having already
    // refreshed the status themselves.
    averbarSeguroCTe(query, aposCancelamento);
}
