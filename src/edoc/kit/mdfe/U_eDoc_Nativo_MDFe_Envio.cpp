// "Envia" and "Resolve" on the MDF-e page: the selection checks, one batch
// number for the send, then each marked manifest on its own in the grid's
// order: the emission form, the processing mark, its TX2, the kit's XML,
// signature and synchronous send, the answer applied to the manifest and its
// result line; the situation writers, the consult and the resolve.

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "edoc/common/SelecaoMDFe.h"
#include "edoc/common/SituacaoMDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// The answers a resolve cannot settle yet.
bool Pendente(const std::string& situacao) {
    // An empty situation counts as pending as well, so an answer that brings none keeps the
    // manifest in processing.
    return situacao == "P" || situacao.empty() || situacao == "REGISTRADA" ||
           situacao == "ENVIADA" || situacao == "REJEITADA";
}

// A file that cannot be opened gives an empty text and no exception, which is why enviarMDFe tests
// that the file exists before calling this.
std::string LerArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// An exception from enviarMDFe ends the whole send: manifests already answered keep the situation
// written for them, and the ones after the failure are not tried. The marks are restored on both
// paths.
void TF_eDoc_Nativo::gerenciarEnvioMDFe(db::Query& query) {
    // A load whose invoices are not final yet holds its manifest back.
    if (query.Active() && !query.IsEmpty()) {
        // The value returned is the document number for the warning; no value lets the send go on.
        // The test comes before the log is cleared or a situation is written.
        if (const auto numero =
                MDFeComNotasPendentes(query.FieldByName("ID_MDFE").AsFloat(),
                                      query.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat())) {
            Aviso("Atenção! Não foi possível transmitir MDFe: Documento " + *numero +
                  "\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou "
                  "Contingência.");
            return;
        }
    }
    try {
        if (!validarSelecaoMDFe("E"))
            return;
        RichProgresso.Clear();
        TRetornoManager retorno;
        enviarMDFe(query, retorno);
        exibirLog("", kCorLogPadrao);
        // The authorised manifests go to their parties' invoicing addresses.
        gerenciaReenvioEmailsMDFe(query, true);
        // The IDs to mark again are read from query, so it must still hold the selection at this
        // point.
        remarcarSelecaoMDFe(query);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(query);
        exibirLog(e.what(), kCorLogErro);
    }
}

// Serves both operations: "E" checks a send, and any other value is treated as a resolve. Each
// refusal shows its own warning, so callers simply return on false.
bool TF_eDoc_Nativo::validarSelecaoMDFe(const std::string& operacao) {
    if (!Q_MDFeSelecionado.Active() || Q_MDFeSelecionado.IsEmpty()) {
        Aviso("Atenção! Selecione um MDFe para prosseguir! ");
        return false;
    }
    const bool envio = operacao == "E";
    // The letter passed is the situation the operation requires, "D" to send and "P" to resolve. A
    // mismatch refuses the selection as a whole; no row is dropped from it.
    if (MDFeSelecionadoForaDaSituacao(envio ? "D" : "P")) {
        Aviso(envio ? "Atenção! Somente é permitido enviar MDFe em Digitação!\r"
                      "Utilize o botão resolver caso tenha MDFe em Processamento."
                    : "Atenção! Somente é permitido resolver MDFe em Processamento!\r"
                      "Utilize o botão enviar caso tenha MDFe em Digitação.");
        return false;
    }
    if (envio) {
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        std::string motivo;
        motivoContingencia(motivo);
        // Code 2 is contingency, as formaEmissaoMDFe sets it. A reason made only of blanks counts
        // as missing, and in normal mode the reason is not tested.
        if (forma.codigo == 2 && rtl::Trim(motivo).empty()) {
            Aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
            return false;
        }
    }
    return true;
}

