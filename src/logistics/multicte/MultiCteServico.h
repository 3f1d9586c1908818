#pragma once

// The MultiCTe transport-management service as this library calls it: four
// SOAP 1.2 services under the integration row's address, each of one WCF
// contract, whose operations take their arguments in the contract's
// namespace and answer an envelope of CodigoMensagem, DataRetorno, Mensagem,
// Objeto and Status. No WSDL is read: the operation namespace and the action
// are WCF's defaults, "http://tempuri.org/" and "http://tempuri.org/" +
// contract + "/" + operation.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace velta::net {
class HttpClient;
}

namespace velta::logistics::multicte {

inline constexpr const char* kNamespaceOperacoes = "http://tempuri.org/";
// The data-contract namespaces of the products and of the drivers of a load.
inline constexpr const char* kNamespacePedido =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido";
inline constexpr const char* kNamespaceCarga =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";

struct TServico {
    const char* arquivo;   // "Cargas.svc"
    const char* contrato;  // "ICargas"
};
inline constexpr TServico kCargas{"Cargas.svc", "ICargas"};
inline constexpr TServico kNFe{"NFe.svc", "INFe"};
inline constexpr TServico kCTe{"CTe.svc", "ICTe"};
inline constexpr TServico kMDFe{"MDFe.svc", "IMDFe"};

// The service's address: the integration row's address, "/" and the file.
std::string EnderecoServico(std::string_view url, const TServico& servico);
std::string Acao(const TServico& servico, std::string_view operacao);

// The SOAP header that authenticates every request.
std::string CabecalhoToken(std::string_view token);
// The Body's content of an operation: <operacao xmlns="http://tempuri.org/">
// with the arguments' XML inside.
std::string CorpoOperacao(std::string_view operacao, std::string_view argumentosXml);
// The whole request envelope as it is sent.
std::string EnvelopeRequisicao(std::string_view token, std::string_view operacao,
                               std::string_view argumentosXml);
// The text with the token header's content blanked (what the log keeps).
std::string SemToken(std::string_view texto, std::string_view token);

// A text as the StreamBody of EnviarArquivoXMLNFe: its characters in
// UTF-16 little-endian order, two bytes each (four beyond the basic plane),
// without a byte-order mark, in Base64.
std::string StreamBodyUtf16(std::string_view utf8);

// The reply envelope of an operation.
struct TResposta {
    int codigo = 0;
    std::string dataRetorno;
    std::string mensagem;
    bool temObjeto = false;
    std::string envelope;  // the reply as received
    // The reply as read (once), and its Objeto element when it has one.
    std::shared_ptr<xmlDoc> documento;
    const xmlNode* objeto = nullptr;
};
// Reads the SOAP 1.2 Envelope's Body, <operacao>Response/<operacao>Result;
// a reply that is no such envelope or has no CodigoMensagem raises ENetError
// (Protocol) naming the operation.
TResposta LeResposta(std::string_view envelope, std::string_view operacao);
// The Objeto element as a standalone XML text ("" without one).
std::string ObjetoXml(const TResposta& resposta);

// Where the calls go and how long they may take.
struct TConexao {
    std::string url;    // the integration row's address
    std::string token;  // the integration row's token
    std::chrono::milliseconds tempoConexao{10000};
    std::chrono::milliseconds tempoTotal{30000};
};

// One call: the request sent and the reply read. A SOAP Fault raises
// net::ESoapFault, a transport failure or a non-envelope reply ENetError.
// `requisicao` receives the request as sent, with the token blanked.
TResposta Chama(net::HttpClient& cliente, const TConexao& conexao, const TServico& servico,
                std::string_view operacao, std::string_view argumentosXml,
                std::string* requisicao = nullptr);

}  // namespace velta::logistics::multicte
