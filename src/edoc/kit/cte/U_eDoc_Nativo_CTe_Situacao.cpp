// The situations of a CT-e written from SEFAZ's answers, the consult and the
// "Resolve" of CT-e left in processing, a cancellation SEFAZ accepted, and
// "Desfazer Manifestação", the undoing of the billing of CT-e in typing.

#include <memory>

#include "edoc/common/SituacaoCTe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/CommercialChecks.h"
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

// Starts a parameter set with the CT-e's id, to which the caller adds its own values.
db::Params Id(double id_cte) {
    db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    return p;
}

// The answers a resolve cannot settle yet.
bool Pendente(const std::string& situacao) {
    // "REJEITADA" is in this group too, so resolverCTe turns a rejected answer into "P". Letters
    // such as "A", "C", "G" or "D" are not, and go on to setarSituacaoCTe as they are.
    return situacao == "P" || situacao.empty() || situacao == "REGISTRADA" ||
           situacao == "ENVIADA" || situacao == "REJEITADA";
}

}  // namespace

// Chooses the database update from the answer's letter; a letter not listed changes nothing. "D"
// counts only when digitacao is true: enviarCTe passes false and leaves the CT-e as it is, while
// resolverCTe passes true and returns it to typing. The id comes from resultado.id_documento,
// which must be filled in before the call.
void TF_eDoc_Nativo::setarSituacaoCTe(const TRetornoManager& resultado, bool digitacao) {
    const std::string& letra = resultado.situacao;
    const double id = resultado.id_documento;
    if (letra == "A") {
        setarSituacaoCTeAutorizada(resultado);
    } else if (letra == "G") {
        setarSituacaoCTeDenegado(id);
    } else if (letra == "C") {
        rtl::TStringList xml;
        xml.SetText(resultado.xmlDestinatario);
        // The list lives on the stack, so the pointer is good only during this call. A null
        // pointer stands for an answer that brought no XML.
        setarSituacaoCTeCancelado(id, resultado.chaveAcesso, "R",
                                  resultado.xmlDestinatario.empty() ? nullptr : &xml,
                                  resultado.dataCancelamento);
    } else if (letra == "P") {
        setarCTeProcessamento(id);
    } else if (letra == "D" && digitacao) {
        setarSituacaoCTeDigitacao(id);
    }
}

void TF_eDoc_Nativo::setarSituacaoCTeAutorizada(const TRetornoManager& resultado) {
    SetarCTeAutorizada(resultado);
}

void TF_eDoc_Nativo::setarSituacaoCTeDigitacao(double id_cte) {
    SetarCTeDigitacao(id_cte);
}

void TF_eDoc_Nativo::setarSituacaoCTeDenegado(double id_cte) {
    SetarCTeDenegado(id_cte);
}

void TF_eDoc_Nativo::setarSituacaoCTeCancelado(double id_cte, const std::string& /*chave_acesso*/,
                                               const std::string& tipo, const rtl::TStringList* xml,
                                               const std::string& dataCancelamento) {
    // An absent XML travels as nullopt, which keeps it distinct from an XML whose text is empty.
    SetarCTeCancelado(id_cte, tipo,
                      xml == nullptr ? std::nullopt : std::optional<std::string>(xml->Text()),
                      dataCancelamento);
}

