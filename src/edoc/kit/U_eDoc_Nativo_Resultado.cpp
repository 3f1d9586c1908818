// The answer of SEFAZ about one invoice: the console's result record, the
// contingency registration, the invoice's new situation, the resend of an
// EPEC invoice ignoring the kit's mode, and the result line of the log. The
// cancelled invoice's record and its cancellation in the database too.

#include <cctype>
#include <memory>
#include <optional>

#include "edoc/common/CancelamentoNFe.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;
using framework::SqlLines;

// Shared state of a cancellation. cancelarNFeBanco gathers these seven values into one
// DadosCancelamentoNFe, and of them it writes back JustificativaCancelamento alone.
std::string JustificativaCancelamento;
std::string MotivoCancelamento;
int ReimprimeCancelamento = 0;
int RecepcaoFisicaCancelamento = 0;
int PedidoDestinoCancelamento = 0;
bool CancelarConfirmado = false;
bool vVariosDocumentosComLeitor = false;

namespace {

bool Contem(const std::string& texto, const char* parte) {
    return texto.find(parte) != std::string::npos;
}

// Guards the std::stoi in montarRetornoNFe: "100" passes, while "" and "10a" do not. The cast to
// unsigned char is needed because std::isdigit is undefined for negative values, which accented
// characters can have.
bool SoDigitos(const std::string& texto) {
    if (texto.empty())
        return false;
    for (char c : texto)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A part of the access key (1-based position); empty when the key is short.
std::string ParteChave(const std::string& chave, std::size_t posicao, std::size_t tamanho) {
    // The size test keeps substr within the key. For position 26 and length 9 the key needs at
    // least 34 characters, and the part taken is substr(25, 9).
    return chave.size() >= posicao - 1 + tamanho ? chave.substr(posicao - 1, tamanho)
                                                 : std::string();
}

}  // namespace

// ---- the result record -------------------------------------------------------

void TF_eDoc_Nativo::montarRetornoNFe(const TRetornoManager& bruto, TRetornoManager& resultado,
                                      double id_documento) {
    // Translates SEFAZ's raw answer into the console's record: the parts of the key, SEFAZ's own
    // code and text, and the situation letter. It does not touch the database;
    // atualizarSituacaoNFe does that from the letter.
    try {
        resultado.id_documento = id_documento;
        resultado.chaveAcesso = bruto.chaveAcesso;
        // The last character of the key. The test for empty matters because size() - 1 would wrap
        // around on an empty string.
        resultado.digitoChaveAcesso = bruto.chaveAcesso.empty()
                                          ? std::string()
                                          : bruto.chaveAcesso.substr(bruto.chaveAcesso.size() - 1);
        // The access key has fixed positions: 21-22 model, 23-25 series, 26-34 number, 35 form of
        // emission. Each part is empty on its own when the key is too short for it, so a damaged
        // key does not throw here.
        resultado.modeloDocumento = ParteChave(bruto.chaveAcesso, 21, 2);
        resultado.serie_documento = ParteChave(bruto.chaveAcesso, 23, 3);
        resultado.numero_documento = ParteChave(bruto.chaveAcesso, 26, 9);
        resultado.formaEmissao = ParteChave(bruto.chaveAcesso, 35, 1);
        // EPEC requires model 55 plus one of two signs: the word between spaces in SEFAZ's reason,
        // or form of emission 4 in the key. The result decides whether atualizarSituacaoNFe may
        // resend the invoice.
        resultado.EPEC =
            resultado.modeloDocumento == "55" &&
            (Contem(bruto.descricaoSituacao, " EPEC ") || resultado.formaEmissao == "4");
        // In `bruto` the field situacao holds SEFAZ's numeric code; in `resultado` that code goes
        // to codigoRetorno and situacao receives the letter derived from it below.
        resultado.codigoRetorno = bruto.situacao;
        resultado.descricaoRetorno = bruto.descricaoSituacao;
        resultado.protocolo = bruto.protocolo;
        resultado.dataAutorizacao = bruto.dataAutorizacao;
        resultado.dataCancelamento = bruto.dataCancelamento;
        resultado.protocoloCancelamento = bruto.protocoloCancelamento;
        resultado.dataEncerramento = bruto.dataEncerramento;
        resultado.protocoloEncerramento = bruto.protocoloEncerramento;
        resultado.recibo = bruto.recibo;
        const std::string cStat = rtl::Trim(bruto.situacao);
        // A blank or non-numeric code gives an empty letter, which the resolve treats as pending.
        // A run of digits too long for an int makes std::stoi throw, and the catch below reports
        // it.
        resultado.situacao = SoDigitos(cStat) ? retornaSituacaoPorCStat(std::stoi(cStat)) : "";
        // An authorisation is recorded with its protocol and date: without
        // them the invoice stays in processing for the resolve.
        if (resultado.situacao == "A" &&
            (rtl::Trim(bruto.protocolo).empty() || rtl::Trim(bruto.dataAutorizacao).empty())) {
            // This change has to come before the description is looked up, so that letter and
            // description agree.
            resultado.situacao = "P";
            resultado.descricaoRetorno +=
                " (autorização sem protocolo ou data: a NFe permanece em Processamento)";
        }
        // The text is taken out of the list here, so xmlDestinatario stays valid after the caller
        // frees bruto.XML. No list gives an empty text.
        resultado.xmlDestinatario = bruto.XML ? bruto.XML->Text() : std::string();
        // Cleared first because a reused record could still hold an earlier description, and an
        // empty letter fetches no new one.
        resultado.descricaoSituacao.clear();
        if (!resultado.situacao.empty())
            descricaoSituacaoNFe(resultado.situacao, resultado.descricaoSituacao);
    } catch (const std::exception& e) {
        throw rtl::Exception(
            "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r" +
            std::string(e.what()));
    }
}

void TF_eDoc_Nativo::descricaoSituacaoNFe(const std::string& situacao, std::string& descricao) {
    descricao = DescricaoSituacaoNFe(situacao);
}

void TF_eDoc_Nativo::tratarRetornoContingencia(int id_documento, const TRetornoManager& bruto,
                                               TRetornoManager& resultado,
                                               const std::string& modo) {
    try {
        // The registration is judged from SEFAZ's raw text. Its effect is applied last, because
        // montarRetornoNFe sets the situation and would overwrite whatever AplicarContingencia had
        // put there.
        const bool registrada = RegistradaEmContingencia(modo, bruto.descricaoSituacao);
        montarRetornoNFe(bruto, resultado, id_documento);
        AplicarContingencia(resultado, modo, registrada);
    } catch (const std::exception& e) {
        throw rtl::Exception(
            "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r" +
            std::string(e.what()));
    }
}

// ---- the invoice's situation -------------------------------------------------

void TF_eDoc_Nativo::atualizarSituacaoNFe(const TRetornoManager& resultado, bool reenviar) {
    // Turns the letter into the matching change of the invoice: "A" authorised, "G" denied, "C"
    // cancelled, "P" processing, "D" typing. Another letter, or an empty one, changes nothing.
    const std::string& letra = resultado.situacao;
    const double id = resultado.id_documento;
    if (letra == "A") {
        setarNFeAutorizada(resultado.protocolo, resultado.dataAutorizacao, letra, id);
    } else if (letra == "G") {
        setarNFeDenegada(id);
    } else if (letra == "C") {
        setarSituacaoNFeCancelada(id, resultado.protocoloCancelamento, resultado.dataCancelamento,
                                  resultado.xmlDestinatario);
    } else if (letra == "P") {
        setarNFeProcessamento(id);
        validarRegraTransportadora(id);
        // Two conditions are needed for the resend: the caller asks for it and the record is
        // marked EPEC. The answer of the resend comes back through this same method.
        if (reenviar && resultado.EPEC) {
            TRetornoManager reenvio;
            reenviarNFeIgnorarModo(rtl::WholeNumberText(id), resultado.chaveAcesso, reenvio);
        }
    } else if (letra == "D") {
        // Going back to typing also resets the form of emission to 1 with a blank justification,
        // so what was set for the earlier attempt does not stay on the invoice.
        setarNFeDigitacao(id);
        setarFormaEmissaoNFe(static_cast<int>(id), 1, "");
    }
}

// This method and the four after it forward to free functions whose names differ in the capital S
// alone. The case matters: with a small s the method would call itself.
void TF_eDoc_Nativo::setarNFeAutorizada(const std::string& protocolo,
                                        const std::string& dataAutorizacao,
                                        const std::string& situacao, double id) {
    SetarNFeAutorizada(protocolo, dataAutorizacao, situacao, id);
}

void TF_eDoc_Nativo::setarNFeDenegada(double id) {
    SetarNFeDenegada(id);
}

void TF_eDoc_Nativo::setarNFeDigitacao(double id) {
    SetarNFeDigitacao(id);
}

void TF_eDoc_Nativo::setarNFeProcessamento(double id_nota) {
    SetarNFeProcessamento(id_nota);
}

void TF_eDoc_Nativo::setarFormaEmissaoNFe(int id, int forma, const std::string& justificativa) {
    SetarFormaEmissaoNFe(id, forma, justificativa);
}

// ---- the resend of an EPEC invoice ---------------------------------------------

void TF_eDoc_Nativo::reenviarNFeIgnorarModo(const std::string& id, const std::string& /*chave*/,
                                            TRetornoManager& resultado) {
    // Builds the invoice's text again, adds the line that ignores the kit's mode, signs, sends,
    // and then asks for the receipt and applies each protocol. An error at any step is rethrown as
    // rtl::Exception with the same message, including the one std::stod raises for an id that is
    // not a number.
    try {
        const double idNota = std::stod(id);
        exibirLog("Envio NFe...", kCorLogPadrao);
        // The invoice is put in processing before anything is sent, and the early return for an
        // answer other than 103 relies on this: it changes no situation itself.
        setarNFeProcessamento(idNota);
        TNFe nfe;
        nfe.id_nota = static_cast<int>(idNota);
        gerarTX2NFe(nfe);
        rtl::TStringList lista;
        // The text is copied into a local list, so the extra line below is not added to nfe.NFe. A
        // null list leaves just that extra line.
        if (nfe.NFe)
            lista = *nfe.NFe;
        lista.Add("ignorarmodo=true");
        exibirLog("Enviando NFe...aguardando retorno da SEFAZ", kCorLogPadrao);
        std::string assinado;
        // `assinado` is filled inside the callback, so it can be used once
        // PrepararComNumerosNoDisco has returned.
        PrepararComNumerosNoDisco(
            [&] { assinado = spdNFe->AssinarNota(spdNFe->ConverterLoteParaXml(lista.Text())); });
        const std::string resposta = spdNFe->EnviarNF("1", assinado, false);
        // Checks the raw answer before it is parsed as a receipt.
        validaException(resposta);
        TRetornoManager envio;
        lerRetornoReciboCTeMDFe(resposta, envio);
        // Owns the list read with the answer, so both the early return and an exception free it.
        std::unique_ptr<rtl::TStringList> xmlEnvio(envio.XML);
        exibirLog("Processando retorno...", kCorLogPadrao);
        if (rtl::Trim(envio.situacao) != "103") {
            // Not received: the invoice stays in processing, SEFAZ's answer
            // is shown for the user to act on.
            exibirLog("NFe: " + ParteChave(nfe.chave_acesso, 26, 9) + " : Código " +
                          rtl::Trim(envio.situacao) + "  " + envio.descricaoSituacao,
                      kCorLogErro);
            resultado = envio;
            // The copy above also copied the pointer that xmlEnvio frees on return. Without this
            // line the caller would be left with a dangling pointer.
            resultado.XML = nullptr;
            return;
        }
        TRetornoRecibo recibo;
        // The quantity is 1 because a single invoice was sent in this batch.
        lerRetornoReciboNFe(spdNFe->ConsultarRecibo(envio.recibo), 1, recibo);
        TFormaEmissao forma;
        formaEmissaoNFe(forma);
        // For each protocol the receipt number is stored first, then the situation, the XML and
        // the log line. With no protocols the loop does nothing and `resultado` stays as the
        // caller passed it.
        for (TRetornoManager& protocolo : recibo.protNFe) {
            if (!rtl::Trim(envio.recibo).empty())
                gravarReciboNFe(static_cast<int>(idNota), envio.recibo);
            TRetornoManager r;
            tratarRetornoContingencia(static_cast<int>(idNota), protocolo, r, forma.descricao);
            atualizarSituacaoNFe(r, true);
            gravarXmlAutorizadoNFe(static_cast<int>(idNota), r);
            exibirResultadoNFe(r, "NFe");
            // With more than one protocol the caller receives the last one.
            resultado = r;
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- the result line -----------------------------------------------------------

void TF_eDoc_Nativo::exibirResultadoNFe(const TRetornoManager& resultado,
                                        const std::string& documento) {
    // `cor` starts as the default colour and is passed to LinhaResultado along with the record, so
    // the line and its colour are settled together.
    int cor = kCorLogPadrao;
    const std::string linha = LinhaResultado(resultado, documento, cor);
    exibirLog(linha, cor);
}

// ---- cancelled invoices ----------------------------------------------------------

void TF_eDoc_Nativo::setarSituacaoNFeCancelada(double id_nota_fiscal,
                                               const std::string& protocoloCancelamento,
                                               const std::string& dataCancelamento,
                                               const std::string& xmlDestinatario) {
    try {
        // The row already loaded is reused when it is this invoice's; otherwise the query is
        // reopened for the id. The order of the tests keeps the field from being read on a closed
        // or empty query.
        if (!Q_cancelamento.Active() || Q_cancelamento.IsEmpty() ||
            Q_cancelamento.FieldByName("ID_NOTA_FISCAL").AsFloat() != id_nota_fiscal) {
            Q_cancelamento.Close();
            Q_cancelamento.ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
            Q_cancelamento.Open();
        }
        if (Q_cancelamento.IsEmpty())
            throw rtl::Exception("Nota fiscal " + rtl::WholeNumberText(id_nota_fiscal) +
                                 " não encontrada.");
        // The cancellation procedure ran the package already for this
        // invoice (once per invoice).
        if (notaCanceladaNoBanco_ != id_nota_fiscal)
            cancelarNFeBanco(Q_cancelamento.FieldByName("ID_NOTA_FISCAL").AsInteger(),
                             Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        // Runs whether or not the package was called just above, so SEFAZ's protocol, date and XML
        // are recorded in both cases.
        GravarNFeCancelada(id_nota_fiscal, protocoloCancelamento, dataCancelamento,
                           xmlDestinatario);
    } catch (const std::exception& e) {
        throw rtl::Exception(MensagemErroBanco(e.what()));
    }
}

void TF_eDoc_Nativo::cancelarNFeBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento) {
    // Works without a loaded row too: the justification is then absent and the selection's values
    // fall back to 0.
    const bool temLinha = Q_cancelamento.Active() && !Q_cancelamento.IsEmpty();
    // Keeps "no justification" apart from an empty one: it has no value when there is no row or
    // the column is NULL.
    std::optional<std::string> justificativaNota;
    if (temLinha && !Q_cancelamento.FieldByName("JUSTIFICATIVA_CANCELAMENTO").IsNull())
        justificativaNota = Q_cancelamento.FieldByName("JUSTIFICATIVA_CANCELAMENTO").AsString();
    const bool temSelecao = Q_NFeSelecionada.Active() && !Q_NFeSelecionada.IsEmpty();
    // Reads an integer from the selected invoice, or gives 0 when nothing is selected.
    auto daLinha = [&](const char* campo) {
        return temSelecao ? Q_NFeSelecionada.FieldByName(campo).AsInteger() : 0;
    };
    // The values are matched to the fields by position, so their order here must follow the order
    // of the fields in DadosCancelamentoNFe.
    DadosCancelamentoNFe dados{JustificativaCancelamento, MotivoCancelamento,
                               ReimprimeCancelamento,     RecepcaoFisicaCancelamento,
                               PedidoDestinoCancelamento, CancelarConfirmado,
                               vVariosDocumentosComLeitor};
    CancelarNFeNoBanco(dados, id_nota_fiscal, data_cancelamento, justificativaNota,
                       daLinha("ID_RECEPCAO_PRODUTO"), daLinha("SEQUENCIAL_PEDIDO_DESTINO"));
    // The justification may have been settled during the call, so it goes back to the shared
    // variable; the other six are not written back.
    JustificativaCancelamento = dados.justificativa;
}
