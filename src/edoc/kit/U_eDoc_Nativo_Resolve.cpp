// "Resolve": invoices left in processing are asked about again — by their
// batch receipt when several of one batch are pending, otherwise one by one
// by access key — and the answer is applied as a send applies it. Invoices
// without a key go back to typing.

#include <memory>

#include <vector>

#include "edoc/common/ChaveAutorizada.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// An invoice of a batch SEFAZ received whose key was not stored.
std::string SemChaveGravada(const std::string& numero, const std::string& recibo) {
    return "Atenção! A NFe " + numero + " foi enviada à SEFAZ no recibo " + recibo +
           ", mas a chave de acesso não está gravada na nota; ela continua em processamento.";
}

// Tells whether an answer leaves the invoice in processing. The empty letter counts as pending
// because montarRetornoNFe gives it when the code is not made of digits, so an answer that could
// not be classified does not move the invoice. "A", "C", "G" and "D" return false and go on to be
// applied.
bool Pendente(const std::string& letra) {
    return letra == "P" || letra.empty() || letra == "REGISTRADA" || letra == "ENVIADA" ||
           letra == "RECEBIDA";
}

}  // namespace

// Runs the refusals first, then turns the buttons off and hands the selection to the resolver of
// the active tab. Both refusals come before the buttons change, so leaving there needs no
// restoring.
void TF_eDoc_Nativo::btnResolveClick(Component* /*Sender*/) {
    if (FIs_NFCe) {
        MessageDlg(
            "Atenção! Operação não permitida. Resolver documento NFC-e deve ser feito pelo PDV!",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    validarDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.",
            MsgDlgType::mtWarning, mbOK);
        // EAbort ends the action after the warning has been shown; it carries no message of its
        // own.
        throw rtl::EAbort();
    }
    // The buttons come back on at two places, in the catch and after it. A return added inside the
    // try would skip both and leave them off.
    habilitarBotoesEdoc(false, false);
    try {
        // The tabs are tested in this order and NFe is the fallback. Each selecionar call sits
        // inside its branch, so one selection is built per click.
        if (telaMDFeAtiva())
            resolverMDFeSelecionados(*selecionarMDFe());
        else if (telaCTeAtiva())
            resolverCTeSelecionados(*selecionarCTe());
        else if (telaNFSeAtiva())
            resolverNFSeSelecionadas(*selecionarNFSe());
        else
            resolverNFeFacade(*selecionarNFe());
    } catch (...) {
        habilitarBotoesEdoc(true, false);
        throw;
    }
    habilitarBotoesEdoc(true, false);
}

