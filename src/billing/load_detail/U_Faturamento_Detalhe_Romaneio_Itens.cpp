// The load detail's items shipped without a scanner: their dataset and its
// events, the missing mark, the gross weight, the totals, the value checks
// before a post and the order weights copied on opening.

#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Writes the posted item now, in a transaction of its own unless the
// caller's is open (then the caller commits it).
void GravaItem(db::Query& itens) {
    // ApplyUpdates sends the cached row to the database, and CommitUpdates then clears the cached
    // changes. That last call sits after the try block, so a failed write keeps the row's changes
    // pending.
    db::Database& banco = itens.GetDatabase();
    // Ownership of the transaction is decided once, before anything starts. With a transaction
    // already open, propria is false and this function neither commits nor rolls back.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        itens.ApplyUpdates();
        if (propria)
            banco.Commit();
    } catch (...) {
        // InTransaction is asked again because a failure can arrive when the transaction has
        // already ended, and a rollback then would raise a second error over the first.
        if (propria && banco.InTransaction())
            banco.Rollback();
        // Rethrowing lets the caller of the post see the failure, and it skips CommitUpdates.
        throw;
    }
    itens.CommitUpdates();
}

}  // namespace

// Runs after each opening, since display formats and the CANCELADO handler belong to the fields of
// the opened dataset.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterOpen(db::Dataset& DataSet) {
    DataSet.FieldByName("QUANTIDADE_EXPEDIDO").SetDisplayFormat(",0.00");
    for (const char* campo : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS",
                              "QUANTIDADE_QUILOS_BRUTO"})
        DataSet.FieldByName(campo).SetDisplayFormat(",0.000");
    DataSet.FieldByName("CANCELADO").OnChange = [this](db::Field& f) { CanceladoChange(f); };
    // Starting point of the running load total: VALOR_TOTAL of the current row, or zero without
    // items. ValidaLimitesItem then adds the difference of each accepted post, so the total
    // follows the edits without reopening the items.
    valorTotalRomaneio_ = DataSet.IsEmpty()
                              ? rtl::Currency()
                              : rtl::CurrencyOf(DataSet.FieldByName("VALOR_TOTAL").Value());
    AtualizaTotalItens();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterInsert(db::Dataset& DataSet) {
    // The grid never adds items.
    DataSet.Cancel();
}

// Order matters: the gross weight is filled in first, then the limits are checked. A refusal in
// ValidaLimitesItem aborts here, before the row is posted.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost(db::Dataset& DataSet) {
    // The gross weight is recomputed unless this is an export order or the item's flag says the
    // weight is typed at closing. AtualizaEdicaoItem opens the gross weight column by that same
    // flag.
    if (!v_pedido_exportacao &&
        Numero(DataSet.FieldByName("INF_PESO_BRUTO_FECHA_ROMANEIO").Value()) == 0)
        CalculaPesoBrutoItem();
    ValidaLimitesItem();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    // The write must come before the totals, because Q_TotalItem reads the database and would
    // otherwise still show the old quantities.
    GravaItem(Q_Item_Pedido);
    AtualizaTotalItens();
    // The flag is lowered just before the call so that the credit update finds it false after each
    // posted item.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterScroll(db::Dataset& DataSet) {
    if (DataSet.IsEmpty())
        return;
    // Both calls depend on the current item, so they are repeated for each row the cursor reaches.
    ConfiguraPainelCredito();
    AtualizaEdicaoItem();
}

