// The MDF-e component: TX2 to MDF-e 3.00 XML, signature, the synchronous
// reception and the consult of MDF-e 3.00, the local answer of contingency,
// the distribution files of the authorised manifests, their events
// (cancellation, closing, driver inclusion), the DAMDFE and its e-mail.

#include <map>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/Damdfe.h"
#include "platform/fiscalkit/DocumentMail.h"
#include "platform/fiscalkit/MdfeBuilder.h"
#include "platform/fiscalkit/SyncDocument.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

constexpr const char* kNs = "http://www.portalfiscal.inf.br/mdfe";

// The values are positional, so their order must follow the members of SyncKind. Signing, sending,
// events and distribution all take the document's names from here.
constexpr SyncKind kMdfe{kNs,        "3.00",   "MDFe",     "infMDFe",   "retMDFe",
                         "protMDFe", "chMDFe", "mdfeProc", "-mdfe.xml", "procMDFe_v3.00.xsd"};

}  // namespace

// State that lasts as long as the component. The contingency map lives in memory and keeps one
// manifest per key, a later one replacing the earlier.
struct TspdMDFe::Impl {
    std::unique_ptr<MdfeBuilder> builder;
    std::string builderFolder;
    Distribution distribution;
    std::map<std::string, std::string> contingencia;  // key → signed MDFe kept in contingency

    // Builds the converter at the first use and again when the resolved folder changes; otherwise
    // conversions share it. The reference holds until the next rebuild.
    const MdfeBuilder& Builder(const std::string& configured, const std::string& settings) {
        const std::string folder = MdfeSchemaFolder(configured, settings);
        if (!builder || builderFolder != folder) {
            // The folder is noted after the construction succeeds. If loading raises, the previous
            // builder stays paired with its own folder and the next call tries again.
            builder = std::make_unique<MdfeBuilder>(folder);
            builderFolder = folder;
        }
        return *builder;
    }
};

TspdMDFe::TspdMDFe() : TspdComponent("MDFe"), impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
TspdMDFe::~TspdMDFe() = default;

// The schema folder is resolved again at each call, so a changed DiretorioEsquemas takes effect at
// the next conversion.
std::string TspdMDFe::ConverterTx2ParaXml(const std::string& aTX2) {
    return impl_->Builder(DiretorioEsquemas, ArquivoConfiguracao()).Convert(aTX2);
}

std::string TspdMDFe::AssinarMDFe(const std::string& aXML) {
    return SignDocuments(aXML, kMdfe, Certificado());
}

// Takes one manifest either to the contingency store or to SEFAZ. SyncDocument comes first because
// it fills the key under which both branches record the manifest.
std::string TspdMDFe::EnviarMDFeSincrono(const std::string& aXML) {
    std::string key;
    const std::string mdfe = SyncDocument(aXML, kMdfe, key);
    const std::string pasta = WithSlash(DiretorioXmlDestinatario);
    if (ModoOperacao == TModoOperacaoMDFe::moContingencia) {
        // Offline contingency: the manifest travels and is sent once SEFAZ
        // answers again; it is kept here and in the distribution folder.
        impl_->contingencia[key] = mdfe;
        // Without a destination folder the manifest stays in memory, where DocumentoContingencia
        // can fetch it until the component is destroyed.
        if (!pasta.empty())
            WriteTextFile(pasta + key + "-mdfe-contingencia.xml", mdfe);
        return LocalAnswer(kMdfe, Ambiente, key, "999 - MDFe REGISTRADA em contingencia");
    }
    // The manifest is handed over before the call, so it is already recorded if the call raises,
    // for instance on a time-out. A later ConsultarMDFe passes its reply to the same distribution
    // object.
    impl_->distribution.Sent(key, mdfe);
    // This message goes compressed, while the consult and the events are passed as plain XML.
    const std::string reply =
        Chamar(AutorizadorAtual(), "MDFeRecepcaoSinc", CompressMessage(mdfe), true);
    impl_->distribution.Write(reply, kMdfe, pasta,
                              MdfeSchemaFolder(DiretorioEsquemas, ArquivoConfiguracao()));
    return reply;
}

std::string TspdMDFe::ConsultarMDFe(const std::string& aChave) {
    // A malformed key is refused before the network is used, and the XML below is built from a
    // checked value.
    if (!IsValidAccessKey(aChave))
        throw rtl::Exception("Chave de acesso inválida: " + aChave);
    const std::string reply =
        Chamar("MDFeConsulta", "<consSitMDFe xmlns=\"" + std::string(kNs) + "\" versao=\"3.00\">" +
                                   XmlTag("tpAmb", std::to_string(Ambiente)) +
                                   XmlTag("xServ", "CONSULTAR") + XmlTag("chMDFe", aChave) +
                                   "</consSitMDFe>");
    // The reply takes the same route as that of a send, so a result learned by consulting is
    // offered for distribution as well.
    impl_->distribution.Write(reply, kMdfe, WithSlash(DiretorioXmlDestinatario),
                              MdfeSchemaFolder(DiretorioEsquemas, ArquivoConfiguracao()));
    return reply;
}

// Empty text means that this instance holds no contingency manifest under the key; it is not an
// error.
std::string TspdMDFe::DocumentoContingencia(const std::string& aChave) const {
    const auto it = impl_->contingencia.find(aChave);
    return it == impl_->contingencia.end() ? std::string() : it->second;
}

