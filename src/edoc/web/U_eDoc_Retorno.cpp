// The web-API console's reading of the server's answer about an NF-e: one
// consult line into the result record and its situation letter, the
// contingency rules, the situation written to the invoice, the authorised
// XML kept as the server holds it, the discard at the server and the
// result line of the log; the emission form and reason stored on an
// invoice.

#include "edoc/common/ChaveAutorizada.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;

namespace {

// The match is case-sensitive, so apart from the raw search for " EPEC " the callers pass text
// already upper-cased and compare it with unaccented capitals.
bool Contem(const std::string& texto, const char* parte) {
    return texto.find(parte) != std::string::npos;
}

// The reply carries values without names, so lerRetornoManager reads them by position in exactly
// this order. A field added, removed or moved here needs the same change there, or every later
// value lands in the wrong member.
constexpr const char* kCamposChave =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,"
    "serie,nprotcanc";

}  // namespace

// Rebuilds the record from scratch, so anything a caller stored in it earlier is lost. An empty
// line is accepted: the fields stay blank and so does the situation, which resolverNFe treats as
// still unsettled.
void TF_eDoc::lerRetornoManager(const std::string& linha, TRetornoManager& r, double id) {
    try {
        r = TRetornoManager();
        r.id_documento = id;
        r.retorno_completo = linha;
        // Searched in the whole line before it is split, so the word counts in whichever field it
        // appears, provided it has a space on both sides.
        const bool evidenciaEpec = Contem(linha, " EPEC ");
        // The fields in the order of the consult's list; the last ones take
        // the rest of the line when no delimiter follows.
        std::string resto = linha;
        // Each call cuts one field off the front of the remaining text. With "|" as delimiter,
        // "a|b" yields "a", then "b", then empty strings, so a short line leaves the later fields
        // blank instead of failing.
        auto proximo = [&]() {
            const std::size_t p = delimitador.empty() ? std::string::npos : resto.find(delimitador);
            std::string campo = resto.substr(0, p);
            resto = p == std::string::npos ? std::string() : resto.substr(p + delimitador.size());
            return campo;
        };
        r.protocolo = rtl::Trim(proximo());
        r.chaveAcesso = rtl::Trim(proximo());
        const std::string& chave = r.chaveAcesso;
        r.digitoChaveAcesso = chave.empty() ? std::string() : chave.substr(chave.size() - 1);
        // In the 44-digit key the 35th digit is the emission form and digits 21 and 22 are the
        // model. The length checks keep substr from throwing on a blank or truncated key.
        r.formaEmissao = chave.size() >= 35 ? chave.substr(34, 1) : std::string();
        r.modeloDocumento = chave.size() >= 22 ? chave.substr(20, 2) : std::string();
        r.EPEC = r.modeloDocumento == "55" && (evidenciaEpec || r.formaEmissao == "4");
        r.codigoRetorno = proximo();
        r.descricaoRetorno = proximo();
        const std::string palavra = rtl::UpperCase(rtl::Trim(proximo()));
        r.eMailEnviado = proximo();
        r.destinatariosEmail = proximo();
        r.dataCancelamento = rtl::Trim(proximo());
        r.dataAutorizacao = rtl::Trim(proximo());
        r.numero_documento = rtl::Trim(proximo());
        r.serie_documento = rtl::Trim(proximo());
        r.protocoloCancelamento = rtl::Trim(proximo());
        if (documentoMDFeAtivo()) {
            // A manifest's closing follows; its lines carry no XML.
            r.dataEncerramento = rtl::Trim(proximo());
            r.protocoloEncerramento = rtl::Trim(proximo());
            resto.clear();
        }
        // What follows is the recipient's XML, its CDATA opening skipped.
        if (!rtl::Trim(resto).empty())
            extrairXMLProcessado(resto, r.xmlDestinatario);
        const std::string descricao = rtl::UpperCase(r.descricaoRetorno);
        // Separates a real refusal from one that reports an existing authorisation. "REJEITADA"
        // normally gives "D", but with "AUTORIZADO" in the reason, or under EPEC, it gives "P", so
        // the invoice is not discarded. "RECEBIDA" with neither keeps the word itself as its
        // situation.
        const bool autorizado = Contem(descricao, "AUTORIZADO");
        if (palavra == "ENCERRADA")
            r.situacao = "E";
        else if (palavra == "AUTORIZADA")
            r.situacao = "A";
        else if (palavra == "CANCELADA")
            r.situacao = "C";
        else if (palavra == "DENEGADA")
            r.situacao = "G";
        else if ((palavra == "REJEITADA" || palavra == "INUTILIZADA") && !autorizado && !r.EPEC)
            r.situacao = "D";
        else if ((palavra == "REJEITADA" || palavra == "RECEBIDA") && (autorizado || r.EPEC))
            r.situacao = "P";
        else
            r.situacao = palavra;
        // Runs after the mapping above because it overrides its result. "REJEITADA" with a reason
        // containing "DUPLICIDADE" first becomes "D" and then "P", which keeps aplicarSituacaoNFe
        // from discarding the invoice and returning it to typing.
        if (Contem(descricao, "INDEVIDO") || Contem(descricao, "EXISTE CT-E JA AUTORIZADO") ||
            Contem(descricao, "LOTE EM PROCESSAMENTO") || Contem(descricao, "DUPLICIDADE"))
            r.situacao = "P";
        else if (TabSheetMDFe.TabVisible() && Contem(descricao, "POSTERIOR A DATA/HORA"))
            r.situacao = "P";
        // Never "A" without the authority's protocol: it stays in
        // processing for the resolve.
        if (r.situacao == "A" && r.protocolo.empty()) {
            r.situacao = "P";
            r.descricaoRetorno += " (autorização sem protocolo: a NFe permanece em Processamento)";
        }
        if (!r.situacao.empty())
            r.descricaoSituacao =
                TabSheetNFSe.TabVisible() ? r.situacao : DescricaoSituacaoNFe(r.situacao);
    } catch (const std::exception& e) {
        throw rtl::Exception(
            "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r" +
            std::string(e.what()));
    }
}