// Records a cancellation only when SEFAZ's code, trimmed, is 101 or 135: " 135 " is accepted,
// while any other code raises SEFAZ's message and nothing is written. The code is returned as
// received, without the trimming.
std::string TF_eDoc_Nativo::validaRetornoCancelamentoCTe(
    const std::string& p_numero_protocolo, const std::string& p_codigo_retorno_sefaz,
    const std::string& p_mensagem_cancelamento, const std::string& p_justificativa_cancelamento,
    double id_cte, const std::string& pDataCancelamento) {
    const std::string codigo = rtl::Trim(p_codigo_retorno_sefaz);
    if (codigo != "101" && codigo != "135")
        throw rtl::Exception(p_mensagem_cancelamento);
    db::Params p = Id(id_cte);
    p.CreateParam("PROTOCOLO").SetAsString(p_numero_protocolo);
    p.CreateParam("JUSTIFICATIVA").SetAsString(p_justificativa_cancelamento);
    p.CreateParam("DATA").SetAsString(pDataCancelamento);
    // The block commits by itself, so the cancellation stays recorded whatever fails afterwards;
    // the commit also ends any transaction already open on the same session. The date must arrive
    // as text in the mask's order, for example 05/03/2024 14:07:09. The user recorded is the
    // database login of the session.
    framework::Execute(
        "begin\n"
        "  update velta_fis.cte\n"
        "     set numero_protocolo_cancelamento = :PROTOCOLO,\n"
        "         justificativa_cancelamento = :JUSTIFICATIVA,\n"
        "         usuario_cancelamento = trim(user),\n"
        "         data_cancelamento = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'),\n"
        "         situacao = 'C'\n"
        "   where id_cte = :ID_CTE;\n"
        "  commit;\n"
        "end;",
        p);
    exibirLog("", kCorLogSucesso);
    exibirLog(p_mensagem_cancelamento, kCorLogSucesso);
    return p_codigo_retorno_sefaz;
}

// ---- consult and resolve -------------------------------------------------------

void TF_eDoc_Nativo::consultarCTe(const std::string& chave, TRetornoManager& resultado,
                                  double id_cte) {
    // The tag name is where the fallback reader looks for the key in a CT-e answer.
    lerConsultaDocumento(spdCTe->ConsultarCT(chave), "chCTe", chave, resultado, id_cte);
}

// Reads a consult answer in two attempts: the regular reader first, then, if that raises, the
// plain texts between known tags. Either way the fields end in montarRetornoNFe, which fills the
// caller's result.
void TF_eDoc_Nativo::lerConsultaDocumento(const std::string& resposta, const char* marcaChave,
                                          const std::string& chave, TRetornoManager& resultado,
                                          double id) {
    TRetornoManager lido;
    try {
        lerRetornoSefaz(resposta, lido);
    } catch (const std::exception&) {
        // Without a status code there is nothing to fall back on, so the reader's own exception
        // goes on to the caller.
        if (resposta.find("cStat") == std::string::npos)
            throw;
        // An answer the reader does not take: its marked texts.
        const std::string marca = marcaChave;
        // On this path situacao receives the text found at cStat, a status code and not a
        // situation letter.
        extrairTextoEntreMarcas(resposta, "<cStat", "</cStat", lido.situacao);
        extrairTextoEntreMarcas(resposta, "<nProt", "</nProt", lido.protocolo);
        extrairTextoEntreMarcas(resposta, "<" + marca, "</" + marca, lido.chaveAcesso);
        extrairTextoEntreMarcas(resposta, "<xMotivo", "</xMotivo", lido.descricaoSituacao);
    }
    // The smart pointer takes over the list and the raw pointer is cleared, so the list is freed
    // even if the next call raises, and no copy of lido can carry a pointer to it.
    std::unique_ptr<rtl::TStringList> xml(lido.XML);
    lido.XML = nullptr;
    // The key asked about stands in when the answer does not repeat it.
    if (lido.chaveAcesso.empty())
        lido.chaveAcesso = chave;
    montarRetornoNFe(lido, resultado, id);
}

