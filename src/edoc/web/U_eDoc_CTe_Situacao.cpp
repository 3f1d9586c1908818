// The web-API console's CT-e situations (the shared one-row writes), the
// reading of a CT-e cancellation reply, the checks of a CT-e selection
// before cancellation, XML export and e-mail, and "Desfazer Manifestação",
// the undo of the billing of trip CT-e in typing.

#include <string>

#include "edoc/common/SelecaoFaturamento.h"
#include "edoc/common/SituacaoCTe.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

constexpr int kCorSucessoCTe = 32768;

// The numbers of the rows from the current one that `recusada` refuses,
// joined by ","; `linhas` counts them all.
template <class Recusa>
std::string NumerosRecusados(db::Query& selecao, int& linhas, Recusa recusada) {
    std::string numeros;
    linhas = 0;
    for (; !selecao.Eof(); selecao.Next()) {
        ++linhas;
        // `recusada` returns true for a row that must be refused, the opposite of a filter. With
        // rows 10 (A), 11 (D) and 12 (D) and a test for "not A", the result is "11,12" and linhas
        // is 3.
        if (!recusada(selecao))
            continue;
        if (!numeros.empty())
            numeros += ",";
        numeros += selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
    }
    return numeros;
}

// Shows the text, then aborts, so it never returns to the caller: the checks below need no return
// after it, and a check that does return has refused nothing. The user has already read the
// reason, which is why the exception carries no text.
void Recusa(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
    throw rtl::EAbort();
}

// Shared by the export and the e-mail check, so a change here moves both. An empty SITUACAO counts
// as neither and is refused.
bool AutorizadaOuCancelada(db::Query& q) {
    const std::string s = q.FieldByName("SITUACAO").AsString();
    return s == "A" || s == "C";
}

const char* const kSelecioneCTe = "Atenção! Selecione uma CTe para prosseguir! ";

}  // namespace

void TF_eDoc::setarSituacaoCTeProcessamento(double id_cte) {
    SetarCTeProcessamento(id_cte);
}

void TF_eDoc::setarSituacaoCTeAutorizada(const TRetornoManager& resultado) {
    SetarCTeAutorizada(resultado);
}

void TF_eDoc::setarSituacaoCTeDenegado(double id_cte) {
    SetarCTeDenegado(id_cte);
}

void TF_eDoc::setarSituacaoCTeDigitacao(double id_cte) {
    SetarCTeDigitacao(id_cte);
}

// Splits the reply into protocol, code and message, then writes the cancellation only for an
// accepted code. `codigo` and mensagemCancelamentoCTe are set before the code is tested, so they
// hold the server's answer even when this throws.
void TF_eDoc::validaRetornoCancelamentoCTe(const std::string& retorno, std::string& codigo,
                                           double id_cte) {
    std::string resto = retorno;
    // Each call cuts the next field off the front of `resto`, so the order of the calls is the
    // order of the fields. With "|" as delimitador, "77|135|Evento registrado" gives "77", then
    // "135", and leaves "Evento registrado". When no delimiter is left, the field takes the whole
    // text and `resto` becomes empty.
    auto campo = [&]() {
        const std::size_t p = delimitador.empty() ? std::string::npos : resto.find(delimitador);
        std::string valor = resto.substr(0, p);
        resto = p == std::string::npos ? std::string() : resto.substr(p + delimitador.size());
        return valor;
    };
    const std::string protocolo = campo();
    codigo = campo();
    mensagemCancelamentoCTe = resto;
    // A reply without delimiters leaves `codigo` empty, so it also ends here and the CT-e row
    // stays as it was.
    if (codigo != "101" && codigo != "135")
        throw rtl::Exception(resto);
    db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    p.CreateParam("PROTOCOLO").SetAsString(protocolo);
    // The justification comes from dadosCancelamentoNFe, the same answer the NF-e cancellation
    // uses, so it has to be filled before this reply is handled.
    p.CreateParam("JUSTIFICATIVA").SetAsString(dadosCancelamentoNFe.justificativa);
    // The cancelling user is the one of the database session, taken by the statement itself, so no
    // parameter carries it.
    framework::Execute(
        "UPDATE VELTA_FIS.CTE\n"
        "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,\n"
        "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,\n"
        "       USUARIO_CANCELAMENTO = TRIM(USER),\n"
        "       SITUACAO = 'C'\n"
        " WHERE ID_CTE = :ID_CTE",
        p);
    exibirLog("", kCorSucessoCTe);
    exibirLog(resto, kCorSucessoCTe);
}