// Takes each manifest through its full round trip before starting the next. Nothing is caught
// here, so an error leaves the loop at once. On return resultado holds the result of the last
// manifest sent, not a summary of the batch.
void TF_eDoc_Nativo::enviarMDFe(db::Query& query, TRetornoManager& resultado) {
    exibirLog("Montando lote de envio MDFe...", kCorLogPadrao);
    // A single sequence value is drawn per call, and each manifest of the loop gets it in its TX2.
    const double lote = ProximoValorSequencia("velta_fis.sq_mdfe_numero_lote");
    // Each manifest goes once, in the order the grid shows them.
    std::set<double> enviados;
    for (const double id : IdsDaGrade(cxGridDBTVMDFe, "ID_MDFE")) {
        // The grid lists unselected manifests too; those fail the Locate and are passed over. The
        // set keeps an ID that the grid gives twice from being transmitted twice. A successful
        // Locate also places query on the row whose number is read below.
        if (enviados.count(id) || !query.Locate("ID_MDFE", rtl::Variant(id)))
            continue;
        enviados.insert(id);
        const std::string numero = query.FieldByName("NUMERO_MDFE").AsString();
        TMDFe rMDFe;
        rMDFe.id_mdfe = static_cast<int>(id);
        // The emission form goes into the record before the TX2 is generated from it, and its
        // description is needed again when the answer is handled.
        setarFormaEmissaoMDFe(rMDFe);
        // The processing mark is written before anything is transmitted. If the conversion, the
        // signature or the send then fails, the manifest stands in "P", where the resolve accepts
        // it and a second send is refused.
        setarSituacaoMDFeProcessamento(id);
        gerarTX2MDFe(rMDFe, lote);
        const std::string tx2 = "Formato=tx2\r\n" + rMDFe.MDFe->Text();
        exibirLog("MDFe " + numero + " adicionado ao lote.", kCorLogPadrao);
        exibirLog("Enviando Lote...aguardando retorno da SEFAZ", kCorLogPadrao);
        const std::string xml = spdMDFe->ConverterTx2ParaXml(tx2);
        // The signature covers the XML's content, so the text must not be altered between signing
        // and sending.
        const std::string assinado = spdMDFe->AssinarMDFe(xml);
        const std::string resposta = spdMDFe->EnviarMDFeSincrono(assinado);
        // The raw answer is checked before it is parsed, so an answer refused here never reaches
        // the situation writers.
        validaException(resposta);

        TRetornoManager bruto;
        std::unique_ptr<rtl::TStringList> lido;
        lerRetornoReciboCTeMDFe(resposta, bruto);
        // The list left in bruto.XML passes to lido, which frees it at the end of the iteration.
        // The raw pointer is cleared so that it can later hold only the distribution XML.
        lido.reset(bruto.XML);
        bruto.XML = nullptr;
        // An answer without a key takes the key of the manifest just sent; without it the file
        // name below could not be formed.
        if (rtl::Trim(bruto.chaveAcesso).empty())
            bruto.chaveAcesso = rMDFe.chave_acesso;
        const std::string pasta = spdMDFe->DiretorioXmlDestinatario;
        // A slash is added only where the folder lacks one: "/xml" and "/xml/" both lead to the
        // same file, named after the key with "-mdfe.xml".
        const std::string arquivo = pasta + (pasta.empty() || pasta.back() == '/' ? "" : "/") +
                                    bruto.chaveAcesso + "-mdfe.xml";
        std::unique_ptr<rtl::TStringList> distribuicao;
        // With no folder set or no such file, bruto.XML stays null and the answer is handled
        // without a distribution XML.
        if (!pasta.empty() && os::FileExists(arquivo)) {
            const std::string texto = LerArquivo(arquivo);
            gravarXmlMDFe(id, texto);
            distribuicao = std::make_unique<rtl::TStringList>();
            distribuicao->SetText(texto);
            // A borrowed pointer: distribuicao keeps ownership until the iteration ends, and bruto
            // drops the pointer once the answer has been handled.
            bruto.XML = distribuicao.get();
        }
        TRetornoManager r;
        tratarRetornoContingencia(static_cast<int>(id), bruto, r, rMDFe.descricaoFormaEmissao);
        bruto.XML = nullptr;
        r.numero_documento = numero;
        // With false, an answer of "D" writes nothing, so a transmitted manifest keeps its
        // processing mark and does not return to typing.
        setarSituacaoMDFe(r, false);
        exibirResultadoMDFe(r);
        resultado = r;
        // The lists of this iteration are about to be freed, so the copy handed to the caller must
        // not keep a pointer to one of them.
        resultado.XML = nullptr;
    }
    // The manifests now authorised go to their parties by e-mail, silently.
    gerenciaReenvioEmailsMDFe(*selecionarMDFe(), true);
}

// Reads the form and the reason from the screen for each manifest, so the record follows the combo
// as it stands at that moment.
void TF_eDoc_Nativo::setarFormaEmissaoMDFe(TMDFe& rMDFe) {
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    std::string motivo;
    motivoContingencia(motivo);
    SetarFormaEmissaoMDFe(rMDFe, forma, motivo);
}

// ---- situations -----------------------------------------------------------------

void TF_eDoc_Nativo::setarSituacaoMDFeProcessamento(double id_mdfe) {
    SetarMDFeProcessamento(id_mdfe);
}

void TF_eDoc_Nativo::setarSituacaoMDFeAutorizada(const TRetornoManager& resultado) {
    SetarMDFeAutorizada(resultado);
}

void TF_eDoc_Nativo::setarSituacaoMDFeDenegado(double id_mdfe) {
    SetarMDFeDenegado(id_mdfe);
}

void TF_eDoc_Nativo::setarSituacaoMDFeCancelado(const std::string& /*chave*/,
                                                const rtl::TStringList* xml, double id_mdfe,
                                                const std::string& dataCancelamento) {
    // A null list is passed on as an empty text, so callers may cancel without having an XML.
    SetarMDFeCancelado(id_mdfe, xml == nullptr ? std::string() : xml->Text(), dataCancelamento);
}

