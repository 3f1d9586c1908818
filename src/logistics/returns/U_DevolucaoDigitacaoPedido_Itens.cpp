// The return order's items: the copy of the returned items, the expansion of
// a product's composition, and the rules of an edited item (unit, price
// table membership, price floor, table unit price for the commission).
// Inserted rows are written at once; edits go through the item query's
// cached updates right after each post.

#include <cctype>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/RegrasItemDevolucao.h"
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/prices/U_PrecoPedido.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Positions of the DBGrid1 columns, compared with SelectedIndex in DBGrid1ColExit and
// DBGrid1KeyDown. They have to follow the grid's column order: moving a column without changing
// them would recalculate totals or switch units on the wrong one.
constexpr int kColunaQuantidade = 3;
constexpr int kColunaUnidade = 4;
constexpr int kColunaUnitario = 5;

// Ends the running operation by way of the runtime's Abort. The price rules show their message
// before calling it; BeforeInsert calls it with none, so an attempted insert in the grid simply
// does not happen.
void Aborta() {
    rtl::Abort();
}

void Aviso(const std::string& texto) {
    MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
}

// Reads a null number as 0, so a row without quantity, weight or price gives a zero factor in the
// totals.
double N(const db::Field& f) {
    return f.IsNull() ? 0.0 : f.AsFloat();
}

// The insert of a copied item; the table unit price only in a re-invoicing.
std::string SqlInsereItem(bool comTabela) {
    // The column and its placeholder are switched by the same flag, keeping both lists equally
    // long. The caller must bind VALOR_TABELA under that same condition.
    return std::string(
               "INSERT /*PRG #5122*/ INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,"
               "       SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,"
               "       TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA,"
               "       EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO,"
               "       QUANTIDADE_FATURAMENTO") +
           (comTabela ? ", VALOR_UNITARIO_TABELA" : "") +
           ") VALUES (VELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, :QUANTIDADE,"
           "       :VALOR_UNITARIO, :TIPO, 'B', :PERMITE, :EXPEDIDO, :UNIDADE_FATURAMENTO,"
           "       :VALOR_FATURAMENTO, :QUANTIDADE_FATURAMENTO" +
           (comTabela ? std::string(", :VALOR_TABELA") : std::string()) + ")";
}

}  // namespace

