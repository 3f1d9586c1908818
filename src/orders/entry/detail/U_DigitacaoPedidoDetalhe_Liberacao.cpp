// The order detail's price release of an item ("Liberar Preço de Venda",
// through the hidden release list F_LiberacaoPreco) and the negotiated
// quantity of a product-mix order: the remaining quantity, the exit of the
// expected quantity and "&Calcular" (every item at its minimum price).

#include <cmath>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoDetalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

// Keeps a mix order's remaining quantity in step with its items and hands an item's data to the
// price release screens. CriaListaLiberacao creates the list and binds the buttons, so it has to
// run before btnLiberarPrecoVendaClick, which returns at once while there is no list. The release
// data travels in a one-entry vector of the detail dialog, emptied again afterwards.
// RESTANTE_MIX_PRODUTO links the two halves: calculaRestanteMix writes it, a positive value blocks
// the release and makes btnCalcularClick ask first. New prices go straight to the database, so the
// items are reopened to show them.
void TF_DigitacaoPedidoDetalhe::CriaListaLiberacao() {
    // A list that already exists is reused, whoever owns it; LiberaListaLiberacao later frees only
    // one owned by this form.
    if (F_LiberacaoPreco == nullptr)
        F_LiberacaoPreco = Create<TF_LiberacaoPreco>(this);
    // Null and 0 count as the same minimum weight. A release bound to another item is excluded;
    // one bound to this item sorts before an unbound one, since Oracle puts nulls last in
    // ascending order, and the first row is the one used.
    Q_LiberacaoPreco.SQL().SetText(
        "SELECT /*PRG#270*/ ID_LIBERACAO_PRECO FROM VELTA_VEN.LIBERACAO_PRECO"
        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
        "   AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"
        "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"
        "   AND TRUNC(DATA_VENCIMENTO) = TRUNC(:DATA_EMISSAO)"
        "   AND NVL(PESO_MINIMO_LIBERACAO, 0) = NVL(:QUANTIDADE_PREVISTA, 0)"
        "   AND (SEQUENCIAL_ITEM_PEDIDO IS NULL OR SEQUENCIAL_ITEM_PEDIDO = "
        ":SEQUENCIAL_ITEM_PEDIDO)"
        " ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    btnLiberarPrecoVenda.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick);
    btnCalcular.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::btnCalcularClick);
    btnCalcular.SetHint("Calcula Preço Mínimo para os itens do pedido");
    edtQuantidadePrevista.OnExit =
        Bind(this, &TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit);
}

