// What every kit component shares: configuration, certificate, the SEFAZ
// call and the status service.

#include "platform/fiscalkit/Components.h"

#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Danfce.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/fiscalkit/NfeEvents.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Http.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

TspdComponent::TspdComponent(std::string kind) : kind_(std::move(kind)) {}

TspdComponent::~TspdComponent() = default;

// The path is remembered before the settings are applied, because the error text in Certificado
// and the call to SEFAZ both use it.
void TspdComponent::LoadConfig(const std::string& path) {
    configFile_ = path;
    ApplyKitConfig(*this, path, kind_);
}

// Drops the loaded certificate, so the next use reads the file again even if the password is the
// same. A reference obtained earlier from Certificado is dead after this.
void TspdComponent::SetSenhaCertificado(std::string senha) {
    senha_ = std::move(senha);
    certificate_.reset();
}

// Loads the certificate on first use and then returns the cached one. The reference belongs to the
// component and lasts until the path or password changes, so callers should ask again for each
// operation.
const Certificate& TspdComponent::Certificado() {
    if (CaminhoCertificado.empty())
        throw rtl::Exception("Certificado digital não configurado para o componente " + kind_ +
                             (configFile_.empty()
                                  ? std::string(" (arquivo de configuração não carregado)")
                                  : " (" + configFile_ + ")"));
    // The certificate is read again when the path or the password changes.
    const std::string key =
        CaminhoCertificado + '\n' + std::to_string(std::hash<std::string>{}(senha_));
    // The key joins path and password hash, so a change in either one makes it differ and forces a
    // reload.
    if (!certificate_ || certificateKey_ != key) {
        certificate_ = std::make_unique<Certificate>(CaminhoCertificado, senha_);
        // Set only after the load succeeded. When the constructor throws, the previous certificate
        // and key stay paired, and the next call tries again.
        certificateKey_ = key;
    }
    return *certificate_;
}

rtl::TDateTime TspdComponent::VencimentoCertificado() {
    return Certificado().NotAfter();
}

// The base answer is the issuer's own state. Components with a contingency authoriser override it,
// and the shorter Chamar picks up the override.
std::string TspdComponent::AutorizadorAtual() const {
    return UF;
}

// For services that go wherever the current operating mode points.
std::string TspdComponent::Chamar(const std::string& service, const std::string& body) {
    return Chamar(AutorizadorAtual(), service, body);
}

// The single way out for all requests. A transport set on the component receives the request in
// place of the network; otherwise one HTTP client is created on first use and kept, so successive
// calls can share it.
std::string TspdComponent::Chamar(const std::string& authoriser, const std::string& service,
                                  const std::string& body, bool compressed) {
    const ServiceRequest request{authoriser, service, body, compressed};
    // Comes before any network object is made, so a component with its own transport never creates
    // an HTTP client here.
    if (transport_)
        return transport_(request);
    if (!http_)
        http_ = std::make_unique<net::HttpClient>();
    try {
        return CallSefaz({ArquivoServidores, CertificadosConfiaveis, CaminhoCertificado, senha_,
                          TempoLimite, configFile_},
                         request, *http_);
    } catch (...) {
        // After a failed call the next one starts on a new connection.
        http_.reset();
        // The caller still gets the original exception; dropping the client is only a side effect.
        throw;
    }
}

// Each kind of document has its own service, namespace and version. CTe and MDFe are matched by
// name and every other kind, NFCe included, takes the NF-e request.
std::string TspdComponent::StatusDoServico() {
    // The code is that of the issuer's state even in contingency: the call may go to SVC-RS while
    // the body still names the home state.
    const std::string cuf = CodigoUF(UF);
    if (kind_ == "CTe")
        return Chamar("CTeStatusServicoV4",
                      "<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                      "versao=\"4.00\"><tpAmb>" +
                          std::to_string(Ambiente) + "</tpAmb><cUF>" + cuf +
                          "</cUF><xServ>STATUS</xServ></consStatServCTe>");
    // The MDF-e request differs in shape as well as in version: it carries no state code.
    if (kind_ == "MDFe")
        return Chamar("MDFeStatusServico",
                      "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                      "versao=\"3.00\"><tpAmb>" +
                          std::to_string(Ambiente) +
                          "</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");
    return Chamar(
        "NFeStatusServico4",
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>" +
            std::to_string(Ambiente) + "</tpAmb><cUF>" + cuf +
            "</cUF><xServ>STATUS</xServ></consStatServ>");
}

// The two virtual contingency modes replace the state's authoriser. FS-DA falls under the default:
// EnviarCTSincrono sends nothing in that mode, but consults and events still go to the state.
std::string TspdCTe::AutorizadorAtual() const {
    switch (ModoOperacao) {
        case TModoOperacaoCTe::moSVCRS:
            return "SVC-RS";
        case TModoOperacaoCTe::moSVCSP:
            return "SVC-SP";
        default:
            return UF;
    }
}

// MDF-e has a single alternative, so every mode other than contingency uses the state.
std::string TspdMDFe::AutorizadorAtual() const {
    return ModoOperacao == TModoOperacaoMDFe::moContingencia ? "SVC-RS" : UF;
}

TspdNFCe::TspdNFCe() : TspdComponent("NFCe") {}

// The unnamed arguments have no effect: lot number, template and format are accepted for the
// callers' sake, and the output is a PDF whatever format is asked for.
void TspdNFCe::ExportarDanfce(const std::string& /*aNumLote*/, const std::string& aLoteNotas,
                              const std::string& /*aArquivoModelo*/, int /*aFormato*/,
                              const std::string& aExportarParaArquivo) {
    WriteDanfcePdf(aLoteNotas, DanfceSettings.LogotipoEmitente, aExportarParaArquivo);
}

void TspdNFCe::ImprimirDanfce(const std::string& /*aNumLote*/, const std::string& aLoteNotas,
                              const std::string& /*aArquivoModelo*/,
                              const std::string& aImpressora) {
    PrintDanfce(aLoteNotas, DanfceSettings.LogotipoEmitente, aImpressora);
}

// Unlike the CT-e consult, this one writes no file; the answer is only returned.
std::string TspdNFCe::ConsultarNF(const std::string& aNotaID) {
    return Chamar("NFeConsultaProtocolo4", NfeConsultRequest(Ambiente, aNotaID));
}

// Signs the event, wraps it in a batch, sends it and files the result. If the call throws, the
// filing is not reached, so no file is left for an event without an answer.
std::string TspdNFCe::CancelarNF(const std::string& aNotaID, const std::string& aNumProtocolo,
                                 const std::string& aJustificativa,
                                 const std::string& aDataHoraEvento, int aSequenciaEvento,
                                 const std::string& aFusoHorario, const std::string& aIdLote) {
    // The signed text is held once and used twice, in the batch and in the file, so that both
    // carry the same signature.
    const std::string signedEvent =
        SignNfeElement(Certificado(),
                       NfeCancellationEvent({aNotaID, aNumProtocolo, aJustificativa,
                                             aDataHoraEvento, aSequenciaEvento, aFusoHorario},
                                            Ambiente, CNPJ),
                       "infEvento");
    const std::string reply = Chamar("NFeRecepcaoEvento4", NfeEventBatch(aIdLote, signedEvent));
    // The answer goes along with the event and is returned to the caller as well, whatever it
    // says.
    FileNfeCancellation(DiretorioXmlDestinatario, aNotaID, signedEvent, reply);
    return reply;
}

}  // namespace velta::fiscalkit
