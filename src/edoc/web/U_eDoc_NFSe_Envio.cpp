// The web-API console's service invoices at the document server: the batch
// send with the city's key typed for each answer line, the resolve by
// integration code and then by RPS, the situations, the discard and the
// NFS-e status shown.

#include <vector>

#include "edoc/common/ServidorNFSe.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/common/TX2NFSe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/nfse/U_eDocSetaChaveNFSe.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Sends the selected invoices as one batch, or looks them up again at the server, and applies each
// answer to its invoice. Both paths check the selection, set the status labels, do the work and
// mark the list again. Errors on a single answer or invoice are logged inside the loops so that
// the next one is still handled, while aborts pass through to the caller. Document data is copied
// out of the query before the answers are handled, because marking the list again moves its
// cursor.
constexpr int kCorErro = 255;

// A row of the selection, read before the loop: marking the list again
// after an error moves the selection's cursor.
struct LinhaNFSe {
    // The first lookup uses this id as the integration key, and the situation is applied to it.
    double id;
    std::string numero;
    // Needed with the number for the second lookup, by RPS.
    std::string serie;
};

}  // namespace

void TF_eDoc::enviarNFSeSelecionadas(db::Query& query) {
    if (!verificaSelecaoEnvioResolve("E"))
        return;
    try {
        if (query.Active() && !query.IsEmpty())
            consultarStatusNFSe();
        RichProgresso.Clear();
        // Failures of single answer lines are caught inside enviarNFSe, so the bank slips and the
        // marking still follow them. A failure while building or posting the batch goes to the
        // handler below and skips both.
        enviarNFSe(query);
        exibirLog("", 0);
        processarBoletosEnvio(query);
        remarcarSelecionados(query);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorErro);
    }
}

// Same order as the send, without the bank slips.
void TF_eDoc::resolverNFSeSelecionadas(db::Query& query) {
    if (!verificaSelecaoEnvioResolve("R"))
        return;
    try {
        if (query.Active() && !query.IsEmpty())
            consultarStatusNFSe();
        RichProgresso.Clear();
        resolverNFSe(query);
        exibirLog("", 0);
        remarcarSelecionados(query);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorErro);
    }
}

void TF_eDoc::enviarNFSe(db::Query& query) {
    exibirLog("Montando lote de envio NFSe...", 0);
    const std::string cidade = cidadeNFSe();
    rtl::TStringList lote;
    // Must come before the loop, since the invoices' lines are appended to the list it starts.
    TX2NFSe::iniciarLote(cidade, lote);
    // The answer has a line per RPS, in the batch's order: each line's key
    // dialog shows its own document.
    std::vector<std::string> numeros;
    // Runs parallel to numeros: position i in both belongs to the same invoice.
    std::vector<double> ids;
    for (query.First(); !query.Eof(); query.Next()) {
        const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
        ids.push_back(id);
        SetarNFeProcessamento(id);
        // Called before the text is built and before the number is read for the log and the key
        // dialog.
        atualizarNumeracaoNFe(query);
        TNFe rNFe;
        rNFe.id_nota = static_cast<int>(id);
        gerarNFSe(rNFe);
        for (int i = 0; i < rNFe.NFe->Count(); ++i)
            lote.Add((*rNFe.NFe)[i]);
        const std::string numero = query.FieldByName("NUMERO_DOCUMENTO").AsString();
        numeros.push_back(numero);
        exibirLog("NFSe " + numero + " adicionada ao lote.", 0);
    }

    exibirLog("Enviando Lote...aguardando retorno...", 0);
    // One request carries the whole batch, so a failure here leaves no answer line to process.
    const std::string resposta = IdHTTP1->post("nfse", "envia", {{"arquivo", lote.Text()}});
    const std::vector<std::string> linhas = TManagerEdoc::linhas(resposta);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        std::string linha = linhas[i];
        try {
            // An invoice the server already has is consulted, and that answer replaces the line;
            // no key is asked for it.
            if (NFSeJaExiste(linha)) {
                linha = ConsultarNFSeExistente(*IdHTTP1, cnpjNFSe(), linha);
            } else {
                // An empty handle ends the reading of the whole answer, not just of this line.
                const std::string handle = rtl::Trim(IdHTTP1->campos(linha, 1)[0]);
                if (handle.empty())
                    break;
                // Checked before the dialog, so that the user is not asked for a key on a line
                // that reports an error.
                validaException(linha);
                TF_eDocSetaChaveNFSe::Informar(this,
                                               i < numeros.size() ? numeros[i] : std::string());
                linha = ResolverNFSeServidor(*IdHTTP1, cidade, handle);
            }
            // Checks the replaced line from either branch before it is read and applied.
            validaException(linha);
            const TRetornoManager retorno = LerRetornoNFSe(*IdHTTP1, linha);
            aplicarSituacaoNFSe(retorno, i < ids.size() ? ids[i] : 0, linha);
            exibirRetorno(retorno, "NFS-e");
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorErro);
            remarcarSelecionados(query);
        }
    }
}

