// The web-API console's "Cancela", "Exporta XML" and "Reenvia Email" on the
// CT-e, trip, MDF-e, NFS-e and invoice pages: the kind of the page shown,
// its selection check, the question, then its batch action with the buttons
// disabled and enabled again however it ends. The invoices' cancellation
// keeps its own facade.

#include <vector>

#include "edoc/kit/GeradorBoletos.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

constexpr int kCorErroFachada = 255;
constexpr int kCorSucessoFachada = 32768;

// Destructor-based guard: every way out of the scope that declares it, be it a refused check, a
// "No", a closed folder dialog or an exception, calls habilitarBotoes(true, false). The facades
// declare it before their checks, so a new early return needs no cleanup of its own. It holds a
// reference and must not outlive the form.
struct ReabilitaFachada {
    TF_eDoc& f;
    ~ReabilitaFachada() { f.habilitarBotoes(true, false); }
};

// Only mrYes counts as consent; any other result of the dialog is taken as a refusal.
bool Confirma(const char* pergunta) {
    return MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

}  // namespace

// ---- the shared batch loops --------------------------------------------------------------

void TF_eDoc::executarSelecionados(db::Query& selecao, const char* colunaId,
                                   void (TF_eDoc::*atualizarStatus)(),
                                   void (TF_eDoc::*acao)(double),
                                   void (TF_eDoc::*remarcar)(db::Query&)) {
    (this->*atualizarStatus)();
    // The ids are read first: an action reopens lists and may move the
    // selection's cursor.
    std::vector<double> ids;
    // Walks the whole selection from its first row, wherever the cursor stood, and leaves it at
    // the end. An empty selection gives no ids, so the status refresh and the re-marking still run
    // around an empty loop.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        ids.push_back(selecao.FieldByName(colunaId).AsFloat());
    // No handler here: with ids 10, 11 and 12, an exception on 11 leaves 12 untried and skips the
    // re-marking below. A caller that wants the rows marked again after a failure has to do it in
    // its own handler.
    for (double id : ids)
        (this->*acao)(id);
    (this->*remarcar)(selecao);
}

// Asks for the cancellation data once for the whole batch, then hands the rest to
// executarSelecionados.
void TF_eDoc::cancelarSelecionados(db::Query& selecao, const char* colunaId,
                                   void (TF_eDoc::*atualizarStatus)(),
                                   void (TF_eDoc::*cancelar)(double),
                                   void (TF_eDoc::*remarcar)(db::Query&)) {
    // The data lives in a member, so it is reset first; otherwise the answers of an earlier batch,
    // its confirmado included, would still be there when the dialog opens.
    dadosCancelamentoNFe = DadosCancelamentoNFe{};
    abrirDialogoCancelamento("0");
    // Leaving here comes before the status refresh, so an unconfirmed dialog touches neither the
    // documents nor their marks.
    if (!dadosCancelamentoNFe.confirmado)
        return;
    executarSelecionados(selecao, colunaId, atualizarStatus, cancelar, remarcar);
}

// ---- cancellation -------------------------------------------------------------------------

void TF_eDoc::cancelarFacade() {
    ReabilitaFachada reabilita{*this};
    // Read once, so the check, the question and the batch all speak of the same kind of document.
    const bool mdfe = documentoMDFeAtivo();
    // The check runs outside the error handler: a refusal shows its warning
    // only.
    if (mdfe)
        verificaSelecaoCancelamentoMDFe(*selecionarMDFe());
    else
        verificaSelecaoCancelamentoCTe(*selecionarCTe());
    if (!Confirma(mdfe ? "Deseja realmente Cancelar esta(s) MDFe(s)?"
                       : "Deseja realmente Cancelar esta(s) CTe(s)?"))
        return;
    abrirParametros(empresaAtual());
    RichProgresso.Clear();
    // Disabled only after the check and the question have passed; the guard declared at the top
    // enables them again.
    habilitarBotoes(false, false);
    if (mdfe) {
        try {
            cancelarMDFeSelecionados(*selecionarMDFe());
        } catch (const rtl::EAbort&) {
            // An abort is a silent stop: the rows are marked again but nothing goes to the log.
            remarcarMDFeSelecionados(*selecionarMDFe());
        } catch (const std::exception& e) {
            remarcarMDFeSelecionados(*selecionarMDFe());
            exibirLog("", kCorErroFachada);
            exibirLog(e.what(), kCorErroFachada);
        }
        return;
    }
    // The error text is kept instead of being logged in the handler, because the endorsement call
    // has to come between the failed run and its report. An EAbort leaves it empty, so the closing
    // block is skipped as after a normal run.
    std::string erro;
    try {
        gerenciaCancelamentoCTe(*selecionarCTe());
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        erro = e.what();
    }
    // The endorsement step of the cancelled CT-e runs however the run ended.
    gerenciaAverbacaoCTe(*selecionarCTe(), true);
    if (!erro.empty()) {
        remarcarCTeSelecionados(*selecionarCTe());
        exibirLog("", kCorErroFachada);
        exibirLog(erro, kCorErroFachada);
    }
}

