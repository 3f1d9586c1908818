#pragma once

// What the console reads of an operation's Objeto (the XML text LeResposta
// keeps): the protocols of an added order, the load's situation, an upload
// token, a page of CT-e or MDF-e and the outcome of a cancellation. Element
// names compare without their namespace prefix.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velta::logistics::multicte {

struct TProtocolos {
    long long carga = 0;   // protocoloIntegracaoCarga
    long long pedido = 0;  // protocoloIntegracaoPedido
};
// None when the Objeto lacks either protocol.
std::optional<TProtocolos> LeProtocolos(std::string_view objetoXml);

// The Objeto's own text (the upload token of EnviarArquivoXMLNFe).
std::string LeTextoObjeto(std::string_view objetoXml);

// SituacaoCarga of the list's first CargaSituacao; "" when the list is empty.
std::string LeSituacaoCarga(std::string_view objetoXml);

struct TCTeRetorno {
    long long numero = 0, serie = 0;
    std::string chave, dataEmissao, situacao, xml, pdfBase64;
    std::vector<long long> protocolosPedidos;
};
struct TMDFeRetorno {
    long long numero = 0, serie = 0;
    std::string chave, dataEmissao, status, pdfBase64;
};
// The page's items, at most NumeroTotalDeRegistro of them.
std::vector<TCTeRetorno> LeCTes(std::string_view objetoXml);
std::vector<TMDFeRetorno> LeMDFes(std::string_view objetoXml);

struct TCancelamentoRetorno {
    std::string dataCancelamento, motivo, motivoRejeicao, usuario, situacao;
};
TCancelamentoRetorno LeCancelamento(std::string_view objetoXml);

}  // namespace velta::logistics::multicte
