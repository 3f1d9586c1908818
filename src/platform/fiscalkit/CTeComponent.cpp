// The CT-e component: TX2 to CT-e 4.00 XML, signature, the synchronous
// reception and the consult of CT-e 4.00, the local answer of FS-DA and the
// distribution files of the authorised documents.

#include <map>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/Dacte.h"
#include "platform/fiscalkit/DocumentMail.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/fiscalkit/LocalTime.h"
#include "platform/fiscalkit/SyncDocument.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace velta::fiscalkit {

namespace {

// The document kind below and the consult request in ConsultarCT both take the namespace from
// here, so what is sent and what is asked about cannot drift apart.
constexpr const char* kNs = "http://www.portalfiscal.inf.br/cte";

// The values are matched to SyncKind by position alone. Signing, sending, events and distribution
// all read this one constant, so a swapped pair would reach every one of them.
constexpr SyncKind kCte{kNs,       "4.00",  "CTe",     "infCte",   "retCTe",
                        "protCTe", "chCTe", "cteProc", "-cte.xml", "procCTe_v4.00.xsd"};

std::string Tag(const std::string& name, const std::string& value) {
    return XmlTag(name, value);
}

}  // namespace

// State that lives as long as the component: the cached builder, the documents sent and the FS-DA
// documents. It is defined here, so other files cannot reach into it.
struct TspdCTe::Impl {
    std::unique_ptr<CteBuilder> builder;
    // The folder the cached builder was made from; Builder compares it to tell whether the cache
    // still fits.
    std::string builderFolder;
    // Bridges two calls: EnviarCTSincrono registers the signed document, and GravarDistribuicao
    // later joins it to an answer, which may come from a consult instead of the reception.
    Distribution distribution;
    std::map<std::string, std::string> contingencia;  // key → signed CTe kept in FS-DA

    // Makes the builder on first use and again when the resolved schema folder changes. The
    // reference stays good only until such a change, so callers use it at once and do not keep it.
    const CteBuilder& Builder(const std::string& configured, const std::string& settings) {
        const std::string folder = CteSchemaFolder(configured, settings);
        if (!builder || builderFolder != folder) {
            builder = std::make_unique<CteBuilder>(folder);
            builderFolder = folder;
        }
        return *builder;
    }
};

// The kind text is more than a label: StatusDoServico compares it to choose the CT-e request, and
// LoadConfig passes it on with the configuration file.
TspdCTe::TspdCTe() : TspdComponent("CTe"), impl_(std::make_unique<Impl>()) {}

// Defaulted here and not in the class because unique_ptr needs the complete Impl to delete it.
TspdCTe::~TspdCTe() = default;

void TspdCTe::ExportarDACTEParaPDF(const std::string& aXML, const std::string& aArquivoPDF) {
    WriteDactePdf(aXML, DacteSettings.LogotipoEmitente, aArquivoPDF);
}

void TspdCTe::ImprimirDACTE(const std::string& aXML, const std::string& aImpressora) {
    PrintDacte(aXML, DacteSettings.LogotipoEmitente, aImpressora);
}

std::string TspdCTe::EnviarConhecimentoTomadorAnexos(const std::string& aArquivoXML,
                                                     const std::string& aArquivoPDF) {
    // Both attachments travel in one argument, joined by a comma, so a comma inside either path
    // would be indistinguishable from the separator.
    SendDocumentMail(EmailSettings, aArquivoXML + "," + aArquivoPDF, CertificadosConfiaveis,
                     TempoLimite, "CT-e");
    return "Email enviado com sucesso";
}

std::string TspdCTe::GerarXMLporTX(const std::string& aTX2) {
    return impl_->Builder(DiretorioEsquemas, ArquivoConfiguracao()).Convert(aTX2);
}

std::string TspdCTe::AssinarCT(const std::string& aXML) {
    return SignDocuments(aXML, kCte, Certificado());
}

