// The order detail's price routines: the price list row of an item, the
// minimum prices of the open order's items, the maximum-price test and the
// rounding routines of the item rules.
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/prices/U_PrecoPedido.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
namespace item = velta::orders::item;

void TF_DigitacaoPedidoDetalhe::abrePrecoTabela(const orders::ParametrosPrecoTabela& parametros) {
    Q_PPL_TABELA_PRECO = orders::AbrePrecoTabela(velta::framework::DataBase(), parametros);
}

rtl::Currency TF_DigitacaoPedidoDetalhe::arredondaValor(unsigned char casas, rtl::Currency valor) {
    return orders::arredondaValor(casas, valor);
}

rtl::Currency TF_DigitacaoPedidoDetalhe::truncaValor(unsigned char casas, double valor) {
    return orders::truncaValor(casas, valor);
}

void TF_DigitacaoPedidoDetalhe::validaPrecoMaximo(rtl::Currency unitario, rtl::Currency tabela,
                                                  rtl::Currency liberado, rtl::Currency maximo) {
    (void)tabela;  // the table price takes no part in the test
    const std::string aprovacao = rtl::VarToStr(
        item::Valor("SELECT NECESSITA_APROVACAO FROM VELTA_VEN.CATEGORIA_PEDIDO "
                    "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
                    {{"CATEGORIA", item::CampoPedido("SEQUENCIAL_CATEGORIA_PEDIDO")}}));
    necessitaAprovacao = aprovacao == "S" || aprovacao == "1";
    const bool temCampanha =
        Q_Item_Pedido.Active() && Q_Item_Pedido.FindField("ID_CAMPANHA_FIFO") &&
        item::Numero(Q_Item_Pedido.FieldByName("ID_CAMPANHA_FIFO").Value()) != 0;
    const std::optional<rtl::Currency> limite =
        orders::ExcedePrecoMaximo(unitario, liberado, maximo, temCampanha);
    if (!limite)
        return;
    if (necessitaAprovacao &&
        rtl::VarToStr(ValorConfiguracao("CALCULO_FATURAMENTO")) == "METODO_O") {
        item::Aviso(orders::MensagemPrecoMaximo(*limite, true));
        return;  // accepted: the order goes for approval
    }
    item::Aviso(orders::MensagemPrecoMaximo(*limite, false));
    rtl::Abort();
}

rtl::Currency TF_DigitacaoPedidoDetalhe::PrecoMinimoItem(double sequencialItem) const {
    auto it = vPrecoMinimoItens.find(sequencialItem);
    return it == vPrecoMinimoItens.end() ? rtl::Currency() : it->second;
}

void TF_DigitacaoPedidoDetalhe::atualizaPrecoMinimoItens() {
    if (!F_DigitacaoPedido || item::NumeroPedido("FECHADO") > 0)
        return;  // a closed order keeps the minimum prices of while it was open
    if (item::NumeroPedido("VARIACAO_UNIDADE_VENDIDA") > 0)
        pnlMensagemGrid.SetVisible(false);
    vPrecoMinimoItens.clear();
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty())
        return;
    const db::Bookmark marca = Q_Item_Pedido.GetBookmark();
    Q_Item_Pedido.DisableControls();
    try {
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
            auto campo = [this](const char* nome) {
                db::Field* f = Q_Item_Pedido.FindField(nome);
                return f ? f->Value() : rtl::Variant::Null();
            };
            double quantidade = item::Numero(campo("QUANTIDADE_ITEM_FATOR"));
            if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
                const double prevista = item::NumeroPedido("QUANTIDADE_PREVISTA");
                const double quantidadeTotal = item::Numero(campo("TOTAL_QUANTIDADE_ITEM"));
                quantidade = prevista >= quantidadeTotal ? prevista : quantidadeTotal;
            }
            const rtl::Variant tabelaItem = campo("SEQUENCIAL_TABELA_PRECO");
            orders::ParametrosPrecoTabela p;
            p.seqTabelaPreco = tabelaItem.IsNullOrEmpty()
                                   ? item::CampoPedido("SEQUENCIAL_TABELA_PRECO")
                                   : tabelaItem;
            p.seqProduto = campo("SEQUENCIAL_PRODUTO");
            p.codigoEmpresa = item::CampoPedido("CODIGO_EMPRESA");
            p.codigoCliente = item::CampoPedido("CODIGO_CLIENTE");
            p.seqCondicaoPagamento = item::CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO");
            p.data = item::CampoPedido("DATA_EMISSAO");
            p.sequencialLinha = campo("SEQUENCIAL_LINHA");
            p.sequencialRegiaoVenda = item::CampoPedido("SEQUENCIAL_REGIAO_VENDA");
            p.codigoRepresentante = item::CampoPedido("CODIGO_REPRESENTANTE");
            p.seqEspecieCobranca = item::CampoPedido("ID_ESPECIE_COBRANCA");
            p.idSecaoComercial = item::CampoPedido("ID_SECAO_COMERCIAL");
            p.peso = 0;
            p.quantidadePrevista = quantidade;
            p.sequencialItemPedido = campo("SEQUENCIAL_ITEM_PEDIDO");
            p.idCampanhaFifo = campo("ID_CAMPANHA_FIFO");
            abrePrecoTabela(p);
            vPrecoMinimoItens[item::Numero(p.sequencialItemPedido)] =
                Q_PPL_TABELA_PRECO.precoMinimo;
        }
    } catch (...) {
        Q_Item_Pedido.GotoBookmark(marca);
        Q_Item_Pedido.EnableControls();
        throw;
    }
    Q_Item_Pedido.GotoBookmark(marca);
    Q_Item_Pedido.EnableControls();
}