// Consults one CT-e and writes the situation found. Exceptions are logged here and not passed on,
// so one CT-e that cannot be consulted does not stop resolverCTeSelecionados; in that case
// resultado is not assigned.
void TF_eDoc_Nativo::resolverCTe(int id_cte, const std::string& chave, TRetornoManager& resultado) {
    try {
        exibirLog("Consultando CTe ...", kCorLogPadrao);
        TRetornoManager r;
        consultarCTe(chave, r, id_cte);
        if (Pendente(r.situacao)) {
            exibirLog("Setando parâmetros ...", kCorLogPadrao);
            exibirLog("Resolvendo CTe...", kCorLogPadrao);
            // Still pending at SEFAZ: the CT-e keeps its processing mark.
            r.situacao = "P";
        } else if (r.descricaoRetorno.empty()) {
            // Used only when the answer is settled and brought no description of its own, so
            // SEFAZ's text is not overwritten.
            r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", kCorLogPadrao);
        // With true, an answer "D" puts the CT-e back in typing, where it can be corrected and
        // sent again.
        setarSituacaoCTe(r, true);
        exibirResultadoCTe(r);
        resultado = r;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::resolverCTeSelecionados(db::Query& query) {
    RichProgresso.Clear();
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    // Only emission form 1, the normal one, may resolve; the test comes before the selection
    // checks, so nothing has been changed when it refuses.
    if (forma.codigo != 1) {
        MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    try {
        if (!validarSelecaoCTe("R"))
            return;
        for (query.First(); !query.Eof(); query.Next()) {
            TRetornoManager r;
            r.numero_documento = query.FieldByName("NUMERO_DOCUMENTO").AsString();
            const std::string chave = rtl::Trim(query.FieldByName("CHAVE_ACESSO").AsString());
            // The consult is made by key, so a CT-e without one is reported and keeps its
            // situation, and the loop goes on.
            if (chave.empty())
                exibirLog("Atenção! O CTe " + r.numero_documento +
                              " não tem chave de acesso gravada; ele continua em processamento.",
                          kCorLogErro);
            else
                resolverCTe(query.FieldByName("ID_CTE").AsInteger(), chave, r);
            exibirLog("", kCorLogPadrao);
        }
        // Runs once after the loop, over the whole selection, so a CT-e found authorised or
        // cancelled by the consult can have its insurance handled in the same action.
        processarAverbacaoCTe(query);
    } catch (const std::exception& e) {
        remarcarSelecao(query);
        exibirLog(e.what(), kCorLogErro);
    }
}

// ---- billing undo ------------------------------------------------------------------

void TF_eDoc_Nativo::btnDesfazerFaturamentoCTeClick(Component* /*Sender*/) {
    // The permission check comes before the selection is read, and the user's confirmation before
    // any change.
    VerificaPermissaoCTe();
    db::Query& selecao = *selecionarCTe();
    if (!verificaSelecaoFaturamento(selecao))
        return;
    if (MessageDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?",
                   MsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The buttons stay disabled during the work, so both the normal end and the exception path
    // have to enable them again.
    habilitarBotoesEdoc(false, false);
    try {
        // Each CT-e with its own trip; a CT-e undone stays undone when a
        // later one fails.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            desfazerFaturamentoCTe(selecao.FieldByName("ID_CTE_VIAGEM").AsInteger(),
                                   selecao.FieldByName("ID_CTE").AsInteger());
    } catch (...) {
        habilitarBotoesEdoc(true, false);
        // remarcarSelecao logs its own errors, so the exception raised again below is still the
        // original one, and the completion message is not shown.
        remarcarSelecao(selecao);
        throw;
    }
    MessageDlg("Processamento Concluído!", MsgDlgType::mtInformation, mbOK);
    if (db::Query* lista = listaDocumentosAtiva())
        remarcarNotas(*lista);
    habilitarBotoesEdoc(true, false);
}

// The first argument tells whether the load has a trip, taken from the query
// verificarViagemRomaneio left open, which also set the load number passed next. The trip id comes
// before the CT-e id; both are integers, so swapped arguments would still compile.
void TF_eDoc_Nativo::desfazerFaturamentoCTe(int id_cte_viagem, int id_cte) {
    DesfaturarCTe(Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty(),
                  v_sequencial_romaneio_viagem, id_cte_viagem, id_cte);
}
