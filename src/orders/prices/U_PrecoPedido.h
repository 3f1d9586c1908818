#pragma once

// The price rules of an order item without a screen: the price list row of
// the item (VELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO), the rounding
// routines, the proposed unit price, the table/minimum/base/promotion/
// agreement rules, the maximum price, the averages of units and weight and
// the item total. The order detail and the item dialog call these and show
// their messages.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
}

namespace velta::orders {

// Rounds to `casas` places, a half going to the even neighbour (R2, R4).
rtl::Currency arredondaValor(unsigned char casas, rtl::Currency valor);
// A typed or stored price taken in truncated toward zero to `casas` places
// (T4). The value is taken to 15 significant digits first, so that a price
// typed as 12.3456 stays 12.3456.
rtl::Currency truncaValor(unsigned char casas, double valor);

// The fifteen arguments of the price function, in its order.
struct ParametrosPrecoTabela {
    rtl::Variant seqTabelaPreco, seqProduto, codigoEmpresa, codigoCliente, seqCondicaoPagamento,
        data, sequencialLinha, sequencialRegiaoVenda, codigoRepresentante, seqEspecieCobranca,
        idSecaoComercial, peso, quantidadePrevista, sequencialItemPedido, idCampanhaFifo;
};

// The row of the price function (every price 0 when it yields none).
struct LinhaPrecoTabela {
    bool temLinha = false;
    double vendaLiberada = 0;
    rtl::Currency precoFifo;
    rtl::Currency precoTabela;
    rtl::Currency precoLiberado;
    rtl::Currency precoAcordo;
    rtl::Currency precoPromocao;
    rtl::Currency precoBase;
    rtl::Currency precoMinimo;
    rtl::Currency precoMinimoTabela;
    rtl::Currency precoMaximo;
    double pesoMinimoNegociado = 0;
    double sequencialTabelaPrecoBase = 0;  // the base table's key; 0 without one
    rtl::Variant sequencialProdutoBase = rtl::Variant::Null();
    std::string numeroTabelaBase;
};

// The text of the query that reads the price function (named parameters
// SEQ_TABELA_PRECO ... ID_CAMPANHA_FIFO).
const std::string& SqlPrecoTabela();
// Reads the price function's row for these arguments.
LinhaPrecoTabela AbrePrecoTabela(db::Database& database, const ParametrosPrecoTabela& parametros);

// The proposed unit price (RetornaPrecoProduto): released price, else
// agreement, else promotion, else minimum, else table price, every price
// rounded to 4 places. `descricao` is the caption that tells where the price
// comes from; `precoTabela` the table figure shown with it.
struct PropostaPreco {
    rtl::Currency preco;
    rtl::Currency precoTabela;
    bool liberado = false;
    std::string descricao;
};
PropostaPreco PropoePreco(const LinhaPrecoTabela& linha);

// What the price rules of a stored item decide (before post, step 15).
struct EntradaRegrasPreco {
    rtl::Currency valorUnitario;          // VU as typed, to 4 places
    rtl::Currency valorUnitarioTruncado;  // VU truncated to 4 places
    bool temCampanhaFifo = false;         // ID_CAMPANHA_FIFO <> 0
    bool vendeAbaixoTabela = false;       // item_pedido_abaixo_tabela <> 0
    bool acordoAcrescer = false;          // the order's CONDICAO_DESCONTO_ACRESCER = 1
    bool utilizaTabelaPreco = false;      // configuration UTILIZA_TABELA_PRECO = 1
    std::string codigoProduto;
};
struct ResultadoRegrasPreco {
    enum class Recusa { Nenhuma, PrecoMenor, ForaTabelaBase };
    Recusa recusa = Recusa::Nenhuma;
    rtl::Currency precoRecusa;  // the price named by PrecoMenor
    std::string mensagem;       // the message of the refusal
    // Values written into the item (also before a refusal, where the rule
    // writes them first).
    std::optional<rtl::Currency> valorUnitarioTabela, valorUnitarioMinimo;
    std::optional<double> pesoMinimoNegociado;
    bool testaPrecoMaximo = false;
};
ResultadoRegrasPreco AvaliaRegrasPreco(const LinhaPrecoTabela& linha,
                                       const EntradaRegrasPreco& entrada);
// "Valor unitário não pode ser menor que %.4F !"
std::string MensagemPrecoMenor(rtl::Currency preco);

// The limit an item's unit price passes (validaPrecoMaximo, values rounded
// to 4 places): the maximum price, or the released price when there is one;
// nothing when the price is within it, zero, or the item has a campaign.
std::optional<rtl::Currency> ExcedePrecoMaximo(rtl::Currency unitario, rtl::Currency liberado,
                                               rtl::Currency maximo, bool temCampanhaFifo);
// "O valor máximo permitido é de R$ 1.234,5678" (+ the approval note).
std::string MensagemPrecoMaximo(rtl::Currency limite, bool enviaAprovacao);

// The averages of an item (CalculaMedias) from what was shipped and the
// weight of one unit.
struct EntradaMedias {
    std::string tipoUnidade;    // TIPO_UNIDADE_MEDIDA ("U", "P", "UN", "KG")
    std::string codigoUnidade;  // the product's unit ("KG", "CX", ...)
    bool expedido = false;      // EXPEDIDO_ITEM = 1
    double pesoExpedido = 0;    // sum of QUANTIDADE_PESO
    double unidadesExpedidas = 0;
    double pesoUnidade = 0;  // net or average weight of one unit
    double quantidade = 0;
};
struct Medias {
    double xPeso = 0;
    double mediaPeso = 0;
    int mediaQuantidade = 0;
    std::string descricao;  // lbDescMedia
    std::string texto;      // lbMedia
};
Medias CalculaMedias(const EntradaMedias& entrada);

// The item total: unit price times quantity (times the unit weight for a
// unit item of a product sold by the kilo), less the discount percentage.
// The quantity and the weight stay as they are stored; the product is held
// whole and rounded once: to the cent, half to the even cent, or, with
// `semArredondar`, to the ten-thousandth an amount keeps.
rtl::Currency ValorTotalItem(rtl::Currency valorUnitario, double quantidade,
                             double percentualDesconto, const std::string& tipoUnidade,
                             const std::string& codigoUnidade, double xPeso, bool semArredondar);

}  // namespace velta::orders