// ---- selection checks ------------------------------------------------------------

void TF_eDoc::verificaSelecaoCancelamentoCTe(db::Query& selecao) {
    int linhas = 0;
    int scan = 0;
    const std::string numeros = NumerosRecusados(selecao, linhas, [&](db::Query& q) {
        if (q.FieldByName("FORMA_EMISSAO").AsInteger() == 3)
            ++scan;
        return q.FieldByName("SITUACAO").AsString() != "A";
    });
    if (!numeros.empty())
        Recusa("Não é permitido o cancelamento da(s) CTe(s) " + numeros +
               " pois somente é permitido o cancelamento de CTe Autorizadas! ");
    // An empty selection refuses no row, so `numeros` is empty for it too; only the row count
    // tells it from a selection that was wholly accepted.
    if (linhas == 0)
        Recusa(kSelecioneCTe);
    if (scan > 0 && formaEmissaoSelecionada().codigo != 3)
        Recusa(
            "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
            "selecionada transmitida em Contigência SCAN ");
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(db::Query& selecao) {
    int linhas = 0;
    // One refused row stops the export of the whole selection, and the message names every refused
    // number at once.
    const std::string numeros =
        NumerosRecusados(selecao, linhas, [](db::Query& q) { return !AutorizadaOuCancelada(q); });
    if (!numeros.empty())
        Recusa("A(s) CTe(s) " + numeros +
               " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
               "CTes Autorizadas ou Canceladas! ");
    if (linhas == 0)
        Recusa(kSelecioneCTe);
}

void TF_eDoc::verificaSelecaoReenviarEmailCTe(db::Query& selecao) {
    int linhas = 0;
    // The same situations as for the XML export are accepted; only the text of the refusal
    // differs.
    const std::string numeros =
        NumerosRecusados(selecao, linhas, [](db::Query& q) { return !AutorizadaOuCancelada(q); });
    if (!numeros.empty())
        Recusa("Para a(s) cte(s) " + numeros +
               " selecionada(s) não é permitido envio de email! Somente é permitido enviar "
               "e-mail de CTes Autorizadas ou Canceladas! ");
    if (linhas == 0)
        Recusa(kSelecioneCTe);
}

// ---- billing undo ----------------------------------------------------------------------

void TF_eDoc::btnDesfazerFaturamentoCTeClick(Component* /*Sender*/) {
    VerificaPermissaoCTe();
    db::Query& selecao = *selecionarCTe();
    if (!SelecaoFaturamentoPermitida(selecao, DocumentoDesfazer::CTe))
        return;
    if (MessageDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?",
                   MsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Switched off only after the last early return, so a refused selection or a "no" leaves the
    // buttons as they were.
    habilitarBotoes(false, false);
    try {
        // Each CT-e with its own trip; one undone stays undone when a later
        // one fails.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            desfaturarCTe(selecao.FieldByName("ID_CTE_VIAGEM").AsInteger(),
                          selecao.FieldByName("ID_CTE").AsInteger());
    } catch (...) {
        // The buttons must come back whatever was thrown, hence the catch of everything; the
        // rethrow leaves the reporting to the caller and skips the "Concluído" message.
        habilitarBotoes(true, false);
        throw;
    }
    MessageDlg("Processamento Concluído!", MsgDlgType::mtInformation, mbOK);
    habilitarBotoes(true, false);
}

void TF_eDoc::desfaturarCTe(int id_cte_viagem, int id_cte) {
    // Active() is tested first so that IsEmpty() is asked only of an open query. The romaneio
    // sequence is a member and so the same for each CT-e of the loop, while the trip id changes
    // with the row.
    DesfaturarCTe(Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty(),
                  v_sequencial_romaneio_viagem, id_cte_viagem, id_cte);
}