// Three cases. 0 restores the ordered quantities, 1 zeroes the item and labels it, and an empty or
// other value changes no data and just sets the column editing by the load's state. With an
// original quantity of 10, marking 1 gives 0 to invoice, and going back to 0 gives 10 again.
void TF_Faturamento_Detalhe_Romaneio::CanceladoChange(db::Field& Sender) {
    db::Dataset& d = Sender.DataSet();
    const rtl::Variant valor = Sender.Value();
    if (!valor.IsNullOrEmpty() && Numero(valor) == 0) {
        // Field values can be set only in edit or insert state, so the row is put into edit when
        // it is not there yet.
        if (!EmEdicao(d))
            d.Edit();
        d.FieldByName("ROTULO").Clear();
        d.FieldByName("EXPEDIDO").SetAsInteger(0);
        d.FieldByName("QUANTIDADE_FATURAR").SetValue(d.FieldByName("QUANTIDADE_ORIGINAL").Value());
        d.FieldByName("QUANTIDADE").SetValue(d.FieldByName("QUANTIDADE_ORIGINAL").Value());
    } else if (!valor.IsNullOrEmpty() && Numero(valor) == 1) {
        if (!EmEdicao(d))
            d.Edit();
        for (const char* campo :
             {"QUANTIDADE_FATURAR", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE"})
            d.FieldByName(campo).SetAsInteger(0);
        // A cancelled item counts as handled: the order update in CopiaPesosPedido looks for items
        // with EXPEDIDO = 0, and this one no longer holds its order back.
        d.FieldByName("EXPEDIDO").SetAsInteger(1);
        d.FieldByName("ROTULO").SetAsString("CANCELADO");
    } else {
        EdicaoColunasItem(!RomaneioEncerrado());
    }
}

void TF_Faturamento_Detalhe_Romaneio::EdicaoColunasItem(bool editavel) {
    // The column pointers are used without a test, so the grid view must keep a column for each of
    // these three fields.
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "CANCELADO"})
        cxGridItensDBTableView1.ColumnByFieldName(campo)->SetEditing(editavel);
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaEdicaoItem() {
    db::Query& i = Q_Item_Pedido;
    if (!i.Active() || i.IsEmpty())
        return;
    // An item whose gross weight is typed gets the column open; for the others
    // Q_Item_PedidoBeforePost would overwrite what was typed, export orders aside.
    cxGridItensDBTableView1.ColumnByFieldName("QUANTIDADE_PESO_BRUTO")
        ->SetEditing(Numero(i.FieldByName("INF_PESO_BRUTO_FECHA_ROMANEIO").Value()) != 0);
    bool editavel;
    if (Numero(i.FieldByName("VENDA_EXPORTACAO_INDIRETA").Value()) != 1) {
        editavel = !RomaneioEncerrado();
    } else {
        // An indirect export item is editable just while this query finds no row for it and the
        // load is open. The query is closed first so that the new item's key takes effect on
        // opening.
        Q_ItemPedidoExportacao.Close();
        Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ITEM_PEDIDO")
            .SetValue(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
        Q_ItemPedidoExportacao.Open();
        editavel = Q_ItemPedidoExportacao.IsEmpty() && !RomaneioEncerrado();
    }
    // A missing item keeps its zeros.
    if (Numero(i.FieldByName("CANCELADO").Value()) == 1)
        editavel = false;
    EdicaoColunasItem(editavel);
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens() {
    // Closing and reopening makes the query run again with the load's key, so the totals reflect
    // what has been written, not edits still in the grid.
    Q_TotalItem.Close();
    Q_TotalItem.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    Q_TotalItem.Open();
}

void TF_Faturamento_Detalhe_Romaneio::CalculaPesoBrutoItem() {
    db::Query& i = Q_Item_Pedido;
    if (!i.Active())
        return;
    if (!EmEdicao(i))
        i.Edit();
    // The database function does the calculation. Pieces go in as 0 and the shipped quantity goes
    // in as the box count, the same argument order that CopiaPesosPedido uses, so both paths give
    // the same gross weight.
    i.FieldByName("QUANTIDADE_PESO_BRUTO")
        .SetValue(Valor({"SELECT VELTA_VEN.PESO_BRUTO_PRODUTO(:SEQUENCIAL_PRODUTO, :PESO, "
                         ":QUANTIDADE_PECA, :QUANTIDADE_CAIXA) PESO_BRUTO FROM DUAL"},
                        {{"SEQUENCIAL_PRODUTO", i.FieldByName("SEQUENCIAL_PRODUTO").Value()},
                         {"PESO", i.FieldByName("QUANTIDADE_PESO").Value()},
                         {"QUANTIDADE_PECA", 0},
                         {"QUANTIDADE_CAIXA", i.FieldByName("QUANTIDADE_EXPEDIDO").Value()}}));
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaValorPedidoFechamento() {
    db::Query& i = Q_Item_Pedido;
    // The sum runs over the stored items, so the row being edited still counts with its old value.
    // ValidaLimitesItem relies on this when it takes the old item value out and puts the new one
    // in.
    const rtl::Variant total =
        Valor({"SELECT /*PRG#4407*/ SUM(" + ValorFechamentoSql("IP", "PR") + ")",
               "  FROM VELTA_VEN.ITEM_PEDIDO IP",
               "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
               " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"},
              {{"SEQUENCIAL_PEDIDO", i.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
    // SUM gives null for an order without items, and the field then keeps what it had.
    if (!total.IsNullOrEmpty())
        i.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").SetValue(total);
}

void TF_Faturamento_Detalhe_Romaneio::ValidaLimitesItem() {
    db::Query& i = Q_Item_Pedido;
    const bool inserido = i.State() == db::DatasetState::Insert;
    // Both values are read before AtualizaValorPedidoFechamento overwrites the total, so a refusal
    // can put them back.
    const rtl::Variant itemAntes = i.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").Value();
    const rtl::Variant pedidoAntes = i.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").Value();

    // 1. The order's total as stored.
    AtualizaValorPedidoFechamento();
    const rtl::Currency totalAnterior =
        rtl::CurrencyOf(i.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").Value());
    // 2. The item's new value.
    const rtl::Currency preco = rtl::CurrencyOf(i.FieldByName("VALOR_UNITARIO").Value());
    // Priced by shipped quantity when the item is sold by unit and its unit is not KG, otherwise
    // by weight. At a price of 12.50, 10 units give 125.00, while 8.4 kg give 105.00.
    const bool porUnidade = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" &&
                            i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() != "KG";
    const rtl::Currency novo = preco.Times(
        Numero(i.FieldByName(porUnidade ? "QUANTIDADE_EXPEDIDO" : "QUANTIDADE_PESO").Value()));
    const rtl::Currency itemAnterior = rtl::CurrencyOf(itemAntes);
    if (novo > rtl::Currency())
        i.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").SetAsFloat(novo.RoundedTo(2).ToDouble());
    // 3, 4. The order's new total and the increase.
    const rtl::Currency totalNovo = totalAnterior + (novo - itemAnterior);
    i.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").SetAsFloat(totalNovo.ToDouble());
    // Rounded to cents, so an increase of 0.004 becomes zero and does not start the limit checks.
    const rtl::Currency valorPendente = (totalNovo - totalAnterior).RoundedTo(2);

    auto recusa = [&](const std::string& texto) {
        // The typed values stay; the values of the check go back.
        i.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").SetValue(itemAntes);
        i.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").SetValue(pedidoAntes);
        MessageBox(texto, ".:: Advertência ::.", MB_ICONEXCLAMATION);
        // Abort raises an exception, so nothing after a refusal runs: no further limit is tested,
        // the load total is not changed and the post stops.
        rtl::Abort();
    };
    // 5. Only an increase is checked.
    if (inserido || valorPendente > rtl::Currency()) {
        // 6. The clients and the kind of limit.
        AbreClientes();
        // The comma expression moves to the first client before reading its kind of limit. Without
        // clients the text is empty, which falls into the limit per order below.
        const std::string tipoLimite =
            Q_Cliente.IsEmpty()
                ? std::string()
                : (Q_Cliente.First(), Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString());
        // 7, 8.
        if (UltrapassouLimiteCredito(valorPendente))
            recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        // Kind "D" is tested against the day's limit and the others against the limit per order,
        // so a post meets one of the two, after the credit limit.
        if (tipoLimite != "D") {
            if (UltrapassouLimitePedido(valorPendente))
                recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        } else if (UltrapassouLimiteDia(valorPendente)) {
            recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
        }
    }
    // Reached by accepted posts, including reductions, where the amount added is negative.
    valorTotalRomaneio_ += valorPendente;
}

void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(Component* Sender) {
    (void)Sender;
    // Typing and importing exclude each other: while the box is checked the grid is locked and the
    // import button is open.
    const bool importar = CheckBox1.Checked();
    cxGridItensDBTableView1.SetEditing(!importar);
    b_ImportaPesos.SetEnabled(importar);
}

void TF_Faturamento_Detalhe_Romaneio::CopiaPesosPedido() {
    // An item sold by unit takes its ordered quantity and a weight of net weight times quantity:
    // 10 units of 2.5 kg give 10 and 25 kg. Other items take the ordered quantity as weight and 1
    // as shipped quantity. If something is already shipped the CASE gives null, but the update
    // below skips such a row.
    auto itens = Abre(
        {"SELECT /*PRG#4407*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, "
         "IP.SEQUENCIAL_PRODUTO,",
         "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE",
         "            WHEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) = 0 THEN 1 END QUANTIDADE_EXPEDIDO,",
         "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(PR.PESO_LIQUIDO, 0) * "
         "NVL(IP.QUANTIDADE, 0)",
         "            ELSE NVL(IP.QUANTIDADE, 0) END QUANTIDADE_PESO", "  FROM VELTA_VEN.PEDIDO P",
         "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", " ORDER BY PR.CODIGO_PRODUTO"},
        {{"SEQUENCIAL_ROMANEIO", Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value()}});
    db::Query bloco;
    // Prepared once and run per item. The update touches just items with both weight and shipped
    // quantity at zero, so a second run keeps values already filled in. The order is marked as
    // shipped once none of its items has EXPEDIDO = 0, which is why this is tested again after
    // each item.
    Prepara(bloco,
            {"BEGIN", "  UPDATE /*PRG#4407*/ VELTA_VEN.ITEM_PEDIDO",
             "     SET QUANTIDADE_PESO = :QUANTIDADE_PESO,",
             "         QUANTIDADE_PESO_BRUTO = VELTA_VEN.PESO_BRUTO_PRODUTO(:SEQUENCIAL_PRODUTO,",
             "           :QUANTIDADE_PESO, 0, :QUANTIDADE_EXPEDIDO),",
             "         QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, EXPEDIDO = 1",
             "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
             "     AND NVL(QUANTIDADE_PESO, 0) = 0 AND NVL(QUANTIDADE_EXPEDIDO, 0) = 0",
             "     AND MODO_EMBARQUE = 'B';", "  UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 1",
             "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "     AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO I",
             "                      WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.EXPEDIDO "
             "= 0);",
             "END;"},
            {});
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // Values are bound by name, so a parameter that appears several times in the block is set
        // once here.
        for (const char* campo : {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO",
                                  "SEQUENCIAL_PRODUTO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            bloco.ParamByName(campo).SetValue(itens->FieldByName(campo).Value());
        bloco.ExecSQL();
    }
}