void TF_DigitacaoPedidoDetalhe::LiberaListaLiberacao() {
    // The owner test keeps a list created by another form alive. Clearing the pointer lets
    // CriaListaLiberacao build a new list later and keeps the null tests meaningful.
    if (F_LiberacaoPreco != nullptr && F_LiberacaoPreco->Owner() == this) {
        Free(F_LiberacaoPreco);
        F_LiberacaoPreco = nullptr;
    }
}

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(Component* Sender) {
    (void)Sender;
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() || F_LiberacaoPreco == nullptr)
        return;
    db::Query& pedido = Pedido();
    // The expected quantity is part of the release lookup and, for type "P", becomes the release's
    // minimum weight, so a release is refused while the items still fall short of it.
    if (oi::Numero(pedido.FieldByName("RESTANTE_MIX_PRODUTO").Value()) > 0) {
        MessageDlg(
            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior "
            "que zero",
            MsgDlgType::mtError, mbOK);
        return;
    }
    auto item = [this](const char* c) { return Q_Item_Pedido.FieldByName(c).Value(); };
    const double itemPedido = oi::Numero(item("SEQUENCIAL_ITEM_PEDIDO"));
    TF_LiberacaoPrecoDetalhe* dialogo = F_LiberacaoPrecoDetalhe;
    try {
        Q_LiberacaoPreco.Close();
        Q_LiberacaoPreco.ParamByName("CODIGO_CLIENTE")
            .SetValue(pedido.FieldByName("CODIGO_CLIENTE").Value());
        Q_LiberacaoPreco.ParamByName("CODIGO_REPRESENTANTE")
            .SetValue(pedido.FieldByName("CODIGO_REPRESENTANTE").Value());
        Q_LiberacaoPreco.ParamByName("SEQUENCIAL_TABELA_PRECO")
            .SetValue(pedido.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
        Q_LiberacaoPreco.ParamByName("CODIGO_EMPRESA")
            .SetValue(pedido.FieldByName("CODIGO_EMPRESA").Value());
        Q_LiberacaoPreco.ParamByName("SEQUENCIAL_PRODUTO").SetValue(item("SEQUENCIAL_PRODUTO"));
        // The time of day is dropped here as in the query's TRUNC, so only the calendar day has to
        // match.
        Q_LiberacaoPreco.ParamByName("DATA_EMISSAO")
            .SetAsDateTime(rtl::DateOf(pedido.FieldByName("DATA_EMISSAO").AsDateTime()));
        Q_LiberacaoPreco.ParamByName("QUANTIDADE_PREVISTA")
            .SetValue(pedido.FieldByName("QUANTIDADE_PREVISTA").Value());
        Q_LiberacaoPreco.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(itemPedido);
        Q_LiberacaoPreco.Open();

        F_LiberacaoPreco->DBLookupComboBox1.SetKeyValue(
            pedido.FieldByName("CODIGO_EMPRESA").Value());
        // Leaves exactly one blank entry: nothing of an earlier release carries over, and front()
        // below has an element to refer to.
        if (dialogo != nullptr)
            dialogo->vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
        F_LiberacaoPreco->B_LocalizaClick(&F_LiberacaoPreco->B_Localiza);
        if (dialogo == nullptr)
            return;
        TLiberacaoTelaPedido& e = dialogo->vLiberacaoTelaPedido.front();
        // Editing needs both a matching release and its row in the list's table; if either is
        // missing, a new release is started.
        if (!Q_LiberacaoPreco.IsEmpty() &&
            F_LiberacaoPreco->MainTable.Locate(
                "ID_LIBERACAO_PRECO", Q_LiberacaoPreco.FieldByName("ID_LIBERACAO_PRECO").Value())) {
            e.PRECO_LIBERADO = rtl::CurrencyOf(item("VALOR_UNITARIO"));
            // B_NovoClick serves both cases; only the button passed as sender differs, B_Altera
            // here and B_Novo below.
            F_LiberacaoPreco->B_NovoClick(&F_LiberacaoPreco->B_Altera);
        } else {
            auto num = [&pedido](const char* c) {
                return oi::Numero(pedido.FieldByName(c).Value());
            };
            // The release takes the CODIGO_ENTIDADE_ columns for customer and representative,
            // while the lookup above uses CODIGO_CLIENTE and CODIGO_REPRESENTANTE. The two pairs
            // are not interchangeable.
            e.CODIGO_CLIENTE = num("CODIGO_ENTIDADE_CLIENTE");
            e.CODIGO_EMPRESA = num("CODIGO_EMPRESA");
            e.CODIGO_REPRESENTANTE = num("CODIGO_ENTIDADE_REPRESENTANTE");
            e.SEQUENCIAL_TABELA_PRECO = num("SEQUENCIAL_TABELA_PRECO");
            e.NUMERO_TABELA = pedido.FieldByName("NUMERO_TABELA").AsString();
            e.CODIGO_PRODUTO = oi::Numero(item("CODIGO_PRODUTO"));
            e.PRECO_ANTERIOR = rtl::Currency();
            e.PRECO_LIBERADO = rtl::CurrencyOf(item("VALOR_UNITARIO"));
            e.DATA = pedido.FieldByName("DATA_EMISSAO").AsDateTime();
            const std::string tipo = pedido.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
            // With 500 expected and 120 on the item, type "P" gives 500, type "I" gives 120 and
            // other types give 0.
            e.PESO_MINIMO_LIBERACAO = tipo == "P"   ? num("QUANTIDADE_PREVISTA")
                                      : tipo == "I" ? oi::Numero(item("QUANTIDADE_ITEM_FATOR"))
                                                    : 0;
            e.SEQUENCIAL_CONDICAO_PAGAMENTO = num("SEQUENCIAL_CONDICAO_PAGAMENTO");
            e.CODIGO_CONDICAO_PAGAMENTO =
                pedido.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString();
            e.SEQUENCIAL_ITEM_PEDIDO = itemPedido;
            F_LiberacaoPreco->B_NovoClick(&F_LiberacaoPreco->B_Novo);
        }
    } catch (...) {
        // The global is tested again instead of the local copy, because the dialog may have gone
        // while the screens were open.
        if (F_LiberacaoPrecoDetalhe != nullptr)
            F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
        ReabreItens();
        throw;
    }
    if (F_LiberacaoPrecoDetalhe != nullptr)
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
    ReabreItens();
}

