#pragma once

// The inside of the document server, shared by its operation files.

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "peers/common/PdfDeTexto.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/document-server/DocumentStore.h"
#include "platform/fiscalkit/Components.h"

namespace velta::fiscalkit {
class SchemaValidator;
}

namespace velta::peers::docserver {

// An error answered as "EXCEPTION" + d + classe + d + mensagem.
class ServerError : public std::runtime_error {
public:
    ServerError(std::string classe, const std::string& mensagem)
        : std::runtime_error(mensagem), classe_(std::move(classe)) {}
    const std::string& Classe() const noexcept { return classe_; }

private:
    std::string classe_;
};

// One company of the accounts file with its kit components.
struct Conta {
    Account account;
    std::unique_ptr<fiscalkit::TspdNFe> nfe;
    std::unique_ptr<fiscalkit::TspdCTe> cte;
    std::unique_ptr<fiscalkit::TspdMDFe> mdfe;
    // The body of the last SEFAZ request (the signed event or voiding).
    std::string ultimoEnvio;
    struct Status {
        std::chrono::steady_clock::time_point quando;
        std::string normal;
        std::string scan;
    };
    std::map<std::string, Status> status;  // by kind
};

// One authenticated request: the account, the kind, the operation and the
// fields of its query and body (names compared without regard to case).
struct Pedido {
    Conta& conta;
    std::string tipo;      // "nfe", "nfce", "nfse", "cte", "mdfe"
    std::string operacao;  // "envia", "consulta", …
    const RecordedRequest& request;
    std::vector<NameValue> campos;

    const std::string& d() const { return conta.account.delimitador; }
    std::string Campo(const std::string& nome) const;
    bool Tem(const std::string& nome) const;
};

struct DocumentServer::Impl {
    explicit Impl(ServerOptions o);

    ServerOptions options;
    DocumentStore store;
    std::mutex mutex;
    std::vector<std::unique_ptr<Conta>> contas;
    std::map<std::string, Conta*> cookies;  // SHA-256 of a verified cookie → account
    HttpPeer* peer = nullptr;

    struct ScriptedException {
        std::string tipo, operacao, classe, mensagem;
        int times = 1;
    };
    std::deque<ScriptedException> excecoes;
    std::map<std::string, ScriptedOutcome> desfechos;
    bool standBy = false;
    // Files handed out by address (NFS-e prints and XML exports), each
    // only to its own company: cnpj + "/" + grupo + "/" + name → content
    // type and bytes.
    std::map<std::string, std::pair<std::string, std::string>> exportacoes;
    static std::string Exportacao(const Account& a, const std::string& nome) {
        return a.cnpj + "/" + a.grupo + "/" + nome;
    }

    Reply Handle(const RecordedRequest& request);
    Conta* Autenticar(const RecordedRequest& request);
    Conta* AutenticarBasico(const RecordedRequest& request);
    // The XML store's GET of a received NF-e by key.
    Reply AcervoXml(const RecordedRequest& request);
    std::string Despachar(Pedido& p);

    // The kit components of an account, configured on first use.
    fiscalkit::TspdNFe& Nfe(Conta& c);
    fiscalkit::TspdCTe& Cte(Conta& c);
    fiscalkit::TspdMDFe& Mdfe(Conta& c);
    // Raises "CERTIFICADO VENCIDO EM …" when the company's certificate has
    // expired.
    void ExigirCertificadoValido(Conta& c);
    std::string VencimentoCertificado(Conta& c);

    // Status, mode and certificate date (every kind).
    std::string Status(Pedido& p);
    std::string Modo(Pedido& p);
    std::string ConsultaCadastro(const RecordedRequest& request, Reply& reply);
    std::string PrintManager(Pedido& p);

    // NF-e and NFC-e.
    std::string Envia(Pedido& p);
    std::string Consulta(Pedido& p);
    std::string Xml(Pedido& p);
    std::string Resolve(Pedido& p);
    std::string Descarta(Pedido& p);
    std::string Cancela(Pedido& p);
    std::string Inutiliza(Pedido& p);
    std::string Email(Pedido& p);
    std::string Imprime(Pedido& p);
    Reply Arquivo(Conta& c, const std::string& nome);

    // The SAT of the point of sale (a server started with options.sat):
    // its coupons by company and integration id.
    struct CupomSat {
        std::string idIntegracao, chave, status, numero, data, hora, tx2, protocolo;
    };
    std::map<std::string, CupomSat> cuponsSat;
    int numeroSat = 0;
    std::string Sat(Pedido& p);
    std::string SatEnvia(Pedido& p);
    std::string SatConsulta(Pedido& p);
    std::string SatCancela(Pedido& p);
    std::string SatImprime(Pedido& p);
    // Raw replies scripted for an operation (tipo/operacao → body).
    std::map<std::string, std::deque<std::string>> respostas;

