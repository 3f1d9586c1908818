// The boxes of a load's orders remitted from a warehouse.

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// Builds a modal form with one grid row per box of a load. The constructor lays out the grid, ties
// it to the query through the data source and sets the SQL, but reads nothing. Abre then binds the
// load and opens the query, and FormShow expands the groups over the rows found, so Abre has to
// run before the form is shown. The pointer below is filled and cleared by the code that opens the
// form, not by the form itself.
TF_Faturamento_Detalhe_Romaneio_Remessa* F_Faturamento_Detalhe_Romaneio_Remessa = nullptr;

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(Component* AOwner)
    : TF_Single_Form(AOwner, "F_Faturamento_Detalhe_Romaneio_Remessa") {
    SetCaption("Detalhes Pedidos Remessa Armazenagem");
    SetBounds(0, 0, 900, 560);
    cxGrid1.SetParent(this);
    cxGrid1.SetBounds(0, 40, 900, 520);
    cxGrid1.SetAlign(Align::alClient);
    GridTableView& v = cxGrid1DBTableView1;
    v.SetDataSource(&DS_Item_Pedido_Lote);
    v.SetEditing(false);
    v.SetFooter(true);
    v.SetGroupFooters(true);
    v.SetGroupByBox(false);
    cxGrid1.CreateLevel(&v, "cxGrid1Level1");
    // The lookups after the loop dereference their result directly, so SEQUENCIAL_PEDIDO,
    // DESC_PRODUTO, QUANTIDADE and PESO must stay in this list under the names the query returns.
    for (auto [campo, legenda, largura] :
         {std::tuple{"SEQUENCIAL_PEDIDO", "Pedido", 80}, std::tuple{"DESC_PRODUTO", "Produto", 260},
          std::tuple{"ID_LOTE", "Código Barra", 220}, std::tuple{"NUMERO_CAIXA", "Caixa", 110},
          std::tuple{"DATA_PRODUCAO", "Data Produção", 110},
          std::tuple{"QUANTIDADE", "Quantidade", 80}, std::tuple{"PESO", "Peso", 90}}) {
        GridColumn& c = v.CreateColumn(std::string("cxGrid1") + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
        c.SetWidth(largura);
    }
    v.ColumnByFieldName("SEQUENCIAL_PEDIDO")->SetGroupIndex(0);
    v.ColumnByFieldName("SEQUENCIAL_PEDIDO")->SetVisible(false);
    v.ColumnByFieldName("DESC_PRODUTO")->SetGroupIndex(1);
    v.ColumnByFieldName("DESC_PRODUTO")->SetVisible(false);
    GridColumn& quantidade = *v.ColumnByFieldName("QUANTIDADE");
    // The query gives QUANTIDADE as 1 on each row, so the sum is a count of boxes: an order with 3
    // boxes of one product and 2 of another shows 3 and 2 on the products and 5 on the order.
    quantidade.SetFooterSummary(SummaryKind::skSum, "0");
    quantidade.SetGroupSummary(SummaryKind::skSum, "0");
    GridColumn& peso = *v.ColumnByFieldName("PESO");
    peso.SetDisplayFormat("0.000");
    peso.SetFooterSummary(SummaryKind::skSum, ",0.000");
    peso.SetGroupSummary(SummaryKind::skSum, ",0.000");

    Q_Item_Pedido_Lote.SetDatabaseName("Data_Base");
    // The window sums have no partition, so each row repeats the figures of the whole load: boxes
    // of 10, 12 and 14 give PESO_TOTAL 36, QUANTIDADE_UNIDADE 3 and an average of 12. A box with
    // null weight adds nothing to the sum but still counts in the divisor. The inner joins drop
    // items that have no box.
    Q_Item_Pedido_Lote.SQL().Add(
        "SELECT /*PRG#4407*/ X.*, SUM(X.PESO) OVER () PESO_TOTAL,\n"
        "       SUM(X.QUANTIDADE) OVER () QUANTIDADE_UNIDADE,\n"
        "       CASE WHEN SUM(X.QUANTIDADE) OVER () = 0 THEN 0\n"
        "            ELSE SUM(X.PESO) OVER () / SUM(X.QUANTIDADE) OVER () END "
        "MEDIA_PESO_UNIDADE\n"
        "  FROM (SELECT P.SEQUENCIAL_PEDIDO, L.ID_ITEM_PEDIDO_LOTE, L.ID_LOTE, L.PESO,\n"
        "               L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.ID_ITEM_RECEPCAO_PRODUTO, 1 "
        "QUANTIDADE,\n"
        "               PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO "
        "DESC_PRODUTO\n"
        "          FROM VELTA_VEN.PEDIDO P\n"
        "          JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "          JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = "
        "IP.SEQUENCIAL_ITEM_PEDIDO\n"
        "          JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X\n"
        " ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO, X.ID_ITEM_PEDIDO_LOTE DESC");
    Q_Item_Pedido_Lote.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("PESO").SetDisplayFormat("0.000");
        d.FieldByName("QUANTIDADE_UNIDADE").SetDisplayFormat("0");
        d.FieldByName("PESO_TOTAL").SetDisplayFormat(",0.000");
        d.FieldByName("MEDIA_PESO_UNIDADE").SetDisplayFormat(",0.000");
    };
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::Abre(const rtl::Variant& romaneio) {
    // The query is closed before the parameter changes, so the form can be pointed at another
    // load. A null load matches no row and leaves the grid empty.
    Q_Item_Pedido_Lote.Close();
    Q_Item_Pedido_Lote.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_Item_Pedido_Lote.Open();
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Expands the groups that exist at this moment, which is why the rows must already be loaded.
    cxGrid1DBTableView1.ExpandAll();
}

VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_Romaneio_Remessa)
