// Service invoices at the document server: the batch send with the NFS-e key
// typed after each answer line, the resolve by integration code and then by
// RPS, the situation writes, the handle look-up, the discard and the status
// indicators of the NFS-e page.

#include "edoc/common/ServidorNFSe.h"
#include "edoc/common/TX2NFSe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfse/U_eDocSetaChaveNFSe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Form.h"

using namespace velta;
using namespace velta::ui;

namespace {

std::string Cnpj(db::Query& parametros) {
    return parametros.FieldByName("CNPJ").AsString();
}

}  // namespace

// ---- consults -------------------------------------------------------------

std::string TF_eDoc_Nativo::consultarNFSePorHandle(const std::string& handle) {
    return ConsultarNFSePorHandle(*IdHTTP1, handle);
}

std::string TF_eDoc_Nativo::consultarNFSePorIntegracao(double id) {
    return ConsultarNFSePorIntegracao(*IdHTTP1, id);
}

std::string TF_eDoc_Nativo::consultarNFSePorRps(const std::string& cnpj, const std::string& rps,
                                                const std::string& serie) {
    return ConsultarNFSePorRps(*IdHTTP1, cnpj, rps, serie);
}

// Takes an answer line saying that the invoice already exists and returns the server's record of
// it, which enviarLoteNFSe then reads in place of that line.
std::string TF_eDoc_Nativo::consultarNFSeExistente(const std::string& retorno) {
    return ConsultarNFSeExistente(*IdHTTP1, Cnpj(Q_Parametros), retorno);
}

bool TF_eDoc_Nativo::nfseEncontrada(const std::string& retorno) {
    return NFSeLocalizada(retorno);
}

void TF_eDoc_Nativo::buscarHandleNFSe(std::string& handle, double id) {
    handle = BuscarHandleNFSe(*IdHTTP1, Cnpj(Q_Parametros), id);
}

// ---- answers and situations ---------------------------------------------------

TRetornoManager TF_eDoc_Nativo::lerRetornoNFSe(const std::string& retorno) {
    return LerRetornoNFSe(*IdHTTP1, retorno);
}

// Hands the answer to the shared situation rule, with the console's own cancellation and discard
// as callbacks. `pedida` is the id of the invoice that was asked about, or 0 when an answer line
// has no counterpart in the batch; `linha` is the raw answer.
void TF_eDoc_Nativo::atualizarSituacaoNFSe(const TRetornoManager& retorno, double pedida,
                                           const std::string& linha) {
    AplicarSituacaoNFSe(
        retorno, pedida, linha,
        [&] {
            setarSituacaoNFeCancelada(retorno.id_documento, retorno.protocoloCancelamento,
                                      retorno.dataCancelamento, "");
        },
        [this](double id) { descartarNFSe(id); });
}

void TF_eDoc_Nativo::descartarNFSe(double id) {
    DescartarNFSe(*IdHTTP1, Cnpj(Q_Parametros), Q_Parametros.FieldByName("CIDADE").AsString(), id);
}

// ---- send -------------------------------------------------------------------