// Tries each invoice by integration id first and by tax number, number and series if that finds
// nothing. The rows are copied beforehand, so marking the list again after an error does not
// disturb the loop.
void TF_eDoc::resolverNFSe(db::Query& query) {
    exibirLog("Resolvendo...", 0);
    std::vector<LinhaNFSe> linhas;
    for (query.First(); !query.Eof(); query.Next())
        linhas.push_back({query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                          query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                          query.FieldByName("SERIE").AsString()});
    for (const LinhaNFSe& l : linhas) {
        try {
            exibirLog("NFSe " + l.numero, 0);
            exibirLog("Consultando primeira tentativa...", 0);
            std::string retorno = ConsultarNFSePorIntegracao(*IdHTTP1, l.id);
            validaException(retorno);
            if (!NFSeLocalizada(retorno)) {
                exibirLog("  NFSe não localizada...", 0);
                exibirLog("Consultando segunda tentativa......", 0);
                retorno = ConsultarNFSePorRps(*IdHTTP1, cnpjNFSe(), l.numero, l.serie);
                validaException(retorno);
            }
            // Tests whichever answer is current: the first one if it located the invoice,
            // otherwise the second.
            if (NFSeLocalizada(retorno)) {
                exibirLog("Resolvendo NFSe...", 0);
                const TRetornoManager r = LerRetornoNFSe(*IdHTTP1, retorno);
                aplicarSituacaoNFSe(r, l.id, retorno);
                exibirRetorno(r, "NFS-e");
            } else {
                // Neither lookup found it, so the invoice goes back to the typing situation and
                // the log asks for a new send.
                SetarNFeDigitacao(l.id);
                exibirLog("  NFSe não localizada, envie-a novamente...", 0);
            }
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorErro);
            remarcarSelecionados(query);
        }
    }
}

// Hands the shared rule two actions, cancel and discard. The cancellation is recorded on the
// answer's id_documento, not on pedida; the discard uses the id the shared rule passes in. The
// first action captures by reference, so it must not be kept after this call.
void TF_eDoc::aplicarSituacaoNFSe(const TRetornoManager& retorno, double pedida,
                                  const std::string& linha) {
    AplicarSituacaoNFSe(
        retorno, pedida, linha,
        [&] {
            setarSituacaoNFeCancelada(retorno.id_documento, std::string(),
                                      retorno.protocoloCancelamento, retorno.dataCancelamento,
                                      false);
        },
        [this](double id) { descartarNFSe(id); });
}

void TF_eDoc::descartarNFSe(double id) {
    DescartarNFSe(*IdHTTP1, cnpjNFSe(), cidadeNFSe(), id);
}

void TF_eDoc::consultarStatusNFSe() {
    // The city's services have no status at the server: the labels show
    // production and the normal mode, without a request.
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        // Nothing in this method enables the button again, so a later call returns at once until
        // other code does.
        btnAtualizaStatus.SetEnabled(false);
        // An expired certificate ends the method below, before the labels, mode and timer are
        // touched.
        const bool certificadoVencido = verificarCertificadoVencido("");
        // Hiding the failure panel enables the buttons again.
        btnAtualizaStatus.SetEnabled(false);
        if (certificadoVencido)
            return;
        lblAmbiente.SetCaption("Produção");
        // Index 0 is chosen only when the list has an item.
        if (comboModo.Items().Count() > 0)
            comboModo.SetItemIndex(0);
        comboModo.SetEnabled(false);
        GroupBoxMotivoContingencia.SetVisible(false);
        lblSefaz.SetCaption("-");
        lblScan.SetCaption("-");
        // The labels set here are fixed, so the periodic refresh is stopped.
        TimerAtualizaStatus.SetEnabled(false);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Keeps the message but not the original exception type, so callers cannot tell the causes
        // apart by type.
        throw rtl::Exception(e.what());
    }
}