// Nine characters is the length of "<![CDATA[". The text is then cut just after the closing tag of
// the document type, which drops the CDATA ending and anything behind it; without that tag the
// whole remainder is kept, and a text of nine characters or fewer gives an empty XML.
void TF_eDoc::extrairXMLProcessado(const std::string& texto, std::string& xml) {
    const std::string processado = texto.size() > 9 ? texto.substr(9) : std::string();
    const std::string fim = documentoCTeAtivo() ? "</cteProc>" : "</nfeProc>";
    const std::size_t p = processado.find(fim);
    xml = p == std::string::npos ? processado : processado.substr(0, p + fim.size());
}

void TF_eDoc::consultarNFe(const std::string& chave, TRetornoManager& r, double id) {
    const std::string consulta =
        IdHTTP1->get("nfe", "consulta",
                     {{"limite", "1"}, {"Campos", kCamposChave}, {"Filtro", "chave=" + chave}});
    // Only the first line is read. A reply without lines is parsed as an empty one, so an unknown
    // key yields a blank record rather than an error here.
    const std::vector<std::string> linhas = TManagerEdoc::linhas(consulta);
    lerRetornoManager(linhas.empty() ? std::string() : linhas.front(), r, id);
}

// The record is filled either by a fresh consult of the key or from the line passed in.
// resolverNFe asks for the consult and passes the resolve's reply as the line, which then serves
// only the contingency test.
void TF_eDoc::interpretarRetorno(double id, const std::string& chave, TRetornoManager& r,
                                 bool consultarNovamente, const std::string& modo,
                                 const std::string& linha) {
    try {
        const bool registrada = RegistradaEmContingencia(modo, linha);
        if (consultarNovamente)
            consultarDocumentoPorChave(chave, r, id);
        else
            lerRetornoManager(linha, r, id);
        r.id_documento = id;
        // Must follow the reading, since lerRetornoManager resets the record and would wipe out
        // whatever the contingency rules had set.
        AplicarContingencia(r, modo, registrada);
    } catch (const std::exception& e) {
        throw rtl::Exception(
            "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r" +
            std::string(e.what()));
    }
}