void TF_eDoc_Nativo::setarSituacaoMDFeDigitacao(double id_mdfe) {
    SetarMDFeDigitacao(id_mdfe);
}

void TF_eDoc_Nativo::setarSituacaoMDFeEncerrada(const TRetornoManager& resultado) {
    SetarMDFeEncerrada(resultado);
}

// Picks the writer by the situation letter of the answer. A letter outside this chain, or "D" when
// digitacao is false, writes nothing and leaves the manifest as it was.
void TF_eDoc_Nativo::setarSituacaoMDFe(const TRetornoManager& resultado, bool digitacao) {
    const std::string& letra = resultado.situacao;
    const double id = resultado.id_documento;
    if (letra == "E") {
        setarSituacaoMDFeEncerrada(resultado);
    } else if (letra == "A") {
        setarSituacaoMDFeAutorizada(resultado);
    } else if (letra == "G") {
        setarSituacaoMDFeDenegado(id);
    } else if (letra == "C") {
        // The writer expects a list, so the XML text is wrapped in a local one that lives only for
        // the call.
        rtl::TStringList xml;
        xml.SetText(resultado.xmlDestinatario);
        setarSituacaoMDFeCancelado(resultado.chaveAcesso, &xml, id, resultado.dataCancelamento);
    } else if (letra == "P") {
        setarSituacaoMDFeProcessamento(id);
    } else if (letra == "D" && digitacao) {
        setarSituacaoMDFeDigitacao(id);
    }
}

void TF_eDoc_Nativo::gravarXmlMDFe(double id_mdfe, const std::string& xml) {
    GravarXmlMDFe(id_mdfe, xml);
}

void TF_eDoc_Nativo::exibirResultadoMDFe(const TRetornoManager& resultado) {
    int cor = kCorLogPadrao;
    const std::string linha = LinhaResultadoMDFe(resultado, cor);
    exibirLog(linha, cor);
}

// ---- consult and resolve -----------------------------------------------------------

void TF_eDoc_Nativo::consultarMDFe(const std::string& chave, TRetornoManager& resultado,
                                   double id_mdfe) {
    lerConsultaDocumento(spdMDFe->ConsultarMDFe(chave), "chMDFe", chave, resultado, id_mdfe);
}

// Settles a manifest by consulting its key; it is not transmitted again. Exceptions end in the
// log, so the loop over the selection goes on with the next manifest, and resultado then keeps
// what the caller put in it.
void TF_eDoc_Nativo::resolverMDFe(double id_mdfe, const std::string& chave,
                                  TRetornoManager& resultado) {
    try {
        exibirLog("Consultando MDFe ...", kCorLogPadrao);
        TRetornoManager r;
        consultarMDFe(chave, r, id_mdfe);
        if (Pendente(r.situacao)) {
            exibirLog("Setando parâmetros ...", kCorLogPadrao);
            exibirLog("Resolvendo MDFe...", kCorLogPadrao);
            // Still pending at SEFAZ: the manifest keeps its processing mark.
            r.situacao = "P";
        }
        exibirLog("Processando retorno...", kCorLogPadrao);
        // The number comes from the caller's record because r starts out new. It has to be copied
        // before the result line is shown and before r overwrites resultado.
        r.numero_documento = resultado.numero_documento;
        // With true, an answer of "D" puts the manifest back into typing, from where
        // validarSelecaoMDFe lets it be sent again.
        setarSituacaoMDFe(r, true);
        exibirResultadoMDFe(r);
        resultado = r;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::resolverMDFeSelecionados(db::Query& query) {
    RichProgresso.Clear();
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    // Only code 1 goes on. With the combo on "Contingência" the code is 2, and the method stops
    // before the selection is checked or any key is consulted.
    if (forma.codigo != 1) {
        Aviso("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        return;
    }
    try {
        if (!validarSelecaoMDFe("R"))
            return;
        for (query.First(); !query.Eof(); query.Next()) {
            TRetornoManager r;
            r.numero_documento = query.FieldByName("NUMERO_MDFE").AsString();
            // A key made only of blanks counts as missing. The consult works by key, so such a
            // manifest is reported in the log and the loop moves on with its situation unchanged.
            const std::string chave = rtl::Trim(query.FieldByName("CHAVE_ACESSO").AsString());
            if (chave.empty())
                exibirLog("Atenção! O MDFe " + r.numero_documento +
                              " não tem chave de acesso gravada; ele continua em processamento.",
                          kCorLogErro);
            else
                resolverMDFe(query.FieldByName("ID_MDFE").AsFloat(), chave, r);
            exibirLog("", kCorLogPadrao);
        }
        remarcarSelecaoMDFe(query);
    } catch (const std::exception& e) {
        // Errors of a single consult are handled inside resolverMDFe; this path is for the rest,
        // such as a failure while checking the selection or reading its rows.
        remarcarSelecaoMDFe(query);
        exibirLog(e.what(), kCorLogErro);
    }
}
