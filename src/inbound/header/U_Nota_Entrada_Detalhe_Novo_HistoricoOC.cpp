// The inbound-invoice header's purchase-order history of the current item:
// "Histórico OC" shows while the item's material is in an order delivered
// with the invoice, and lists the inbound invoices that received that
// order's item.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

// Keeps the history button in step with the current item and opens the history dialog from it.
// Scrolling either item query leads to atualizaBotaoHistoricoOC, which asks the database whether
// an order delivered with the invoice holds the item's material. The click repeats that join with
// full columns in Q_ItensOrdemCompra and passes the first row's order and material to the dialog.
// Both queries must keep the same join and filters, or the button would show with nothing to open.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraHistoricoOC() {
    framework::Coloca(b_Historico_OC, pnlOrdemCompra, 260, 4, 76, 25);
    b_Historico_OC.SetCaption("Histórico OC");
    b_Historico_OC.SetHint("Histórico OC");
    b_Historico_OC.SetVisible(false);
    b_Historico_OC.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick);
    // Nulls count as zero in the computed columns: 10 ordered with nothing received leaves a
    // balance of 10, and 10 ordered with 12 received gives -2. An order holding the material on
    // two items yields two rows.
    Q_ItensOrdemCompra.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ I.ANO_ORDEM_COMPRA, I.NUMERO_ORDEM_COMPRA, I.ID_ITEM_COMPRA,",
        "       I.CODIGO_MATERIAL, M.NOME_MATERIAL DESCR_MATERIAL, I.QUANTIDADE,",
        "       I.QUANTIDADE_RECEBIDA, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.FRETE,",
        "       NVL(I.VALOR_ICMS_ST, 0) + NVL(I.VALOR_IPI, 0) VALOR_IMPOSTOS, I.DESCONTO_VALOR,",
        "       I.ACRESCIMO_VALOR, I.VALOR_TOTAL,",
        "       I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA ANO_NUMERO_ORDEM_COMPRA,",
        "       NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0) QUANTIDADE_SALDO,",
        "       I.CODIGO_MATERIAL || ' - ' || M.NOME_MATERIAL CODIGO_DESCRICAO_MATERIAL",
        "  FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE OE",
        "  JOIN VELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA",
        "   AND I.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
        "  LEFT JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
        " ORDER BY I.ANO_ORDEM_COMPRA, I.NUMERO_ORDEM_COMPRA",
    }));
    Q_ItensOrdemCompra.AfterScroll = [this](db::Dataset& d) { Q_ItensOrdemCompraAfterScroll(d); };
    Q_Item_Entrada.AfterScroll = [this](db::Dataset&) { atualizaBotaoHistoricoOC(); };
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaBotaoHistoricoOC() {
    bool visivel = false;
    // A closed or empty list on either side hides the button without a trip to the database.
    if (Q_Ordem_Compra_Entregue.Active() && !Q_Ordem_Compra_Entregue.IsEmpty() &&
        Q_Item_Entrada.Active() && !Q_Item_Entrada.IsEmpty()) {
        db::Params p;
        p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        p.CreateParam("MATERIAL").SetValue(Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").Value());
        // Only the existence of a row matters, so the query selects a constant and the values are
        // ignored.
        visivel = framework::FirstRow(
                      "SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE OE"
                      "  JOIN VELTA_MAT.ITEM_COMPRA I"
                      "    ON I.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA"
                      "   AND I.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA"
                      " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                      "   AND I.CODIGO_MATERIAL = :MATERIAL",
                      p)
                      .has_value();
    }
    b_Historico_OC.SetVisible(visivel);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_ItensOrdemCompraAfterScroll(db::Dataset&) {
    atualizaBotaoHistoricoOC();
}

void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(Component*) {
    if (!Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty())
        return;
    db::Query& q = Q_ItensOrdemCompra;
    // The query is closed before its parameters change, so that Open runs it again for the current
    // item.
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("CODIGO_MATERIAL")
        .SetValue(Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").Value());
    q.Open();
    // The button's state dates from the last scroll, so the order may have gone since; then no
    // dialog opens.
    if (q.IsEmpty())
        return;
    Owned<TF_Nota_Entrada_Detalhe_OC_Novo> dialogo(
        Create<TF_Nota_Entrada_Detalhe_OC_Novo>(this, &DS_ItensOrdemCompra));
    // The query has just been opened, so these values come from its first row, the lowest year and
    // number. With orders 2023/15 and 2024/3 the dialog starts on 2023/15.
    dialogo->AbreNotas(q.FieldByName("ANO_ORDEM_COMPRA").AsFloat(),
                       q.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat(),
                       q.FieldByName("CODIGO_MATERIAL").AsFloat());
    // Formats are set after each Open, when the fields are available: two decimals for money, four
    // for quantities.
    for (const char* c : {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "ACRESCIMO_VALOR",
                          "DESCONTO_VALOR", "VALOR_TOTAL"})
        q.FieldByName(c).SetDisplayFormat("#,###,###,##0.00");
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        q.FieldByName(c).SetDisplayFormat("#,###,###,##0.0000 UN");
    dialogo->lblDescricaoMaterial.SetCaption(q.FieldByName("CODIGO_DESCRICAO_MATERIAL").AsString());
    dialogo->ShowModal();
}