// Takes one of two ways. In FS-DA nothing is transmitted and a local answer comes back; in the
// other modes the document is registered, sent compressed, and its answer filed before it is
// returned.
std::string TspdCTe::EnviarCTSincrono(const std::string& aXML) {
    std::string key;
    // The key starts empty and is handed over by reference; the steps below use it to index the
    // document and to name its file.
    const std::string cte = SyncDocument(aXML, kCte, key);
    if (ModoOperacao == TModoOperacaoCTe::moFSDA) {
        // Paper contingency: the document is printed and sent once SEFAZ
        // answers again; it is kept here and in the distribution folder.
        impl_->contingencia[key] = cte;
        // The folder is optional: without one the document is still held in memory, where
        // DocumentoContingencia finds it.
        const std::string pasta = PastaDistribuicao();
        if (!pasta.empty())
            WriteTextFile(pasta + key + "-cte-contingencia.xml", cte);
        return LocalAnswer(kCte, Ambiente, key, "999 - CTe REGISTRADA em contingencia FS-DA");
    }
    // Registered before the call, so that when the call throws, a later ConsultarCT can still
    // match its answer to this document.
    impl_->distribution.Sent(key, cte);
    // The last argument marks the body as compressed and must agree with CompressMessage; the flag
    // is carried in the request.
    const std::string reply =
        Chamar(AutorizadorAtual(), "CTeRecepcaoSincV4", CompressMessage(cte), true);
    GravarDistribuicao(reply);
    return reply;
}

// The key is checked first, so a malformed one raises here and causes no call. Besides answering
// the caller, a consult can complete the distribution file of a document whose reception answer
// was lost.
std::string TspdCTe::ConsultarCT(const std::string& aChave) {
    if (!IsValidAccessKey(aChave))
        throw rtl::Exception("Chave de acesso inválida: " + aChave);
    const std::string reply = Chamar(
        "CTeConsultaV4", "<consSitCTe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
                             Tag("tpAmb", std::to_string(Ambiente)) + Tag("xServ", "CONSULTAR") +
                             Tag("chCTe", aChave) + "</consSitCTe>");
    GravarDistribuicao(reply);
    return reply;
}

// Builds event 110111, signs it, sends it to the current authoriser and files it only when the
// answer registers it. The answer is returned in either case, so the caller must read it to learn
// the outcome.
std::string TspdCTe::CancelarCTEvento(const std::string& aChaveCTe,
                                      const std::string& aNumProtocolo,
                                      const std::string& aJustificativa,
                                      const std::string& aDataHoraEvento,
                                      const std::string& aSequenciaEvento) {
    SyncEvent e;
    e.key = aChaveCTe;
    e.tpEvento = "110111";
    e.seq = aSequenciaEvento;
    e.dhEvento = EventDateTime(aDataHoraEvento, "");
    // In a 44-digit access key the state code (2) and the year and month (4) come before the
    // issuer's CNPJ, so the 14 digits from offset 6 are the issuer. A key of another length leaves
    // the field empty.
    e.cnpj = aChaveCTe.size() == 44 ? aChaveCTe.substr(6, 14) : std::string();
    e.ambiente = Ambiente;
    e.detalhe = "<evCancCTe>" + Tag("descEvento", "Cancelamento") + Tag("nProt", aNumProtocolo) +
                Tag("xJust", aJustificativa) + "</evCancCTe>";
    // Kept in a variable because the filed event must be the very text that was sent; signing
    // again for the file could give a different document.
    const std::string assinado = SignedEvent(kCte, e, Certificado());
    const std::string reply = Chamar(AutorizadorAtual(), "CTeRecepcaoEventoV4", assinado);
    // A registered cancellation: the event with its answer goes to key +
    // "-caneve.xml" beside the authorised document.
    const std::string pasta = PastaDistribuicao();
    // Empty when the answer registers no cancellation, and then no file is written.
    const std::string registrado = RegisteredEvent(kCte, assinado, reply);
    if (!pasta.empty() && !registrado.empty())
        WriteTextFile(pasta + aChaveCTe + "-caneve.xml", registrado);
    return reply;
}

namespace {

// The taker's CNPJ: the component's, else the certificate's.
std::string Tomador(const std::string& cnpj, const Certificate& certificado) {
    // Only digits count, so a CNPJ made of punctuation alone is treated like an empty one and the
    // certificate decides.
    std::string digitos;
    for (char c : cnpj)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos.empty() ? certificado.Cnpj() : digitos;
}

}  // namespace

