// The order detail's item cuts: "Cortar Produto do Pedido" on the current
// item and "Lista de Cortes de Produtos" of the client's pending cuts.
#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "orders/entry/U_DigitacaoPedidoCorteProduto.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orders/cortes/CortesPedido.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_DigitacaoPedidoDetalhe::LigaCortes() {
    btnCortarProdutoPedido.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
    btnListaCortesProdutos.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
    CortarProduto1.OnClick = [this](Component*) {
        btnCortarProdutoPedidoClick(&btnCortarProdutoPedido);
    };
    ListadeCortesdeProdutos1.OnClick = [this](Component*) {
        btnListaCortesProdutosClick(&btnListaCortesProdutos);
    };
}

bool TF_DigitacaoPedidoDetalhe::PermiteCortarProduto(double sequencialItemPedido) {
    const std::string produto =
        orders::cortes::ProdutoEmExpedicao(framework::DataBase(), sequencialItemPedido);
    if (produto.empty())
        return true;
    MessageBox("ATENÇÃO: O produto " + produto +
                   " encontra-se em expedição! Não será possível realizar o corte de produtos.",
               ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    return false;
}

namespace {

// Shows dialog `T` modally into its global instance and frees it; the
// detail's items, weights and credit are reloaded afterwards in every case.
template <class T>
void MostraDialogoCorte(TF_DigitacaoPedidoDetalhe& detalhe, T*& global) {
    struct Reabre {
        TF_DigitacaoPedidoDetalhe& d;
        ~Reabre() {
            try {
                d.ReabreItens();
                d.atualizaCreditoCliente();
            } catch (...) {
            }
        }
    } reabre{detalhe};
    std::unique_ptr<T, ComponentDeleter> dialogo(Create<T>(&detalhe));
    global = dialogo.get();
    dialogo->ShowModal();
    global = nullptr;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(Component* Sender) {
    (void)Sender;
    if (!btnCortarProdutoPedido.Enabled() || !btnCortarProdutoPedido.Visible() ||
        !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty())
        return;
    if (!PermiteCortarProduto(Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat()))
        return;
    MostraDialogoCorte(*this, F_DigitacaoPedidoCorteProduto);
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(Component* Sender) {
    (void)Sender;
    if (!btnListaCortesProdutos.Enabled() || !btnListaCortesProdutos.Visible())
        return;
    MostraDialogoCorte(*this, F_DigitacaoPedidoListaCortesProdutos);
}
