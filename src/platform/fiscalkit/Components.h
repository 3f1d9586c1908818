#pragma once

// The fiscal kit's components: one per document kind (NF-e, CT-e, MDF-e,
// NFC-e). A component is configured from its INI file and the company's
// identity and certificate; it turns TX2 text into the layout's XML, signs
// it, talks to SEFAZ's web services and prints the auxiliary document.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace velta::net {
class HttpClient;
}

namespace velta::fiscalkit {

class Certificate;

// The layouts ConverterLoteParaXml reads and writes.
enum class TLayoutConv { lkTXTDataSet };
enum class TVersaoEsquema { pl_009o };

enum class TModoOperacaoNFe { moNormal, moSVCAN, moSVCRS, moEPEC };
enum class TModoOperacaoCTe { moNormal, moFSDA, moSVCRS, moSVCSP, moEPEC, moNFF };
enum class TModoOperacaoMDFe { moNormal, moContingencia };

// How a DF-e distribution request names its NSU: the last one read (the
// documents after it) or one specific document.
enum class TTipoNSU { tnUltimo, tnEspecifico };

// Settings of the printed auxiliary document (DANFE, DACTE, DAMDFE, DANFC-e).
struct TPrintSettings {
    std::string LogotipoEmitente;  // picture file of the issuer's logo
};

// The e-mail that EnviarNotaDestinatarioAnexos sends.
struct TEmailSettings {
    std::string ServidorSmtp;
    int Porta = 25;
    std::string EmailRemetente;
    std::string Usuario;
    std::string Senha;  // never logged or shown
    std::string EmailDestinatario;
    std::string CC;
    std::string CCo;
    std::string Assunto;
    std::string Mensagem;
};

// One call of a SEFAZ web service: the authoriser whose address serves it
// ("SP", "SVC-AN", "SVC-RS", "AN"), the service name (NFeAutorizacao4, ...),
// and the body of the SOAP envelope (the request element).
struct ServiceRequest {
    std::string authoriser;
    std::string service;
    std::string body;
    // The body is the text of a compressed message (Base64 of gzip), not an
    // element.
    bool compressed = false;
};
// Answers the body of SEFAZ's SOAP reply (the reply element), or raises.
using ServiceTransport = std::function<std::string(const ServiceRequest&)>;

// What every component of the kit shares: its configuration file, the
// company's identity and certificate, the service status.
class TspdComponent {
public:
    virtual ~TspdComponent();
    TspdComponent(const TspdComponent&) = delete;
    TspdComponent& operator=(const TspdComponent&) = delete;

    // When true the kit would fetch a fresher servers file; the system keeps
    // it off and the kit never updates the file by itself.
    bool AtualizarArquivoServidores = true;

    // Loads the kit's settings from the component's section of an INI file.
    void LoadConfig(const std::string& path);
    const std::string& ArquivoConfiguracao() const { return configFile_; }

    std::string CNPJ;
    std::string UF;
    std::string CaminhoCertificado;
    // The PKCS#12 password: handed to the certificate reader only.
    void SetSenhaCertificado(std::string senha);
    bool PossuiSenhaCertificado() const { return !senha_.empty(); }

    // Settings of the INI file (also settable one by one).
    int Ambiente = 2;  // 1 production, 2 homologation
    std::string ArquivoServidores;
    std::string DiretorioEsquemas;
    std::string DiretorioTemplates;
    std::string DiretorioXmlDestinatario;
    std::string CertificadosConfiaveis;
    int TempoLimite = 30;          // seconds a SEFAZ call may take
    int IntervaloConsulta = 3000;  // ms between two receipt queries (console)
    int NumeroTentativas = 3;      // receipt queries after the first (console)

    // The expiry date of the configured certificate; raises when it cannot
    // be read (missing file, wrong password).
    velta::rtl::TDateTime VencimentoCertificado();
    velta::rtl::TDateTime GetVencimentoCertificado() { return VencimentoCertificado(); }

    // The status service of the current authoriser (consStatServ reply).
    std::string StatusDoServico();

    // The document of a docZip of the DF-e distribution (Base64 of gzip);
    // raises when it does not unzip.
    std::string DescompactarXMLZip(const std::string& aDocZip) const;

    // The carrier of SEFAZ calls; tests and the peers may set their own.
    void SetTransport(ServiceTransport transport) { transport_ = std::move(transport); }

protected:
    // kind: "NFe", "CTe", "MDFe", "NFCe" (the INI section and the services).
    explicit TspdComponent(std::string kind);