// ---- XML export ----------------------------------------------------------------------------

void TF_eDoc::exportarXmlFacade() {
    // Received documents take a separate path and leave before the guard exists, so this method
    // does not touch the buttons for them.
    if (documentoRecebido()) {
        facadeDocumentoRecebido("Exportar");
        return;
    }
    ReabilitaFachada reabilita{*this};
    try {
        // The flags exclude one another in the order MDF-e, CT-e, NFS-e; when all three are false
        // the page is taken as NF-e. If the MDF-e test is true, the other two tests are not even
        // called.
        const bool mdfe = documentoMDFeAtivo();
        const bool cte = !mdfe && documentoCTeAtivo();
        const bool nfse = !mdfe && !cte && documentoNFSeAtivo();
        // Each call runs the selection routine again: once for the check and once more for the
        // export, after the dialogs have closed.
        auto selecao = [&]() -> db::Query& {
            return mdfe   ? *selecionarMDFe()
                   : cte  ? *selecionarCTe()
                   : nfse ? *selecionarNFSe()
                          : *selecionarNFe();
        };
        // NFS-e and NF-e share the last check; only MDF-e and CT-e have their own.
        if (mdfe)
            verificaSelecaoExportaXMLMDFe(selecao());
        else if (cte)
            verificaSelecaoExportaXMLCTe(selecao());
        else
            verificaSelecaoExportaXml(selecao());
        if (!Confirma("Deseja realmente Exportar o XML?"))
            return;
        habilitarBotoes(false, false);
        std::string pasta;
        // Closing the folder dialog ends the export before the log is cleared, so the earlier
        // messages stay on screen.
        if (!SelectDirectory("Selecione a pasta", "", pasta))
            return;
        RichProgresso.Clear();
        gerenciaExportacao(selecao(), pasta);
        exibirLog("", kCorSucessoFachada);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, kCorSucessoFachada);
    } catch (const std::exception& e) {
        // A refusal of the check too: its warning was shown.
        exibirLog("", kCorErroFachada);
        exibirLog(e.what(), kCorErroFachada);
    }
}

// ---- e-mail --------------------------------------------------------------------------------

void TF_eDoc::reenviarEmailFacade() {
    // Unlike the export, this method catches nothing: an exception from a check or a send leaves
    // it after the guard has enabled the buttons.
    ReabilitaFachada reabilita{*this};
    if (documentoMDFeAtivo()) {
        verificaSelecaoReenviarEmailMDFe(*selecionarMDFe());
        if (!Confirma("Deseja reenviar o email da MDFe?"))
            return;
        RichProgresso.Clear();
        habilitarBotoes(false, false);
        RichProgresso.Clear();
        gerenciaReenvioEmailsMDFe(*selecionarMDFe());
        return;
    }
    if (documentoCTeAtivo()) {
        verificaSelecaoReenviarEmailCTe(*selecionarCTe());
        if (!Confirma("Deseja reenviar o email da CTe?"))
            return;
        RichProgresso.Clear();
        habilitarBotoes(false, false);
        RichProgresso.Clear();
        gerenciaReenvioEmailsCte(*selecionarCTe());
        return;
    }
    // The NFS-e branch asks nothing here and does not disable the buttons; it goes straight to the
    // resend routine.
    if (documentoNFSeAtivo()) {
        gerenciaReenvioemailsNFSe(*selecionarNFSe());
        return;
    }
    verificaSelecaoReenviarEmail(*selecionarNFe());
    // A "No" skips only the invoice e-mails and does not return, since the question about the
    // boletos follows.
    if (Confirma("Deseja reenviar o email da nota Fiscal eletrônica?")) {
        RichProgresso.Clear();
        habilitarBotoes(false, false);
        RichProgresso.Clear();
        gerenciaReenvioemails(*selecionarNFe());
    }
    // Asked whatever the first answer was.
    if (Q_Parametros.Active() && Q_Parametros.FieldByName("ENVIAR_EMAIL_BOLETO").AsInteger() == 1 &&
        Confirma("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")) {
        RichProgresso.Clear();
        // Needed on its own: after a "No" to the first question the buttons are still enabled at
        // this point.
        habilitarBotoes(false, false);
        RichProgresso.Clear();
        gerarEnviarBoletos(*selecionarNFe(), TOperacaoBoletoEdoc::opReenviar);
    }
}