// Expected quantity minus the rounded item total, never below zero: 100 expected with 60.4 entered
// leaves 40, and with 120 entered leaves 0.
void TF_DigitacaoPedidoDetalhe::calculaRestanteMix() {
    db::Query& pedido = Pedido();
    double quantidadeTotal = 0;
    // The total is read from the current row, not summed here. A closed or empty list, or a
    // missing column, counts as 0, so the whole expected quantity remains.
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty())
        if (db::Field* f = Q_Item_Pedido.FindField("TOTAL_QUANTIDADE_ITEM"))
            quantidadeTotal = oi::Numero(f->Value());
    double restante = oi::Numero(pedido.FieldByName("QUANTIDADE_PREVISTA").Value()) -
                      static_cast<double>(rtl::Round(quantidadeTotal));
    if (restante < 0)
        restante = 0;
    db::Field& campo = pedido.FieldByName("RESTANTE_MIX_PRODUTO");
    // An unchanged value must not put the order into edit mode. A null field is still written, so
    // that a stored zero replaces it.
    if (oi::Numero(campo.Value()) == restante && !campo.IsNull())
        return;
    if (!PedidoEmEdicao())
        EditaPedido();
    campo.SetAsFloat(restante);
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(Component* Sender) {
    (void)Sender;
    if (F_DigitacaoPedido == nullptr || !F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        return;
    EditaPedido();
    db::Query& pedido = Pedido();
    const std::string texto = rtl::Trim(edtQuantidadePrevista.Text());
    const double prevista = TextoParaValor(texto, 0);
    // Empty text forces the write even when the numeric comparison sees no difference.
    if (oi::Numero(pedido.FieldByName("QUANTIDADE_PREVISTA").Value()) != prevista || texto.empty())
        pedido.FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(prevista);
    // Has to follow the assignment above, because it reads QUANTIDADE_PREVISTA from the record.
    calculaRestanteMix();
    QuantidadePrevista_OK = prevista > 0;
    // On a new order whose header is complete, leaving the field with a positive quantity goes
    // straight on to adding an item.
    if (pedido.State() == db::DatasetState::Insert && CabecalhoCompleto() && prevista > 0)
        B_AdicionaClick(&B_Adiciona);
    atualizaPrecoMinimoItens();
}

void TF_DigitacaoPedidoDetalhe::btnCalcularClick(Component* Sender) {
    (void)Sender;
    if (!btnCalcular.Enabled())
        return;
    db::Query& pedido = Pedido();
    // Saves the header when alterarPedido agrees, otherwise drops its pending changes. Both ways
    // end in edit mode, so the caller can write fields right after it.
    auto gravaOuCancela = [this, &pedido]() {
        if (alterarPedido())
            Grava();
        else
            pedido.Cancel();
        EditaPedido();
    };
    if (oi::Numero(pedido.FieldByName("RESTANTE_MIX_PRODUTO").Value()) > 0) {
        if (MessageDlg(
                "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar "
                "a quantidade prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será "
                "calculado com base na nova quantidade prevista).",
                MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        if (PedidoEmEdicao()) {
            modifica_item = true;
            gravaOuCancela();
            double quantidadeTotal = 0;
            if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty())
                quantidadeTotal =
                    oi::Numero(Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").Value());
            // Written after the save or cancel above, as a cancel would discard it. With 1000
            // expected and 849.7 entered, the expected quantity becomes 850 and the remainder 0.
            pedido.FieldByName("QUANTIDADE_PREVISTA")
                .SetAsFloat(static_cast<double>(rtl::Round(quantidadeTotal)));
            pedido.FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(0);
            // edtQuantidadePrevistaExit reads this text; an old number left here would be written
            // back on the next exit.
            edtQuantidadePrevista.SetText(pedido.FieldByName("QUANTIDADE_PREVISTA").AsString());
        }
    }
    // This second pass is what stores the adjusted quantity, along with other header changes still
    // pending.
    if (PedidoEmEdicao()) {
        modifica_item = false;
        gravaOuCancela();
    }
    if (cxGridItens.CanFocus())
        cxGridItens.SetFocus();
    // The prices are written by UPDATE, so cached row changes are dropped first and cannot be
    // applied over them later.
    Q_Item_Pedido.CancelUpdates();
    // Stops the grid following the cursor through the loop. Both the normal and the failing path
    // must enable it again.
    Q_Item_Pedido.DisableControls();
    try {
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
            // A column the item query lacks yields null instead of an exception.
            auto campo = [this](const char* nome) {
                db::Field* f = Q_Item_Pedido.FindField(nome);
                return f ? f->Value() : rtl::Variant::Null();
            };
            orders::ParametrosPrecoTabela p;
            p.seqTabelaPreco = oi::CampoPedido("SEQUENCIAL_TABELA_PRECO");
            p.seqProduto = campo("SEQUENCIAL_PRODUTO");
            p.codigoEmpresa = oi::Empresa();
            p.codigoCliente = oi::CampoPedido("CODIGO_CLIENTE");
            p.seqCondicaoPagamento = oi::CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO");
            p.data = oi::CampoPedido("DATA_EMISSAO");
            p.sequencialLinha = sequencial_linha;
            p.sequencialRegiaoVenda = oi::CampoPedido("SEQUENCIAL_REGIAO_VENDA");
            p.codigoRepresentante = oi::CampoPedido("CODIGO_REPRESENTANTE");
            p.seqEspecieCobranca = oi::CampoPedido("ID_ESPECIE_COBRANCA");
            p.idSecaoComercial = oi::CampoPedido("ID_SECAO_COMERCIAL");
            p.peso = 0;
            // The price is asked for the quantity really entered, the same total
            // calculaRestanteMix uses, not for the header's expected quantity.
            p.quantidadePrevista = campo("TOTAL_QUANTIDADE_ITEM");
            p.sequencialItemPedido = campo("SEQUENCIAL_ITEM_PEDIDO");
            p.idCampanhaFifo = campo("ID_CAMPANHA_FIFO");
            abrePrecoTabela(p);
            // abrePrecoTabela leaves its result in Q_PPL_TABELA_PRECO. Without a positive minimum
            // price the item keeps its present values.
            if (Q_PPL_TABELA_PRECO.precoMinimo > rtl::Currency()) {
                db::Params params;
                params.CreateParam("PRECO_MINIMO")
                    .SetAsFloat(Q_PPL_TABELA_PRECO.precoMinimo.ToDouble());
                params.CreateParam("PESO_MINIMO_NEGOCIADO")
                    .SetAsFloat(Q_PPL_TABELA_PRECO.pesoMinimoNegociado);
                params.CreateParam("PRECO_MINIMO_TABELA")
                    .SetAsFloat(Q_PPL_TABELA_PRECO.precoMinimoTabela.ToDouble());
                params.CreateParam("ITEM").SetValue(p.sequencialItemPedido);
                // PRECO_MINIMO is bound once and used twice: the item's unit price is replaced by
                // the minimum, which is also recorded as its minimum.
                framework::Execute(
                    "UPDATE /*PRG#270*/ VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO,"
                    " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,"
                    " VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA,"
                    " VALOR_UNITARIO_MINIMO = :PRECO_MINIMO"
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                    params);
            }
            Q_Item_Pedido.CancelUpdates();
        }
    } catch (...) {
        Q_Item_Pedido.EnableControls();
        ReabreItens();
        throw;
    }
    Q_Item_Pedido.EnableControls();
    ReabreItens();
}