    // The certificate, read once per path and password; raises the kit's
    // texts (never holding the password) when it cannot be used.
    const Certificate& Certificado();
    // Calls one service of the authoriser of the current mode, or of the
    // one named.
    std::string Chamar(const std::string& service, const std::string& body);
    std::string Chamar(const std::string& authoriser, const std::string& service,
                       const std::string& body, bool compressed = false);
    virtual std::string AutorizadorAtual() const;
    const std::string& Senha() const { return senha_; }
    const std::string& Kind() const { return kind_; }

private:
    std::string kind_;
    std::string configFile_;
    std::string senha_;
    std::unique_ptr<Certificate> certificate_;
    std::string certificateKey_;
    ServiceTransport transport_;
    // The component's calls share one client: its connection is kept.
    std::unique_ptr<net::HttpClient> http_;
};

class TspdNFe : public TspdComponent {
public:
    TspdNFe();
    ~TspdNFe() override;

    TModoOperacaoNFe ModoOperacao = TModoOperacaoNFe::moNormal;
    TPrintSettings DanfeSettings;
    TEmailSettings EmailSettings;

    // TX2 batch (one or more INCLUIR … SALVAR blocks) → the NFe elements, one
    // after the other, each valid against the layout's schema.
    std::string ConverterLoteParaXml(const std::string& ArquivoLoteTxt,
                                     TLayoutConv aLayoutConv = TLayoutConv::lkTXTDataSet,
                                     TVersaoEsquema aVersaoEsquema = TVersaoEsquema::pl_009o,
                                     bool aExportacao = false);
    // Signs every NFe of the text with the company's certificate.
    std::string AssinarNota(const std::string& aXML);

    std::string EnviarNF(const std::string& aNumLote, const std::string& aLoteNotas,
                         bool aCompactado = false);
    std::string ConsultarRecibo(const std::string& aNumRecibo);
    std::string ConsultarNF(const std::string& aNotaID);
    std::string CancelarNFeEvento(const std::string& aNotaID, const std::string& aNumProtocolo,
                                  const std::string& aJustificativa,
                                  const std::string& aDataHoraEvento, int aSequenciaEvento,
                                  const std::string& aFusoHorario, const std::string& aIdLote);
    std::string InutilizarNF(const std::string& aAno, const std::string& aCNPJCPF,
                             const std::string& aModelo, const std::string& aSerie,
                             const std::string& aNFIni, const std::string& aNFFin,
                             const std::string& aJustificativa);
    std::string ConsultarCadastro(const std::string& aDocumento, const std::string& aTipoDocumento,
                                  const std::string& aUF);
    // The recipient's manifest of an NF-e addressed to the company, signed
    // and sent to the event reception of the organ (91: the national
    // environment, AN); the retEnvEvento answer. aTipoEvento: 1 confirmation
    // of the operation, 2 awareness, 3 unknown operation, 4 operation not
    // performed (the only one that carries the justification).
    // aDataHoraEvento without its zone takes aFusoHorario.
    std::string EnviarManifestacaoDestinatario(
        int aTipoEvento, const std::string& aChave, const std::string& aCNPJCPF,
        const std::string& aJustificativa, const std::string& aDataHoraEvento, int aSequenciaEvento,
        const std::string& aFusoHorario, const std::string& aCodigoOrgao);
    // The DF-e distribution of the documents addressed to the company after
    // the NSU given (retDistDFeInt; up to 50 documents a call).
    std::string DistribuicaoDFe(const std::string& aUltNSU);
    // The distribution of one NF-e by its access key (consChNFe) for the
    // interested CNPJ or CPF; aCodigoOrgao is the author's state code
    // (cUFAutor). The retDistDFeInt answer.
    std::string ConsultarDistribuicaoDFeChave(const std::string& aCodigoOrgao,
                                              const std::string& aCNPJ, const std::string& aChave);