void TF_DevolucaoDigitacaoPedido::MontaItens() {
    // The query shows the unit as KG or UN although the table holds P or U. Code reading this
    // dataset compares with the shown form, and Q_Item_PedidoBeforePost turns it back before the
    // row is saved.
    Q_Item_Pedido.SetDatabaseName("Data_Base");
    // The grand total is keyed by the order's parameter, not by the row:
    // summed once per opening instead of once per item.
    Q_Item_Pedido.SQL().Add(
        "SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO,"
        "       I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA,"
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'U', 'UN', I.TIPO_UNIDADE_MEDIDA)"
        "           TIPO_UNIDADE_MEDIDA,"
        "       I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO,"
        "       I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO,"
        "       I.PRECO_CUSTO, I.DESCONTO, I.DATA_VALIDADE, PR.CODIGO_PRODUTO,"
        "       PR.DESCRICAO NOME, PR.SEQUENCIAL_LINHA, PR.PESO_LIQUIDO PESO_BRUTO,"
        "       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'"
        "                  THEN I.QUANTIDADE * PR.PESO_LIQUIDO * I.VALOR_UNITARIO"
        "                  ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2) VALOR_TOTAL,"
        "       (SELECT ROUND(SUM(CASE WHEN X.TIPO_UNIDADE_MEDIDA = 'U'"
        "                              THEN X.QUANTIDADE * XP.PESO_LIQUIDO * X.VALOR_UNITARIO"
        "                              ELSE X.QUANTIDADE * X.VALOR_UNITARIO END), 2)"
        "          FROM VELTA_VEN.ITEM_PEDIDO X"
        "          JOIN VELTA_VEN.PRODUTO XP ON XP.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO"
        "         WHERE X.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) VALOR_TOTAL_GERAL"
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO > 0"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    // With cached updates a post or delete stays in memory until ApplyUpdates sends it through the
    // statements below; the AfterPost and AfterDelete handlers do that at once.
    Q_Item_Pedido.SetCachedUpdates(true);
    Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
    // Lists the columns an edit can save. Other fields of the query, such as DESCONTO or the
    // calculated VALOR_TOTAL, may change on the row without reaching the table. The unit must
    // already be P or U here: a stored UN would fail the query's test for 'U' and be totalled
    // without its weight.
    UpdQ_Item_Pedido.ModifySQL().Add(
        "UPDATE /*PRG #5122*/ VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE,"
        "       VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,"
        "       PRECO_CUSTO = :PRECO_CUSTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,"
        "       VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,"
        "       UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,"
        "       QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,"
        "       PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,"
        "       VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    UpdQ_Item_Pedido.DeleteSQL().Add(
        "DELETE /*PRG #5122*/ FROM VELTA_VEN.ITEM_PEDIDO"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    // Runs on each opening, so the total and the display formats are renewed whenever AbreItens
    // reopens the query.
    Q_Item_Pedido.AfterOpen = [this](db::Dataset&) {
        // The order's total: the items' totals summed exactly.
        rtl::Currency total;
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
            // The dataset carries the shown unit, while TotalItem is given the stored letter;
            // whatever is not UN counts as sold by weight.
            const std::string tipo = Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
            total += returns::TotalItem(
                tipo == "UN" ? "U" : "P", N(Q_Item_Pedido.FieldByName("QUANTIDADE")),
                N(Q_Item_Pedido.FieldByName("PESO_BRUTO")),
                rtl::CurrencyOf(Q_Item_Pedido.FieldByName("VALOR_UNITARIO").Value()));
        }
        // The summing loop leaves the cursor past the last row, so it goes back to the first. A
        // caller that wants another row current has to locate it after the opening, as AfterPost
        // does.
        Q_Item_Pedido.First();
        totalPedido_ = total;
        for (const char* c : {"VALOR_TOTAL", "DESCONTO"})
            Q_Item_Pedido.FieldByName(c).SetDisplayFormat("#,###,###,##0.00");
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE",
                              "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO"})
            Q_Item_Pedido.FieldByName(c).SetDisplayFormat("###,##0.00");
    };
    // New rows come from the SQL inserts of b_adicionaClick and b_ComposicaoClick, never from the
    // dataset itself; this blocks the grid from starting one.
    Q_Item_Pedido.BeforeInsert = [](db::Dataset&) { Aborta(); };
    Q_Item_Pedido.BeforePost = [this](db::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.AfterPost = [this](db::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido.AfterDelete = [this](db::Dataset& d) { Q_Item_PedidoAfterDelete(d); };

    Q_Peso.SetDatabaseName("Data_Base");
    // The order's weight in kg: a P quantity already is one, another unit is multiplied by the
    // product's weight. 30 of type P plus 10 units of 2.5 kg give 30 + 25 = 55. NVL turns the null
    // sum of an order without items into 0.
    Q_Peso.SQL().Add(
        "SELECT /*PRG #5122*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE"
        "                             ELSE PR.PESO_LIQUIDO * I.QUANTIDADE END), 0) PESO_BRUTO"
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
}

// Returns the sum made at the last opening of the item query. An edit still open in the grid is
// not in it until the post reopens the query.
rtl::Currency TF_DevolucaoDigitacaoPedido::TotalPedido() const {
    return totalPedido_;
}

// Reloads items, total and weight for the current order. MontaItens must have run before, since it
// supplies the SQL and the AfterOpen handler that does the sum.
void TF_DevolucaoDigitacaoPedido::AbreItens() {
    const rtl::Variant pedido = Campo("SEQUENCIAL_PEDIDO");
    // Closed first so that the new order number takes effect and rows inserted by direct SQL are
    // read.
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_Item_Pedido.Open();
    // Has to follow Open: AfterOpen fills totalPedido_ during that call, and an earlier read would
    // show the total of the previous opening.
    txtValorTotal.SetCaption(rtl::FormatFloat("###,##0.00", totalPedido_.ToDouble()));
    Q_Peso.Close();
    Q_Peso.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_Peso.Open();
}

// Takes the order from header to editable items in three steps. With the button disabled or hidden
// the first two are skipped, and the call just reopens the items and starts editing.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick(Component* Sender) {
    (void)Sender;
    const ContextoDevolucao& c = Contexto();
    if (b_adiciona.Enabled() && b_adiciona.Visible()) {
        // 1: the header is written and tied to the return.
        if (PedidoEmEdicao()) {
            // The header is stored before the link row and the items, which refer to the order by
            // its number.
            GravaPedido();
            db::Params v;
            v.CreateParam("DEVOLUCAO").SetAsFloat(c.idDevolucaoPedido);
            v.CreateParam("PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
            db::Database::Savepoint ponto(framework::DataBase());
            framework::Execute(
                "INSERT /*PRG #5122*/ INTO VELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"
                " (ID_DEVOLUCAO_PEDIDO_REFATURADO, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)"
                " VALUES (VELTA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :DEVOLUCAO, :PEDIDO)",
                v);
            // Reached only when the insert has succeeded; an exception leaves the block before the
            // savepoint is kept.
            ponto.Keep();
            // The header goes back to editing, so its fields can still be changed while the items
            // are entered.
            EditaPedido();
        }
        // 2: each returned product the order does not hold yet, all rows
        // written together (one savepoint, each statement prepared once).
        const rtl::Variant pedido = Campo("SEQUENCIAL_PEDIDO");
        db::Dataset* itens = c.itensDevolvidos;
        // Without an open set of returned items nothing is copied, and the method goes on to show
        // what the order already holds.
        if (itens != nullptr && itens->Active()) {
            const bool refaturamento = c.operacaoDevolucao == 1;
            db::Database& banco = framework::DataBase();
            db::Database::Savepoint ponto(banco);
            db::Statement permite = banco.Prepare(
                "SELECT /*PRG #5122*/ PERMITE_CARREGAR_PRODUCAO_DIA FROM VELTA_VEN.PRODUTO"
                " WHERE SEQUENCIAL_PRODUTO = :PRODUTO");
            db::Statement noPedido = banco.Prepare(
                "SELECT /*PRG #5122*/ SEQUENCIAL_ITEM_PEDIDO FROM VELTA_VEN.ITEM_PEDIDO"
                " WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND SEQUENCIAL_PEDIDO = :PEDIDO");
            // The statement text is fixed for the whole loop by refaturamento, the same flag that
            // decides below whether VALOR_TABELA is bound.
            db::Statement insere = banco.Prepare(SqlInsereItem(refaturamento));
            for (itens->First(); !itens->Eof(); itens->Next()) {
                db::Params v;
                v.CreateParam("PEDIDO").SetValue(pedido);
                v.CreateParam("PRODUTO").SetValue(itens->FieldByName("SEQUENCIAL_PRODUTO").Value());
                noPedido.Bind(v);
                // The lookup also sees the rows inserted earlier in this loop, so a product
                // returned on two rows enters once, with the values of the first. It also lets the
                // copy be repeated after a deletion without doubling the remaining items.
                const bool jaTem = noPedido.Step();
                // Reset comes before the continue, so the statement is ready for the next product
                // on both paths.
                noPedido.Reset();
                if (jaTem)
                    continue;
                permite.Bind(v);
                // A product not found gives a null permission rather than stopping the copy.
                v.CreateParam("PERMITE").SetValue(permite.Step() ? permite.Value(0)
                                                                 : rtl::Variant::Null());
                permite.Reset();
                const std::string tipo = itens->FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
                const bool semUnidadeFaturamento =
                    rtl::Trim(itens->FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString()).empty();
                // A type U item takes its box count, other types the plain quantity: with
                // QUANTIDADE_CAIXAS 12 and QUANTIDADE 30, type U writes 12 and type P writes 30.
                v.CreateParam("QUANTIDADE")
                    .SetValue(itens->FieldByName(tipo == "U" ? "QUANTIDADE_CAIXAS" : "QUANTIDADE")
                                  .Value());
                // A returned row whose billing unit is null or blank enters at price 0, even when
                // it has a unit price of its own. Its billing columns are copied as they are.
                if (semUnidadeFaturamento)
                    v.CreateParam("VALOR_UNITARIO").SetAsFloat(0);
                else
                    v.CreateParam("VALOR_UNITARIO")
                        .SetValue(itens->FieldByName("valor_unitario").Value());
                v.CreateParam("TIPO").SetAsString(tipo);
                v.CreateParam("EXPEDIDO").SetAsFloat(1);
                v.CreateParam("UNIDADE_FATURAMENTO")
                    .SetValue(itens->FieldByName("UNIDADE_MEDIDA_FATURAMENTO").Value());
                v.CreateParam("VALOR_FATURAMENTO")
                    .SetValue(itens->FieldByName("VALOR_UNITARIO_FATURAMENTO").Value());
                v.CreateParam("QUANTIDADE_FATURAMENTO")
                    .SetValue(itens->FieldByName("QUANTIDADE_FATURAMENTO").Value());
                if (refaturamento)
                    v.CreateParam("VALOR_TABELA")
                        .SetValue(itens->FieldByName("VALOR_UNITARIO_TABELA").Value());
                insere.Execute(v);
            }
            // Kept after the last row, so that an error halfway does not leave part of the items
            // as the accepted result.
            ponto.Keep();
            itens->First();
        }
    }
    // 3: the items shown again, editing on the quantity.
    AbreItens();
    // An order that received no items stays out of edit mode, there being no row to change.
    if (!Q_Item_Pedido.IsEmpty())
        Q_Item_Pedido.Edit();
    DBGrid1.SetSelectedIndex(kColunaQuantidade);
    if (Showing() && DBGrid1.CanFocus())
        DBGrid1.SetFocus();
    // The copy has been done, so the button is turned off; Q_Item_PedidoAfterDelete turns it on
    // again.
    b_adiciona.SetEnabled(false);
    b_Composicao.SetEnabled(true);
}

// Replaces the current item by the components of its product. The components come in with quantity
// and price 0, to be filled in the grid, where the post applies the price rules to them.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(Component* Sender) {
    (void)Sender;
    if (Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == db::DatasetState::Insert)
        return;
    // A header still being edited is stored first, then reopened for editing, so the component
    // rows belong to a saved order.
    if (PedidoEmEdicao()) {
        GravaPedido();
        EditaPedido();
    }
    // An open edit is dropped rather than posted: posting would run the price rules and reopen the
    // query for a row about to be replaced.
    if (Q_Item_Pedido.State() == db::DatasetState::Edit)
        Q_Item_Pedido.Cancel();
    // Read while the parent row is still current; after the delete below the cursor no longer
    // stands on it.
    const rtl::Variant produto = Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value();
    db::Query composicao("Q_Composicao");
    composicao.SetDatabaseName("Data_Base");
    // The outer join keeps a component that has no product row; its loading permission is then
    // null.
    composicao.SQL().Add(
        "SELECT /*PRG #5122*/ C.SEQUENCIAL_PRODUTO_FILHO, P.PERMITE_CARREGAR_PRODUCAO_DIA"
        "  FROM VELTA_VEN.COMPOSICAO C"
        "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO"
        " WHERE C.SEQUENCIAL_PRODUTO = :PRODUTO");
    composicao.ParamByName("PRODUTO").SetValue(produto);
    composicao.Open();
    // Checked before the delete, so a product without components keeps its item in the order.
    if (composicao.IsEmpty()) {
        MessageBox("Este produto não possui composição!", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    const ContextoDevolucao& c = Contexto();
    // One unit serves all the components. The null, open and empty tests come before the field is
    // read, and P is used when there is no returned row to read from.
    const std::string tipo =
        c.itensDevolvidos != nullptr && c.itensDevolvidos->Active() && !c.itensDevolvidos->IsEmpty()
            ? c.itensDevolvidos->FieldByName("TIPO_UNIDADE_MEDIDA").AsString()
            : std::string("P");
    const rtl::Variant pedido = Campo("SEQUENCIAL_PEDIDO");
    {
        db::Database::Savepoint ponto(framework::DataBase());
        // The delete fires Q_Item_PedidoAfterDelete, which applies it at once. The parent is
        // therefore removed from the table before the components are inserted, within the span of
        // this savepoint.
        Q_Item_Pedido.Delete();
        for (composicao.First(); !composicao.Eof(); composicao.Next()) {
            db::Params v;
            v.CreateParam("PEDIDO").SetValue(pedido);
            v.CreateParam("PRODUTO").SetValue(
                composicao.FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value());
            v.CreateParam("TIPO").SetAsString(tipo);
            v.CreateParam("PERMITE").SetValue(
                composicao.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").Value());
            framework::Execute(
                "INSERT /*PRG #5122*/ INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,"
                "       SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,"
                "       TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)"
                " VALUES (VELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, 0, 0, :TIPO, 'B',"
                "       :PERMITE)",
                v);
        }
        ponto.Keep();
    }
    AbreItens();
    if (!Q_Item_Pedido.IsEmpty())
        Q_Item_Pedido.Edit();
    DBGrid1.SetSelectedIndex(kColunaQuantidade);
}

// Removes the current item. An edit in progress is cancelled first, so its values are not posted,
// and the removal is written by Q_Item_PedidoAfterDelete.
void TF_DevolucaoDigitacaoPedido::b_ExcluiItemClick(Component* Sender) {
    (void)Sender;
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty())
        return;
    if (Q_Item_Pedido.State() != db::DatasetState::Browse)
        Q_Item_Pedido.Cancel();
    Q_Item_Pedido.Delete();
}

// Sends the cached delete to the table. CommitUpdates comes last because it clears the cache:
// after a failed ApplyUpdates the exception skips it and the change remains pending.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterDelete(db::Dataset& DataSet) {
    (void)DataSet;
    db::Database::Savepoint ponto(Q_Item_Pedido.GetDatabase());
    Q_Item_Pedido.ApplyUpdates();
    ponto.Keep();
    Q_Item_Pedido.CommitUpdates();
    // The deleted product is no longer in the order, so a new click on the button can copy it
    // again from the returned items.
    b_adiciona.SetEnabled(true);
}

// Checks and completes the row before it is posted. The order counts: unit letter first, since the
// weight in step 4 depends on it, then the price table, the floor, and last the table price, which
// steps 5 and 6 may replace. An Abort on the way stops the post, so AfterPost does not run.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(db::Dataset& DataSet) {
    db::Field& unidade = DataSet.FieldByName("TIPO_UNIDADE_MEDIDA");
    // The item limit: a new item beyond it (the grid only changes items).
    if (DataSet.State() == db::DatasetState::Insert && LimiteItensPedido > 0 &&
        oi::Numero(oi::Valor("SELECT /*PRG#4189*/ COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO"
                             " WHERE SEQUENCIAL_PEDIDO = :P",
                             {{"P", Campo("SEQUENCIAL_PEDIDO")}})) >= LimiteItensPedido) {
        Aviso("Quantidade de itens maior que a quantidade permitida.");
        Aborta();
    }
    // 1: the stored unit letter.
    const std::string und = unidade.AsString();
    // KG becomes P and UN becomes U; a value already in stored form passes unchanged.
    if (und == "KG")
        unidade.SetAsString("P");
    else if (und == "UN")
        unidade.SetAsString("U");
    const std::string tipo = unidade.AsString();
    const rtl::Variant produto = DataSet.FieldByName("SEQUENCIAL_PRODUTO").Value();
    // 2: the product is in the order's price table.
    if (!oi::Existe("SELECT /*PRG #5122*/ 1 FROM VELTA_VEN.ITEM_PRECO"
                    " WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P",
                    {{"T", Campo("SEQUENCIAL_TABELA_PRECO")}, {"P", produto}})) {
        oi::Erro("Este produto não pertence à esta tabela! ");
        Aborta();
    }
    // 3.
    const rtl::Variant tabelaAntes = DataSet.FieldByName("VALOR_UNITARIO_TABELA").Value();
    const rtl::Currency unitario = rtl::CurrencyOf(DataSet.FieldByName("VALOR_UNITARIO").Value());
    const double quantidade = N(DataSet.FieldByName("QUANTIDADE"));
    // Declared outside the block because step 4 fills it and step 6 reads it.
    rtl::Currency piso;
    // 4: the price floor of the table.
    if (ValidaTabelaPreco()) {
        rtl::Variant condicao = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO");
        const std::string tipoPreco =
            rtl::VarToStr(oi::Valor("SELECT TIPO_PRECO FROM VELTA_VEN.TABELA_PRECO"
                                    " WHERE SEQUENCIAL_TABELA_PRECO = :T",
                                    {{"T", Campo("SEQUENCIAL_TABELA_PRECO")}}));
        const rtl::Variant vista = ValorConfiguracao("condicao_pagamento_vista");
        // For price types CA and CO the configured cash condition takes the place of the order's
        // own, provided it is set and not zero. With 7 configured, a CA table is priced under
        // condition 7 whatever the order says; another type keeps the order's condition.
        if ((tipoPreco == "CA" || tipoPreco == "CO") && !vista.IsNullOrEmpty() &&
            oi::Numero(vista) != 0)
            condicao = vista;
        orders::ParametrosPrecoTabela a;
        a.seqTabelaPreco = Campo("SEQUENCIAL_TABELA_PRECO");
        a.seqProduto = produto;
        a.codigoEmpresa = Campo("CODIGO_EMPRESA");
        a.codigoCliente = Campo("CODIGO_CLIENTE");
        a.seqCondicaoPagamento = condicao;
        a.data = Campo("DATA_EMISSAO");
        a.sequencialLinha = DataSet.FieldByName("SEQUENCIAL_LINHA").Value();
        a.sequencialRegiaoVenda = Campo("SEQUENCIAL_REGIAO_VENDA");
        a.codigoRepresentante = Campo("CODIGO_REPRESENTANTE");
        a.seqEspecieCobranca = Campo("ID_ESPECIE_COBRANCA");
        a.idSecaoComercial = Campo("ID_SECAO_COMERCIAL");
        // The price lookup expects a weight: 40 of type P passes as 40, while 10 units of 2.5 kg
        // pass as 25. The PESO_BRUTO field used here is filled by the item query from
        // PR.PESO_LIQUIDO.
        a.peso = tipo == "P" ? quantidade : quantidade * N(DataSet.FieldByName("PESO_BRUTO"));
        const orders::LinhaPrecoTabela linha = orders::AbrePrecoTabela(framework::DataBase(), a);
        const returns::PisoPreco r = returns::AvaliaPisoPreco(
            linha, unitario, DataSet.FieldByName("CODIGO_PRODUTO").AsString());
        // A refusal stops the post before the table values are written to the row.
        if (r.recusa != returns::PisoPreco::Recusa::Nenhuma) {
            Aviso(r.mensagem);
            Aborta();
        }
        // These three values are stored with the item, as the update statement includes their
        // columns.
        DataSet.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(linha.precoTabela.ToDouble());
        DataSet.FieldByName("VALOR_UNITARIO_MINIMO").SetAsFloat(linha.precoMinimo.ToDouble());
        DataSet.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(linha.pesoMinimoNegociado);
        piso = linha.precoMinimo;
    }
    // 5: a re-invoicing keeps the table price as copied.
    if (Contexto().operacaoDevolucao == 1) {
        // Undoes just the table price of step 4; the minimum price and negotiated weight set there
        // stay. The return also leaves out the commission step.
        DataSet.FieldByName("VALOR_UNITARIO_TABELA").SetValue(tabelaAntes);
        return;
    }
    // 6: the commission basis of an agent paid on the table price.
    const std::string composicao = rtl::VarToStr(
        oi::Valor("SELECT /*PRG #5122*/ TC.COMPOSICAO FROM VELTA_FIN.REPRESENTANTE R"
                  "  JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
                  " WHERE R.CODIGO_REPRESENTANTE = :A",
                  {{"A", Campo("CODIGO_REPRESENTANTE")}}));
    // For other commission types, or an agent without one, the table price stays as step 4 left
    // it.
    if (composicao != "O")
        return;
    // With the setting at T the database package works out the table price; otherwise the minimum
    // price kept in piso is used. Either one replaces the value written in step 4.
    if (rtl::VarToStr(ValorConfiguracao("valor_unitario_tabela_preco")) == "T") {
        DataSet.FieldByName("VALOR_UNITARIO_TABELA")
            .SetValue(oi::Valor(
                "SELECT VELTA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T, :P, :L, :C, :CLI,"
                " :R) VALOR_TABELA FROM DUAL",
                {{"T", Campo("SEQUENCIAL_TABELA_PRECO")},
                 {"P", produto},
                 {"L", DataSet.FieldByName("SEQUENCIAL_LINHA").Value()},
                 {"C", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                 {"CLI", Campo("CODIGO_CLIENTE")},
                 {"R", Campo("SEQUENCIAL_REGIAO_VENDA")}}));
    } else {
        DataSet.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(piso.ToDouble());
    }
}

// Saves the posted row and puts the grid back into editing on the same item, so the user can go on
// typing.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    // The key is read first because AbreItens closes the query and comes back on the first row.
    const rtl::Variant item = Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    {
        db::Database::Savepoint ponto(Q_Item_Pedido.GetDatabase());
        Q_Item_Pedido.ApplyUpdates();
        ponto.Keep();
    }
    Q_Item_Pedido.CommitUpdates();
    // Reopening brings back the unit as KG or UN, in place of the letter BeforePost wrote, and
    // renews the totals.
    AbreItens();
    Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
    DBGrid1.SetSelectedIndex(kColunaQuantidade);
    Q_Item_Pedido.Edit();
}

// Refreshes the row's total on screen when the user leaves the quantity or price column. The value
// is not saved; the next opening calculates it again in SQL.
void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit(Component* Sender) {
    (void)Sender;
    const int coluna = DBGrid1.SelectedIndex();
    // In browse state the field is not being edited, so nothing may be assigned to it.
    if ((coluna != kColunaQuantidade && coluna != kColunaUnitario) || !Q_Item_Pedido.Active() ||
        Q_Item_Pedido.State() == db::DatasetState::Browse)
        return;
    const std::string und = Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    Q_Item_Pedido.FieldByName("VALOR_TOTAL")
        .SetAsFloat(
            returns::TotalItem(und == "UN" ? "U" : "P", N(Q_Item_Pedido.FieldByName("QUANTIDADE")),
                               N(Q_Item_Pedido.FieldByName("PESO_BRUTO")),
                               rtl::CurrencyOf(Q_Item_Pedido.FieldByName("VALOR_UNITARIO").Value()))
                .ToDouble());
}

// Lets one key choose the unit: G, K or P gives KG, N or U gives UN, and other letters leave it
// alone. The shown form is written, so U puts UN on the row and BeforePost later stores U.
void TF_DevolucaoDigitacaoPedido::DBGrid1KeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (DBGrid1.SelectedIndex() != kColunaUnidade || !Q_Item_Pedido.Active() ||
        Q_Item_Pedido.State() != db::DatasetState::Edit)
        return;
    const char letra = static_cast<char>(std::toupper(static_cast<unsigned char>(Key)));
    if (letra == 'G' || letra == 'K' || letra == 'P')
        Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("KG");
    else if (letra == 'N' || letra == 'U')
        Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("UN");
}