// Common path of the events: fill the record, sign it, send it, then keep the registered event on
// disk. `detalhe` is XML already built by the caller, and `arquivo` is the suffix added to the key
// for the file name, null when no file is wanted.
std::string TspdMDFe::Evento(const std::string& key, const std::string& tpEvento,
                             const std::string& seq, const std::string& dh,
                             const std::string& detalhe, const char* arquivo) {
    SyncEvent e;
    e.key = key;
    e.tpEvento = tpEvento;
    e.seq = seq;
    e.dhEvento = dh;
    e.cnpj = Digits(CNPJ);
    e.ambiente = Ambiente;
    e.detalhe = detalhe;
    const std::string assinado = SignedEvent(kMdfe, e, Certificado());
    const std::string reply = Chamar(AutorizadorAtual(), "MDFeRecepcaoEvento", assinado);
    const std::string pasta = WithSlash(DiretorioXmlDestinatario);
    if (arquivo != nullptr && !pasta.empty()) {
        // Empty text from RegisteredEvent means there is nothing to store. The reply is returned
        // either way, so the caller must read it to learn whether SEFAZ accepted the event.
        const std::string registrado = RegisteredEvent(kMdfe, assinado, reply);
        if (!registrado.empty())
            WriteTextFile(pasta + key + arquivo, registrado);
    }
    return reply;
}

std::string TspdMDFe::CancelarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                                   const std::string& aFusoHorario,
                                   const std::string& aSequenciaEvento,
                                   const std::string& aDHEvento,
                                   const std::string& aJustificativa) {
    // Code 110111 must go with the evCancMDFe group in the detail. With a destination folder set,
    // the registered event is saved as the key followed by "-caneve.xml".
    return Evento(aChaveMDFe, "110111", aSequenciaEvento, EventDateTime(aDHEvento, aFusoHorario),
                  "<evCancMDFe>" + XmlTag("descEvento", "Cancelamento") +
                      XmlTag("nProt", aNumProtocolo) + XmlTag("xJust", rtl::Trim(aJustificativa)) +
                      "</evCancMDFe>",
                  "-caneve.xml");
}

std::string TspdMDFe::EncerrarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                                   const std::string& aEncPorTerceiro,
                                   const std::string& aFusoHorario,
                                   const std::string& aCodMunicipioEncerramento,
                                   const std::string& aCodUFEncerramento,
                                   const std::string& aDataEncerramento,
                                   const std::string& aSequenciaEvento,
                                   const std::string& aDHEvento) {
    // Closing has to name its place, so both codes are required before anything is signed or sent.
    if (aCodMunicipioEncerramento.empty() || aCodUFEncerramento.empty())
        throw rtl::Exception("Município e UF de encerramento do MDF-e não informados");
    // The elements follow the order the event's schema fixes. indEncPorTerceiro is written for "1"
    // alone; with "0" or empty text the element is left out altogether.
    return Evento(
        aChaveMDFe, "110112", aSequenciaEvento, EventDateTime(aDHEvento, aFusoHorario),
        "<evEncMDFe>" + XmlTag("descEvento", "Encerramento") + XmlTag("nProt", aNumProtocolo) +
            XmlTag("dtEnc", aDataEncerramento) + XmlTag("cUF", aCodUFEncerramento) +
            XmlTag("cMun", aCodMunicipioEncerramento) +
            (aEncPorTerceiro == "1" ? XmlTag("indEncPorTerceiro", "1") : "") + "</evEncMDFe>",
        "-enceve.xml");
}

std::string TspdMDFe::IncluirCondutorMDFe(const std::string& aChaveMDFe,
                                          const std::string& aFusoHorario,
                                          const std::string& aSequenciaEvento,
                                          const std::string& aDHEvento,
                                          const std::string& aNomeCondutor,
                                          const std::string& aCPFCondutor) {
    // The length test runs on the reduced text, which is also what goes into the event, while the
    // message quotes the input as it was typed.
    const std::string cpf = Digits(aCPFCondutor);
    if (cpf.size() != 11)
        throw rtl::Exception("CPF do condutor inválido: " + aCPFCondutor);
    // The null suffix means no event file is written, even with a destination folder set; the
    // returned reply is what the caller has to keep.
    return Evento(aChaveMDFe, "110114", aSequenciaEvento, EventDateTime(aDHEvento, aFusoHorario),
                  "<evIncCondutorMDFe>" + XmlTag("descEvento", "Inclusao Condutor") + "<condutor>" +
                      XmlTag("xNome", rtl::Trim(aNomeCondutor)) + XmlTag("CPF", cpf) +
                      "</condutor></evIncCondutorMDFe>",
                  nullptr);
}

void TspdMDFe::ExportarMDFe(const std::string& aXML, const std::string& /*aArquivoModelo*/,
                            const std::string& aArquivoPDF, int /*aFormato*/) {
    WriteDamdfePdf(aXML, DAMDFESettings.LogotipoEmitente, aArquivoPDF);
}

void TspdMDFe::ImprimirMDFe(const std::string& aXML, const std::string& aImpressora) {
    PrintDamdfe(aXML, DAMDFESettings.LogotipoEmitente, aImpressora);
}

void TspdMDFe::EnviaEmailXMLMDFe(const std::string& aArquivoXML, const std::string& aArquivoPDF,
                                 const std::string& aEmailDestinatario) {
    // Works on a copy, so an address given for one message does not replace the configured
    // recipient. An empty argument keeps the configured one.
    TEmailSettings e = EmailSettings;
    if (!aEmailDestinatario.empty())
        e.EmailDestinatario = aEmailDestinatario;
    SendDocumentMail(e, aArquivoXML + "," + aArquivoPDF, CertificadosConfiaveis, TempoLimite,
                     "MDF-e");
}

}  // namespace velta::fiscalkit