    // The DANFE of the NF-e (an NFe or nfeProc text) as a PDF file.
    void ExportarDanfe(const std::string& aNumLote, const std::string& aLoteNotas,
                       const std::string& aArquivoModelo, int aFormato,
                       const std::string& aExportarParaArquivo, bool aCnpjDeTerceiro = false);
    // Prints the DANFE through the print layer on the named printer.
    void ImprimirDanfe(const std::string& aNumLote, const std::string& aLoteNotas,
                       const std::string& aArquivoModelo, const std::string& aImpressora);
    void EnviarNotaDestinatarioAnexos(const std::string& aArquivoPDF,
                                      const std::string& aArquivoXML, const std::string& aOutros);

protected:
    std::string AutorizadorAtual() const override;

private:
    std::string AssinarEvento(const std::string& xml, const std::string& element);
    std::string EnviarEPEC(const std::string& aNumLote, const std::vector<std::string>& notas);
    void GravarDistribuicao(const std::string& reply, const char* replyRoot = nullptr);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TspdCTe : public TspdComponent {
public:
    TspdCTe();
    ~TspdCTe() override;
    TModoOperacaoCTe ModoOperacao = TModoOperacaoCTe::moNormal;
    TPrintSettings DacteSettings;
    // Where the authorised CT-e (cteProc) is left as key + "-cte.xml"; the
    // distribution folder when empty.
    std::string DiretorioXmlTomadorServico;
    TEmailSettings EmailSettings;

    // The DACTE of the CT-e (a CTe or cteProc text) as a PDF file, and on
    // the named printer through the print layer.
    void ExportarDACTEParaPDF(const std::string& aXML, const std::string& aArquivoPDF);
    void ImprimirDACTE(const std::string& aXML, const std::string& aImpressora);
    // Mails the XML and PDF files with EmailSettings; the kit's answer text.
    std::string EnviarConhecimentoTomadorAnexos(const std::string& aArquivoXML,
                                                const std::string& aArquivoPDF);

    // TX2 ("Formato=tx2", "incluirCTe" … "salvarCTe" and its groups) → the
    // CTe elements of layout 4.00, each valid against its schema.
    std::string GerarXMLporTX(const std::string& aTX2);
    // Signs every CTe of the text with the company's certificate.
    std::string AssinarCT(const std::string& aXML);
    // The synchronous reception: the signed CTe, compressed, to SEFAZ; the
    // retCTe answer. In FS-DA the document is kept and answered here, with
    // 999 and a reason saying it was registered in contingency.
    std::string EnviarCTSincrono(const std::string& aXML);
    // The situation of a CT-e at SEFAZ (retConsSitCTe).
    std::string ConsultarCT(const std::string& aChave);
    // The signed CT-e this component keeps from its FS-DA sends.
    std::string DocumentoContingencia(const std::string& aChave) const;
    // The CT-e DF-e distribution (CTeDistribuicaoDFe at the national
    // environment) for the interested CNPJ or CPF: the documents after the
    // NSU (tnUltimo) or the one document of that NSU (tnEspecifico);
    // aCodigoOrgao is the author's state code. The retDistDFeInt answer.
    std::string ConsultarDistribuicaoDFe(const std::string& aCodigoOrgao, const std::string& aCNPJ,
                                         const std::string& aNSU, TTipoNSU aTipoNSU);
    // The cancellation event (110111) of an authorised CT-e, signed and sent
    // to SEFAZ's event reception; the retEventoCTe answer. aDataHoraEvento
    // carries its zone ("2024-05-10T10:00:00-03:00").
    std::string CancelarCTEvento(const std::string& aChaveCTe, const std::string& aNumProtocolo,
                                 const std::string& aJustificativa,
                                 const std::string& aDataHoraEvento,
                                 const std::string& aSequenciaEvento);
    // The taker's disagreement with the service of a CT-e it received
    // (610110), signed with the company's certificate, its author the
    // component's CNPJ; the observation takes 15 to 255 characters, as the
    // layout asks. aDataHoraEvento carries its zone. The retEventoCTe answer.
    std::string EnviarDesacordo(const std::string& aChaveCTe, const std::string& aDataHoraEvento,
                                const std::string& aObservacao,
                                const std::string& aSequenciaEvento);
    // The cancellation of that disagreement (610111), naming its protocol.
    std::string EnviarCancelamentoDesacordo(const std::string& aChaveCTe,
                                            const std::string& aNumProtocoloDesacordo,
                                            const std::string& aDataHoraEvento,
                                            const std::string& aSequenciaEvento);
    // CT-e number voiding: SEFAZ no longer offers it (technical note
    // 2023.001); raises the kit's text.
    std::string InutilizarCT(const std::string& aAno, const std::string& aCNPJCPF,
                             const std::string& aModelo, const std::string& aSerie,
                             const std::string& aCTIni, const std::string& aCTFin,
                             const std::string& aJustificativa);

protected:
    std::string AutorizadorAtual() const override;

private:
    std::string PastaDistribuicao() const;
    void GravarDistribuicao(const std::string& reply);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TspdMDFe : public TspdComponent {
public:
    TspdMDFe();
    ~TspdMDFe() override;
    TModoOperacaoMDFe ModoOperacao = TModoOperacaoMDFe::moNormal;
    TPrintSettings DAMDFESettings;
    // The authorised MDF-e (mdfeProc) is left in DiretorioXmlDestinatario
    // as key + "-mdfe.xml".

    // TX2 ("Formato=tx2", "incluirenviMDFe" … "salvarenviMDFe" and its
    // groups) → the MDFe elements of layout 3.00, each valid against its
    // schema and the road modal's.
    std::string ConverterTx2ParaXml(const std::string& aTX2);
    // Signs every MDFe of the text with the company's certificate.
    std::string AssinarMDFe(const std::string& aXML);
    // The synchronous reception: the signed MDFe, compressed, to SEFAZ; the
    // retMDFe answer. In contingency the manifest is kept and answered
    // here, with 999 and a reason saying it was registered in contingency.
    std::string EnviarMDFeSincrono(const std::string& aXML);
    // The situation of an MDF-e at SEFAZ (retConsSitMDFe).
    std::string ConsultarMDFe(const std::string& aChave);
    // The signed MDF-e this component keeps from its contingency sends.
    std::string DocumentoContingencia(const std::string& aChave) const;

    // The events of an authorised MDF-e, signed and sent to SEFAZ's event
    // reception (MDFeRecepcaoEvento); each answers the retEventoMDFe. A
    // date-time without its zone takes aFusoHorario ("-03:00"). A
    // registered cancellation or closing is filed with its answer in
    // DiretorioXmlDestinatario as key + "-caneve.xml" or "-enceve.xml".
    std::string CancelarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                             const std::string& aFusoHorario, const std::string& aSequenciaEvento,
                             const std::string& aDHEvento, const std::string& aJustificativa);
    // Closing (110112) at the municipality and state given; aEncPorTerceiro
    // "1" when a third party closes it, empty otherwise.
    std::string EncerrarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                             const std::string& aEncPorTerceiro, const std::string& aFusoHorario,
                             const std::string& aCodMunicipioEncerramento,
                             const std::string& aCodUFEncerramento,
                             const std::string& aDataEncerramento,
                             const std::string& aSequenciaEvento, const std::string& aDHEvento);
    // Inclusion of a driver (110114).
    std::string IncluirCondutorMDFe(const std::string& aChaveMDFe, const std::string& aFusoHorario,
                                    const std::string& aSequenciaEvento,
                                    const std::string& aDHEvento, const std::string& aNomeCondutor,
                                    const std::string& aCPFCondutor);