void TF_eDoc_Nativo::enviarNFSe(db::Query& query) {
    if (!validarSelecaoNFe("E"))
        return;
    // Errors of a single answer line are caught inside enviarLoteNFSe, so the boletos are still
    // generated after them. An error while building or posting the batch lands here and skips both
    // the boletos and the new marking.
    try {
        RichProgresso.Clear();
        enviarLoteNFSe(query);
        exibirLog("", kCorLogPadrao);
        gerarBoletosAposEnvio(query);
        remarcarNotas(query);
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::enviarLoteNFSe(db::Query& query) {
    exibirLog("Montando lote de envio NFSe...", kCorLogPadrao);
    const std::string cidade = Q_Parametros.FieldByName("CIDADE").AsString();
    rtl::TStringList lote;
    // Must come before the first invoice, since the texts below are appended after whatever the
    // town's layout puts at the start.
    TX2NFSe::iniciarLote(cidade, lote);
    // The answer has a line per RPS, in the batch's order.
    std::vector<std::string> numeros;
    // Grows in step with `numeros`, one entry per row, so the same index gives the id and the
    // number of an answer line.
    std::vector<double> ids;
    for (query.First(); !query.Eof(); query.Next()) {
        const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
        ids.push_back(id);
        // The situation and the number are updated before gerarNFSe builds the text.
        setarNFeProcessamento(id);
        atualizarNumeroNota(query);
        TNFe rNFe;
        rNFe.id_nota = static_cast<int>(id);
        gerarNFSe(rNFe);
        for (int i = 0; i < rNFe.NFe->Count(); ++i)
            lote.Add((*rNFe.NFe)[i]);
        const std::string numero = query.FieldByName("NUMERO_DOCUMENTO").AsString();
        numeros.push_back(numero);
        exibirLog("NFSe " + numero + " adicionada ao lote.", kCorLogPadrao);
    }

    exibirLog("Enviando Lote...aguardando retorno...", kCorLogPadrao);
    // One post carries the whole batch. If it throws, no answer line is handled and the error goes
    // to enviarNFSe, with the invoices already set to processing.
    const std::string resposta = IdHTTP1->post("nfse", "envia", {{"arquivo", lote.Text()}});
    const std::vector<std::string> linhas = TManagerEdoc::linhas(resposta);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        std::string linha = linhas[i];
        try {
            // An invoice the server already has needs no typed key: its stored record replaces the
            // line and goes through the same steps below.
            if (NFSeJaExiste(linha)) {
                linha = consultarNFSeExistente(linha);
            } else {
                // The handle is the first field of the line. An empty one ends the reading of the
                // answer altogether, not just this line.
                const std::string handle = rtl::Trim(IdHTTP1->campos(linha, 1)[0]);
                if (handle.empty())
                    break;
                // The answer is checked before the user is asked for a key, so a refused invoice
                // goes to the log without a dialog. The check after this branch covers the line
                // that came from the later consult.
                validaException(linha);
                // The city hall's key of this line's document, typed by the
                // user.
                TF_eDocSetaChaveNFSe::Informar(this,
                                               i < numeros.size() ? numeros[i] : std::string());
                // The dialog is modal, so this consult runs after it has closed. It runs whether
                // the user confirmed or cancelled.
                linha = ResolverNFSeServidor(*IdHTTP1, cidade, handle);
            }
            validaException(linha);
            const TRetornoManager retorno = lerRetornoNFSe(linha);
            atualizarSituacaoNFSe(retorno, i < ids.size() ? ids[i] : 0, linha);
            exibirResultadoNFe(retorno, "NFS-e");
        } catch (const std::exception& e) {
            // Caught per line: the remaining answers are still read after one fails.
            exibirLog(e.what(), kCorLogErro);
            remarcarNotas(query);
        }
    }
}

// ---- resolve ------------------------------------------------------------------

void TF_eDoc_Nativo::resolverNFSeSelecionadas(db::Query& query) {
    if (!validarSelecaoNFe("R"))
        return;
    try {
        RichProgresso.Clear();
        resolverNFSe(query);
        exibirLog("", kCorLogPadrao);
        remarcarNotas(query);
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

// Looks for each selected invoice at the server, first by its id as integration code and then by
// company, number and series. A find updates the situation from the answer.
void TF_eDoc_Nativo::resolverNFSe(db::Query& query) {
    exibirLog("Resolvendo...", kCorLogPadrao);
    const std::string cnpj = Q_Parametros.FieldByName("CNPJ").AsString();
    // The rows first: marking the list again after an error moves the
    // selection's cursor.
    struct Linha {
        double id;
        std::string numero;
        std::string serie;
    };
    std::vector<Linha> linhas;
    for (query.First(); !query.Eof(); query.Next())
        linhas.push_back({query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                          query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                          query.FieldByName("SERIE").AsString()});
    for (const Linha& l : linhas) {
        try {
            exibirLog("NFSe " + l.numero, kCorLogPadrao);
            exibirLog("Consultando primeira tentativa...", kCorLogPadrao);
            std::string retorno = consultarNFSePorIntegracao(l.id);
            validaException(retorno);
            // The second consult replaces the first answer, so the test after this block judges
            // whichever came last.
            if (!nfseEncontrada(retorno)) {
                exibirLog("  NFSe não localizada...", kCorLogPadrao);
                exibirLog("Consultando segunda tentativa......", kCorLogPadrao);
                retorno = consultarNFSePorRps(cnpj, l.numero, l.serie);
                validaException(retorno);
            }
            if (nfseEncontrada(retorno)) {
                exibirLog("Resolvendo NFSe...", kCorLogPadrao);
                const TRetornoManager r = lerRetornoNFSe(retorno);
                atualizarSituacaoNFSe(r, l.id, retorno);
                exibirResultadoNFe(r, "NFS-e");
            } else {
                // Reached when both consults worked and neither found the invoice; it goes back to
                // typing so that it can be sent again. A consult that fails throws past this
                // point, so an unreachable server does not reopen an invoice that may exist there.
                setarNFeDigitacao(l.id);
                exibirLog("  NFSe não localizada, envie-a novamente...", kCorLogPadrao);
            }
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
            remarcarNotas(query);
        }
    }
}

// ---- status -------------------------------------------------------------------

void TF_eDoc_Nativo::atualizarStatusNFSe() {
    // The button doubles as the guard: it is disabled below and not enabled again here, so a later
    // call returns at once while it stays that way.
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        // Fixed values: this page asks the server for no status. The mode and contingency choices
        // are closed and the timer is stopped, so no periodic refresh follows.
        lblAmbiente.SetCaption("Produção");
        if (comboModo.Items().Count() > 0)
            comboModo.SetItemIndex(0);
        comboModo.SetEnabled(false);
        GroupBoxMotivoContingencia.SetVisible(false);
        lblSefaz.SetCaption("-");
        lblScan.SetCaption("-");
        TimerAtualizaStatus.SetEnabled(false);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}
