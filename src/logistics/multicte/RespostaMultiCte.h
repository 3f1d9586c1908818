#pragma once

// What the console reads of an operation's Objeto (as LeResposta read it):
// the protocols of an added order, the load's situation, an upload
// token, a page of CT-e or MDF-e and the outcome of a cancellation. Element
// names compare without their namespace prefix.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logistics/multicte/MultiCteServico.h"

namespace velta::logistics::multicte {

struct TProtocolos {
    long long carga = 0;   // protocoloIntegracaoCarga
    long long pedido = 0;  // protocoloIntegracaoPedido
};
// None when the Objeto lacks either protocol.
std::optional<TProtocolos> LeProtocolos(const TResposta& resposta);

// The Objeto's own text (the upload token of EnviarArquivoXMLNFe).
std::string LeTextoObjeto(const TResposta& resposta);

// SituacaoCarga of the list's first CargaSituacao; "" when the list is empty.
std::string LeSituacaoCarga(const TResposta& resposta);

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
std::vector<TCTeRetorno> LeCTes(const TResposta& resposta);
std::vector<TMDFeRetorno> LeMDFes(const TResposta& resposta);

struct TCancelamentoRetorno {
    std::string dataCancelamento, motivo, motivoRejeicao, usuario, situacao;
};
TCancelamentoRetorno LeCancelamento(const TResposta& resposta);

}  // namespace velta::logistics::multicte