    // The DAMDFE of the MDF-e (an MDFe or mdfeProc text) as a PDF file.
    void ExportarMDFe(const std::string& aXML, const std::string& aArquivoModelo,
                      const std::string& aArquivoPDF, int aFormato);
    // Prints the DAMDFE through the print layer on the named printer.
    void ImprimirMDFe(const std::string& aXML, const std::string& aImpressora);
    // The e-mail of EnviaEmailXMLMDFe.
    TEmailSettings EmailSettings;
    // Sends the XML and PDF files to aEmailDestinatario (or, when empty, to
    // the recipient of EmailSettings) with EmailSettings' subject and text.
    void EnviaEmailXMLMDFe(const std::string& aArquivoXML, const std::string& aArquivoPDF,
                           const std::string& aEmailDestinatario);

protected:
    std::string AutorizadorAtual() const override;

private:
    std::string Evento(const std::string& key, const std::string& tpEvento, const std::string& seq,
                       const std::string& dh, const std::string& detalhe, const char* arquivo);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TspdNFCe : public TspdComponent {
public:
    TspdNFCe();
    TPrintSettings DanfceSettings;
    // The DANFC-e of the NFC-e (an NFe or nfeProc text of model 65) as a PDF
    // file, and on the named printer through the print layer.
    void ExportarDanfce(const std::string& aNumLote, const std::string& aLoteNotas,
                        const std::string& aArquivoModelo, int aFormato,
                        const std::string& aExportarParaArquivo);
    void ImprimirDanfce(const std::string& aNumLote, const std::string& aLoteNotas,
                        const std::string& aArquivoModelo, const std::string& aImpressora);
    // The situation of an NFC-e at SEFAZ (retConsSitNFe).
    std::string ConsultarNF(const std::string& aNotaID);
    // The cancellation event (110111) of an authorised NFC-e, signed and
    // sent to SEFAZ's event reception; the retEnvEvento answer. A
    // registered one is filed in DiretorioXmlDestinatario as key +
    // "-caneve.xml".
    std::string CancelarNF(const std::string& aNotaID, const std::string& aNumProtocolo,
                           const std::string& aJustificativa, const std::string& aDataHoraEvento,
                           int aSequenciaEvento, const std::string& aFusoHorario,
                           const std::string& aIdLote);
};

}  // namespace velta::fiscalkit