// Here the author of the event is the taker of the service, not the issuer, so the CNPJ does not
// come from the access key as it does in CancelarCTEvento. The answer is returned without being
// filed.
std::string TspdCTe::EnviarDesacordo(const std::string& aChaveCTe,
                                     const std::string& aDataHoraEvento,
                                     const std::string& aObservacao,
                                     const std::string& aSequenciaEvento) {
    // The limits are in characters, not bytes: "ação" counts 4 although it takes 6 bytes in UTF-8.
    // The check comes before signing, so a bad text costs no call.
    const std::size_t tamanho = rtl::Utf8Length(aObservacao);
    if (tamanho < 15 || tamanho > 255)
        throw rtl::Exception("A observação deve ter de 15 a 255 caracteres");
    SyncEvent e;
    e.key = aChaveCTe;
    e.tpEvento = "610110";
    // The round trip through a number drops leading zeros: "01" becomes "1". An empty sequence
    // means the first event.
    e.seq = aSequenciaEvento.empty() ? "1" : std::to_string(std::stoi(aSequenciaEvento));
    e.dhEvento = EventDateTime(aDataHoraEvento, "");
    e.cnpj = Tomador(CNPJ, Certificado());
    e.ambiente = Ambiente;
    e.detalhe = "<evPrestDesacordo>" + Tag("descEvento", "Prestacao do Servico em Desacordo") +
                Tag("indDesacordoOper", "1") + Tag("xObs", aObservacao) + "</evPrestDesacordo>";
    return Chamar(AutorizadorAtual(), "CTeRecepcaoEventoV4", SignedEvent(kCte, e, Certificado()));
}

// Withdraws an event made by EnviarDesacordo. It refers to that event by the protocol number it
// was given, not by the protocol of the CT-e.
std::string TspdCTe::EnviarCancelamentoDesacordo(const std::string& aChaveCTe,
                                                 const std::string& aNumProtocoloDesacordo,
                                                 const std::string& aDataHoraEvento,
                                                 const std::string& aSequenciaEvento) {
    SyncEvent e;
    e.key = aChaveCTe;
    e.tpEvento = "610111";
    e.seq = aSequenciaEvento.empty() ? "1" : std::to_string(std::stoi(aSequenciaEvento));
    e.dhEvento = EventDateTime(aDataHoraEvento, "");
    e.cnpj = Tomador(CNPJ, Certificado());
    e.ambiente = Ambiente;
    e.detalhe = "<evCancPrestDesacordo>" +
                Tag("descEvento", "Cancelamento Prestacao do Servico em Desacordo") +
                Tag("nProtEvPrestDes", aNumProtocoloDesacordo) + "</evCancPrestDesacordo>";
    return Chamar(AutorizadorAtual(), "CTeRecepcaoEventoV4", SignedEvent(kCte, e, Certificado()));
}

// Raises whatever the arguments are, which is why they are unnamed; the signature remains for
// callers that still use it.
std::string TspdCTe::InutilizarCT(const std::string& /*aAno*/, const std::string& /*aCNPJCPF*/,
                                  const std::string& /*aModelo*/, const std::string& /*aSerie*/,
                                  const std::string& /*aCTIni*/, const std::string& /*aCTFin*/,
                                  const std::string& /*aJustificativa*/) {
    throw rtl::Exception(
        "O serviço de Inutilização de CT-e foi desativado pela SEFAZ conforme Norma Técnica "
        "2023.001");
}

// Gives back the signed document kept by EnviarCTSincrono in FS-DA mode. An unknown key yields an
// empty text, not an exception, and the documents are gone once the component is destroyed.
std::string TspdCTe::DocumentoContingencia(const std::string& aChave) const {
    const auto it = impl_->contingencia.find(aChave);
    return it == impl_->contingencia.end() ? std::string() : it->second;
}

// The service taker's folder wins and the recipient's is the fallback. Callers test the result for
// empty before they build a file name from it.
std::string TspdCTe::PastaDistribuicao() const {
    return WithSlash(DiretorioXmlTomadorServico.empty() ? DiretorioXmlDestinatario
                                                        : DiretorioXmlTomadorServico);
}

// An authorisation of a CT-e this component sent: the document with its
// protocol (cteProc, checked against its schema) goes to key + "-cte.xml".
void TspdCTe::GravarDistribuicao(const std::string& reply) {
    // The folders are read at each call, so a setting changed between sending and consulting
    // applies to the file written now.
    impl_->distribution.Write(reply, kCte, PastaDistribuicao(),
                              CteSchemaFolder(DiretorioEsquemas, ArquivoConfiguracao()));
}

}  // namespace velta::fiscalkit