    // The DF-e distribution: envia "Documento=dfe" fetches the company's
    // documents from SEFAZ into the received-documents store, which the
    // SOAP service IJQZ.ConsultaNotasDestinadas lists.
    std::string SincronizaDfe(Pedido& p);
    void ReceberDfe(const Account& a, const std::string& schema, const std::string& xml);
    Reply NotasDestinadas(const RecordedRequest& request);

    // CT-e: the send of a batch or of one CT-e, the transmission of one
    // CT-e (layout 4.00 through the kit; the older ones by their script),
    // the reading of SEFAZ's answer, resolve and discard.
    std::string CteEnvia(Pedido& p);
    void TransmitirCte(Conta& c, Documento& d, const std::string& versao);
    void LerProtocoloCte(Documento& d, const std::string& resposta);
    std::string CteResolve(Pedido& p);
    std::string CteDescarta(Pedido& p);
    std::string CteCancela(Pedido& p);
    // CT-e number voiding: the fields checked, then SEFAZ's answer since its
    // voiding service was switched off (CT-e 4.00 voids no numbers).
    std::string CteInutiliza(Pedido& p);
    // CT-e and MDF-e printing: on a printer ("Url=2" for CT-e, "Url=0" for
    // MDF-e; an empty printer is the server's default) or the address of
    // the PDF ("url=1").
    std::string CteImprime(Pedido& p);
    std::string MdfeImprime(Pedido& p);

    // MDF-e: the send of a batch, the transmission of one manifest and the
    // reading of SEFAZ's answer.
    std::string MdfeEnvia(Pedido& p);
    void TransmitirMDFe(Conta& c, Documento& d);
    void LerProtocoloMDFe(Documento& d, const std::string& resposta);
    std::string MdfeResolve(Pedido& p);
    std::string MdfeCancela(Pedido& p);
    std::string MdfeEncerra(Pedido& p);

    // MDF-e events: the inclusion of a driver.
    std::string MdfeIncCond(Pedido& p);

    // NFS-e.
    std::string NfseEnvia(Pedido& p);
    std::string NfseConsulta(Pedido& p);
    std::string NfseResolve(Pedido& p);
    std::string NfseDescarta(Pedido& p);
    std::string NfseCancela(Pedido& p);
    std::string NfseEmail(Pedido& p);
    std::string NfseImprime(Pedido& p);
    std::string NfseExportaXml(Pedido& p);

    // Sends the documents (already stored, signed in `xml`) to SEFAZ and
    // reads the receipt into them; saves each one.
    void Transmitir(Conta& c, std::vector<Documento*> documentos, const std::string& lote);
    void LerProtocolo(Conta& c, Documento& d, const std::string& protNFe);
    void EnviarEmail(Conta& c, const std::vector<std::string>& para,
                     const std::vector<std::string>& cc, const std::vector<std::string>& cco,
                     const std::string& assunto, const std::string& texto,
                     const std::vector<std::string>& anexos);
    // The document of the key, or the "não encontrada" exception.
    Documento Encontrar(Pedido& p, const std::string& chave);
    std::string BaseUrl() const;
};

// Helpers shared by the operation files.
std::string Agora();     // dd/mm/yyyy hh:nn:ss, local time
std::string AgoraIso();  // yyyy-mm-ddThh:nn:ss, local time
// "2024-05-10T08:09:10-03:00" → "10/05/2024 08:09:10".
std::string DataSefaz(const std::string& iso);
std::string Entre(const std::string& text, const std::string& tag);
bool SoDigitos(const std::string& text);
std::string Maiusculas(std::string text);
// The field lines of a text: "name=value" separated by "&" or line breaks.
std::vector<NameValue> LinhasCampos(const std::string& text);
// The XML on one line, wrapped as the consult lines carry it.
std::string EmCData(const std::string& xml);
std::vector<std::string> ListaEmails(const std::string& text);
// The "arquivo" of an envia that asks for the DF-e synchronisation
// ("Documento=dfe").
bool EhSincronizacaoDfe(const std::string& arquivo);
// One compiled validator per XSD path, kept for the server's life.
const fiscalkit::SchemaValidator& Validador(const std::string& xsd);

}  // namespace velta::peers::docserver