// Acts on "A", "G", "P" and "D" only. Other situations, such as "C", "E" or an unmapped word like
// "REGISTRADA", write nothing to the invoice.
void TF_eDoc::aplicarSituacaoNFe(const TRetornoManager& r, bool reenviar) {
    const std::string& letra = r.situacao;
    const double id = r.id_documento;
    if (letra == "A") {
        SetarNFeAutorizada(r.protocolo, r.dataAutorizacao, letra, id);
        // This throws when the XML request itself fails, and the key recovery below is then
        // skipped, although the authorisation has already been passed to SetarNFeAutorizada.
        gravarXMLNFe(r);
        // The key whose earlier write failed is stored from the XML now kept.
        if (const std::string chave = RecuperarChaveNFe(id); !chave.empty())
            exibirLog("NFe " + r.numero_documento + ": chave de acesso " + chave +
                          " recuperada do XML autorizado.",
                      32768);
    } else if (letra == "G") {
        SetarNFeDenegada(id);
    } else if (letra == "P") {
        SetarNFeProcessamento(id);
        validarRegraTransportadora(id);
        // An EPEC invoice still in processing is removed from the server before it is sent again;
        // if the discard fails, its exception prevents the resend. The new answer goes into a
        // record of its own, so the caller still logs the one it passed in.
        if (r.EPEC && reenviar) {
            descartarNFe(r.chaveAcesso);
            TRetornoManager reenvio;
            reenviarNFeIgnorandoModo(rtl::WholeNumberText(id), r.chaveAcesso, reenvio);
        }
    } else if (letra == "D") {
        // The discard comes first because it throws on failure: the invoice then does not return
        // to typing while the server may still hold it.
        descartarNFe(r.chaveAcesso);
        SetarNFeDigitacao(id);
        // Form 1 is the normal mode, so an invoice refused under contingency does not keep that
        // form for its next send.
        SetarFormaEmissaoNFe(static_cast<int>(id), 1, motivoContingencia());
    }
}

// A failed request throws, while a reply that carries a server exception is only logged and the
// method returns normally, letting aplicarSituacaoNFe carry on.
void TF_eDoc::gravarXMLNFe(const TRetornoManager& r) {
    // The server's bytes: the consult line carries the XML flattened to one
    // line, so the authorised XML is read as the server keeps it.
    std::string xml;
    try {
        xml = IdHTTP1->get("nfe", "xml", {{"ChaveNota", r.chaveAcesso}});
    } catch (const std::exception& e) {
        throw rtl::Exception(" Falha ao obter o XML da NFe!\r" + std::string(e.what()));
    }
    // A reply carrying a server exception leaves the stored XML as it is.
    if (validaExceptionSemRetornarExcecao(xml)) {
        exibirLog("NFe: " + r.numero_documento +
                      " : o XML autorizado não foi obtido do Manager "
                      "eDoc: " +
                      xml,
                  255);
        return;
    }
    db::Params p;
    p.CreateParam("xml").SetAsString(xml);
    p.CreateParam("id_nota").SetAsFloat(r.id_documento);
    framework::Execute(
        " update velta_nfe.nota_fiscal \n"
        "    set arquivo_nfe = :xml \n"
        "  where id_nota_fiscal = :id_nota \n",
        p);
}

// A failed request and a refusal found by validaException both surface as one exception, which
// callers rely on to stop their next step. In resolverNFe's refusal handler it also replaces the
// original error and skips the return to typing.
void TF_eDoc::descartarNFe(const std::string& chave) {
    try {
        validaException(IdHTTP1->post("nfe", "descarta", {{"chaveNota", chave}}));
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao descartar NFe do Manager e-Doc!" +
                             std::string(e.what()));
    }
}

void TF_eDoc::exibirRetorno(const TRetornoManager& r, const std::string& documento) {
    int cor = 0;
    // LinhaResultado also sets the colour through its last argument, so the line is built in its
    // own statement before the colour is read.
    const std::string linha = LinhaResultado(r, documento, cor);
    exibirLog(linha, cor);
}

std::string TF_eDoc::motivoContingencia() {
    // With nothing chosen the index is negative and the reason is an empty text, which is then
    // what SetarFormaEmissaoNFe receives.
    const int i = ComboBoxMotivoContingencia.ItemIndex();
    return i >= 0 && i < ComboBoxMotivoContingencia.Items().Count()
               ? ComboBoxMotivoContingencia.Items()[i]
               : std::string();
}

// Updates both the description in the record in memory and the form stored on the invoice, so the
// two agree for the rest of the send.
void TF_eDoc::aplicarFormaEmissaoNFe(TNFe& nfe, const TFormaEmissao& forma) {
    nfe.descricaoFormaEmissao = forma.descricao;
    SetarFormaEmissaoNFe(nfe.id_nota, forma.codigo, motivoContingencia());
}

void TF_eDoc::validarRegraTransportadora(double id_nota) {
    ValidarRegraTransportadora(id_nota);
}