// Resolves the selected invoices by one of two routes: the whole batch through its receipt, or
// each invoice through its key. Both routes end in the same tail, which refreshes the list and
// runs the supplierPay steps; the early returns skip that tail.
void TF_eDoc_Nativo::resolverNFeFacade(db::Query& Q_Notas) {
    RichProgresso.Clear();
    // An authorised invoice left without its key gets it back from its XML
    // first; it is never resolved nor sent back to typing.
    if (RepararChavesAutorizadas(Q_Notas,
                                 [this](const std::string& t, int cor) { exibirLog(t, cor); }))
        return;
    // The mode is compared by its description text, so changing the word "Normal" where the
    // description is produced would block the resolve.
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    if (forma.descricao != "Normal") {
        MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    // Stays false unless the user accepts the batch route. A single invoice on the receipt, a code
    // other than 104 or a "No" in the dialog all fall through to the one-by-one route.
    bool resolvido = false;
    // The current row alone decides whether the batch route is tried: it needs a receipt and
    // situation "P". Active and IsEmpty are tested first so that no field is read without a row.
    if (Q_Notas.Active() && !Q_Notas.IsEmpty() &&
        !rtl::Trim(Q_Notas.FieldByName("NUMERO_RECIBO").AsString()).empty() &&
        Q_Notas.FieldByName("SITUACAO").AsString() == "P") {
        db::Query lote;
        lote.SetDatabaseName("Data_Base");
        // count(1) over() repeats the total on each row, so the first row already gives the size
        // of the batch. With three invoices on the receipt, QTDE_NFE is 3 on all three rows.
        lote.SQL().Add(
            "SELECT count(1)over() qtde_nfe, numero_recibo, chave_acesso, id_nota_fiscal, "
            "situacao, arquivo_nfe, numero_documento FROM VELTA_NFE.NOTA_FISCAL WHERE "
            "NUMERO_RECIBO = :P_RECIBO ");
        lote.ParamByName("P_RECIBO").SetAsString(Q_Notas.FieldByName("NUMERO_RECIBO").AsString());
        lote.Open();
        const int quantidade = lote.IsEmpty() ? 0 : lote.FieldByName("QTDE_NFE").AsInteger();
        if (quantidade > 1) {
            TRetornoRecibo recibo;
            lerRetornoReciboNFe(
                spdNFe->ConsultarRecibo(Q_Notas.FieldByName("NUMERO_RECIBO").AsString()),
                quantidade, recibo);
            // The code is tested before the dialog, so the question is not asked for a batch that
            // answered anything other than 104.
            if (rtl::Trim(recibo.cStat) == "104" &&
                MessageDlg("Deseja resolver todos os documentos em \"Processamento\" deste mesmo "
                           "Lote/Recibo?",
                           MsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
                // Each protocol is matched to its invoice by access key. A protocol without a key,
                // or whose key is not among the rows of this receipt, is skipped.
                for (const TRetornoManager& protocolo : recibo.protNFe) {
                    if (protocolo.chaveAcesso.empty() ||
                        !lote.Locate("CHAVE_ACESSO", rtl::Variant(protocolo.chaveAcesso)))
                        continue;
                    // An invoice of the batch that is already out of processing keeps its
                    // situation; the protocol is not applied to it again.
                    if (lote.FieldByName("SITUACAO").AsString() != "P")
                        continue;
                    const int id = lote.FieldByName("ID_NOTA_FISCAL").AsInteger();
                    TRetornoManager consulta;
                    try {
                        montarRetornoNFe(protocolo, consulta, id);
                    } catch (const std::exception& e) {
                        // A protocol that cannot be turned into a result is logged and the loop
                        // goes on with the next one.
                        exibirLog(e.what(), kCorLogErro);
                        continue;
                    }
                    TRetornoManager resultado;
                    resolverNFe(id, protocolo.chaveAcesso, resultado, consulta);
                    // The XML is handed over for storing just when the row has none, so a file
                    // already recorded is not replaced from here.
                    if (lote.FieldByName("ARQUIVO_NFE").AsString().empty())
                        gravarXmlAutorizadoNFe(id, resultado);
                }
                // No protocol can find an invoice of the batch without its key.
                for (lote.First(); !lote.Eof(); lote.Next())
                    if (lote.FieldByName("SITUACAO").AsString() == "P" &&
                        rtl::Trim(lote.FieldByName("CHAVE_ACESSO").AsString()).empty())
                        exibirLog(SemChaveGravada(lote.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                                  lote.FieldByName("NUMERO_RECIBO").AsString()),
                                  kCorLogErro);
                // Set even if no protocol matched: once the user accepts the batch, the one-by-one
                // route does not run after it.
                resolvido = true;
            }
        }
    }
    if (!resolvido) {
        if (!validarSelecaoNFe("R"))
            return;
        // There is no First() here, so the loop covers the rows from the current one onwards;
        // whatever runs before it must leave the cursor at the start.
        for (; !Q_Notas.Eof(); Q_Notas.Next()) {
            const int id = Q_Notas.FieldByName("ID_NOTA_FISCAL").AsInteger();
            const std::string chave = rtl::Trim(Q_Notas.FieldByName("CHAVE_ACESSO").AsString());
            // The try is inside the loop, so an invoice that fails is logged with its number and
            // the following ones are still handled.
            try {
                // Three cases: with a key SEFAZ is asked; with a receipt but no key the invoice is
                // reported and left alone; with neither there is no trace of a send, and it
                // returns to typing.
                if (!chave.empty()) {
                    exibirLog("Consultando NFe ...", kCorLogPadrao);
                    TRetornoManager consulta;
                    consultarNFe(chave, consulta, id);
                    TRetornoManager resultado;
                    resolverNFe(id, chave, resultado, consulta);
                    if (Q_Notas.FieldByName("ARQUIVO_NFE").AsString().empty())
                        gravarXmlAutorizadoNFe(id, resultado);
                } else if (const std::string recibo =
                               rtl::Trim(Q_Notas.FieldByName("NUMERO_RECIBO").AsString());
                           !recibo.empty()) {
                    // Sent under a key the invoice did not keep: going back
                    // to typing would send it again as new.
                    exibirLog(
                        SemChaveGravada(Q_Notas.FieldByName("NUMERO_DOCUMENTO").AsString(), recibo),
                        kCorLogErro);
                } else {
                    exibirLog("Resolvendo NFe...", kCorLogPadrao);
                    setarNFeDigitacao(id);
                    exibirLog("NFe Resolvida!!", kCorLogPadrao);
                }
            } catch (const std::exception& e) {
                exibirLog(
                    "NFe: " + Q_Notas.FieldByName("NUMERO_DOCUMENTO").AsString() + " : " + e.what(),
                    kCorLogErro);
            }
            exibirLog("", kCorLogPadrao);
        }
    }
    // Leaves the cursor of Q_Notas at its end, which is why the loop below starts with First().
    remarcarNotas(Q_Notas);
    if (TabSheetRomaneio.TabVisible()) {
        supplierPayEnviarFaturamento();
        supplierPaySolicitarBoletos();
        capturarVendasCartao();
    }
    // The ids are gathered before the calls, so the walk over Q_Notas is finished when the first
    // supplierPayCancelarFaturamento runs.
    std::vector<double> notas;
    for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
        notas.push_back(Q_Notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
    for (double nota : notas)
        supplierPayCancelarFaturamento(nota);
}

// Asks SEFAZ about one key and returns the console's record in `resultado`. Errors are thrown to
// the caller, which logs them against the invoice.
void TF_eDoc_Nativo::consultarNFe(const std::string& chave, TRetornoManager& resultado, double id) {
    const std::string resposta = spdNFe->ConsultarNF(chave);
    TRetornoManager bruto;
    try {
        lerRetornoSefaz(resposta, bruto);
    } catch (const std::exception&) {
        // When the answer cannot be parsed but carries a cStat, four fields are cut out of the
        // text instead; without a cStat the parsing error goes on. The authorisation date is not
        // among the four, so if it was not read before the failure, montarRetornoNFe turns an
        // authorisation into "P".
        if (resposta.find("cStat") == std::string::npos)
            throw;
        extrairTextoEntreMarcas(resposta, "<cStat", "</cStat", bruto.situacao);
        extrairTextoEntreMarcas(resposta, "<nProt", "</nProt", bruto.protocolo);
        extrairTextoEntreMarcas(resposta, "<chNFe", "</chNFe", bruto.chaveAcesso);
        extrairTextoEntreMarcas(resposta, "<xMotivo", "</xMotivo", bruto.descricaoSituacao);
    }
    // Takes over the list that bruto.XML points to, so it is freed on leaving. It has to live past
    // montarRetornoNFe, which still reads the text through bruto.XML.
    std::unique_ptr<rtl::TStringList> xml(bruto.XML);
    // montarRetornoNFe derives model, series and number from the key, so the key asked about
    // stands in when the answer has none.
    if (bruto.chaveAcesso.empty())
        bruto.chaveAcesso = chave;
    montarRetornoNFe(bruto, resultado, id);
}

// Applies an answer already translated by montarRetornoNFe. Errors are logged and not thrown, so
// the caller continues after this call with whatever `resultado` holds.
void TF_eDoc_Nativo::resolverNFe(int id, const std::string& /*chave*/, TRetornoManager& resultado,
                                 const TRetornoManager& consulta) {
    try {
        resultado = consulta;
        if (Pendente(resultado.situacao)) {
            // Still pending at SEFAZ (or no letter for its code): the invoice
            // keeps "P" and SEFAZ's code and reason are shown.
            exibirLog("Setando parâmetros ...", kCorLogPadrao);
            exibirLog("Resolvendo NFe...", kCorLogPadrao);
            exibirLog("Processando retorno...", kCorLogPadrao);
            // The other pending letters and the empty one are shown as "P". This branch writes
            // nothing to the database.
            resultado.situacao = "P";
            resultado.id_documento = id;
            exibirResultadoNFe(resultado, "NFe");
            return;
        }
        exibirLog("Processando retorno...", kCorLogPadrao);
        atualizarSituacaoNFe(resultado, true);
        exibirResultadoNFe(resultado, "NFe");
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}
