// The load detail's page "Remessa Formação Lote": the ties of the load's
// exported items to the lot-formation invoices they came from, grouped by
// order and invoice, with the buttons that add ties (through the dialog) and
// remove one. Also the pallet control of the load's orders.

#include "billing/load_detail/U_ControlePallet.h"
#include "billing/console/U_Faturamento.h"
#include "billing/console/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// The ties of the load's orders; "Qtde Lote" is what the invoice item sent of
// the material less what other order items exported against that invoice.
constexpr const char* kRemessaFormacaoLote =
    "SELECT /*PRG#4407*/ E.ID_ITEM_PEDIDO_EXPORTACAO, P.SEQUENCIAL_PEDIDO,\n"
    "       SUBSTR(C.RAZAO_SOCIAL, 1, 60) NOME_CLIENTE, NS.NOTA_SAIDA, NS.SERIE,\n"
    "       NS.DATA_EMISSAO, NF.NOME_DEST, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO DESCRICAO_PRODUTO, E.QUANTIDADE_EXPORTADA,\n"
    "       NVL((SELECT SUM(INF.QUANTIDADE) FROM VELTA_NFE.ITEM_NOTA INF\n"
    "             JOIN VELTA_VEN.PRODUTO PN ON PN.SEQUENCIAL_PRODUTO = INF.SEQUENCIAL_PRODUTO\n"
    "            WHERE INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "              AND PN.CODIGO_MATERIAL = E.CODIGO_MATERIAL), 0)\n"
    "     - NVL((SELECT SUM(E2.QUANTIDADE_EXPORTADA)\n"
    "              FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO E2\n"
    "             WHERE E2.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA\n"
    "               AND E2.CODIGO_MATERIAL = E.CODIGO_MATERIAL\n"
    "               AND E2.SEQUENCIAL_ITEM_PEDIDO <> E.SEQUENCIAL_ITEM_PEDIDO), 0)\n"
    "       QUANTIDADE_ENVIADA,\n"
    "       P.SEQUENCIAL_PEDIDO || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 60) QUEBRA_1_PEDIDO,\n"
    "       'Formação Lote ' || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE ||\n"
    "       ' - Emissão: ' || TO_CHAR(NS.DATA_EMISSAO, 'DD/MM/YYYY') || ' -  Cliente:' ||\n"
    "       NF.NOME_DEST GRUPO_2_NOTA\n"
    "  FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
    "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    " ORDER BY P.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, PR.CODIGO_PRODUTO\n";

}  // namespace

// Builds the page in code: button bar, grid, columns, then the query behind them. It opens
// nothing; PreparaRemessaFormacaoLote does that once a load is known and the page applies to it.
void TF_Faturamento_Detalhe_Romaneio::MontaFormacaoLote() {
    pnlBotoesFormacaoLote.SetParent(&tabRemessaFormacaoLote);
    pnlBotoesFormacaoLote.SetAlign(Align::alTop);
    pnlBotoesFormacaoLote.SetHeight(36);
    pnlBotoesFormacaoLote.SetBevelOuter(BevelCut::bvNone);
    // Left edge of the next button. Each is 190 wide and the step is 196, which leaves a gap of 6:
    // the first starts at 4 and the second at 200.
    int esquerda = 4;
    for (auto [botao, legenda, clique] :
         {std::tuple{&btnInserirRemessaFormacaoLote, "Inclui Remessa Formação Lote",
                     &TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick},
          std::tuple{&btnExcluirRemessaFormacaoLote, "Exclui Remessa Formação Lote",
                     &TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick}}) {
        botao->SetParent(&pnlBotoesFormacaoLote);
        botao->SetBounds(esquerda, 6, 190, 25);
        botao->SetCaption(legenda);
        // The handler is a member function pointer from the tuple, bound to this form, so a
        // further button needs only another tuple in the list.
        botao->OnClick = Bind(this, clique);
        esquerda += 196;
    }
    // Only the click is connected here; this button does not belong to the bar built above.
    btnControlePallet.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnControlePalletClick);

    cxGridRemessaFormacaoLote.SetParent(&tabRemessaFormacaoLote);
    cxGridRemessaFormacaoLote.SetAlign(Align::alClient);
    GridTableView& v = cxGridRemessaFormacaoLoteDBTableView1;
    v.SetDataSource(&DS_RemessaFormacaoLote);
    // The grid is for reading. Ties change through the two buttons, and the update object below
    // knows only how to delete.
    v.SetEditing(false);
    v.SetGroupByBox(false);
    cxGridRemessaFormacaoLote.CreateLevel(&v, "cxGridRemessaFormacaoLoteLevel1");
    struct Coluna {
        const char* campo;
        const char* legenda;
        int largura;
        bool visivel;
    };
    // The first two columns are created hidden because they serve as group headings. They must
    // exist all the same, since AgrupaFormacaoLote finds them by field name.
    for (const Coluna& c :
         {Coluna{"QUEBRA_1_PEDIDO", "Pedido:", 200, false},
          Coluna{"GRUPO_2_NOTA", "NFe", 300, false}, Coluna{"CODIGO_PRODUTO", "Produto", 80, true},
          Coluna{"DESCRICAO_PRODUTO", "Descrição", 320, true},
          Coluna{"QUANTIDADE_ENVIADA", "Qtde Lote", 100, true},
          Coluna{"QUANTIDADE_EXPORTADA", "Quantidade Exportado", 130, true}}) {
        // The field name makes each column's component name distinct, for example
        // cxGridRemessaFormacaoLoteCODIGO_PRODUTO.
        GridColumn& col = v.CreateColumn(std::string("cxGridRemessaFormacaoLote") + c.campo);
        col.SetFieldName(c.campo);
        col.SetCaption(c.legenda);
        col.SetWidth(c.largura);
        col.SetVisible(c.visivel);
        col.SetEditing(false);
    }

    Q_RemessaFormacaoLote.SetDatabaseName("Data_Base");
    Q_RemessaFormacaoLote.SQL().SetText(kRemessaFormacaoLote);
    // With cached updates a Delete stays in memory until ApplyUpdates, which the delete button
    // calls right after it.
    Q_RemessaFormacaoLote.SetCachedUpdates(true);
    // The page only removes ties, by key.
    Upd_RemessaFormacaoLote.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = "
        ":OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    // The select joins several tables, so the statement to run for a removed row has to be given;
    // it touches ITEM_PEDIDO_EXPORTACAO alone and leaves the order and the invoice as they are.
    Q_RemessaFormacaoLote.SetUpdateObject(&Upd_RemessaFormacaoLote);
    // Takes the load's key from the current row at every opening, so callers reload with a plain
    // Close and Open and never set the parameter themselves.
    Q_RemessaFormacaoLote.BeforeOpen = [this](db::Dataset&) {
        Q_RemessaFormacaoLote.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    };
}

namespace {

// Groups by order, then invoice, all expanded.
void AgrupaFormacaoLote(GridTableView& v) {
    v.SetGroupByBox(false);
    // Index 0 is the outer level and 1 the inner one, giving invoices under each order. A column
    // that is not found is skipped, and the rows are then simply less grouped.
    if (GridColumn* c = v.ColumnByFieldName("QUEBRA_1_PEDIDO"))
        c->SetGroupIndex(0);
    if (GridColumn* c = v.ColumnByFieldName("GRUPO_2_NOTA"))
        c->SetGroupIndex(1);
    v.ExpandAll();
}

}  // namespace

// Decides whether the load has this page at all. It closes the query first, so a load without the
// page does not keep the previous load's ties behind the hidden tab.
void TF_Faturamento_Detalhe_Romaneio::PreparaRemessaFormacaoLote() {
    Q_RemessaFormacaoLote.Close();
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    // One order in a lot export category is enough: flags null, 0 and 1 over three orders give 1.
    // MAX over no orders is null, which the outer NVL turns into 0, so an empty load hides the
    // page.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG#4407*/ NVL(MAX(NVL(CP.VENDA_EXPORTACAO_LOTE, 0)), 0) LOTE"
        "  FROM VELTA_VEN.PEDIDO P"
        "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP"
        "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
    const bool visivel = linha && linha->Field("LOTE").AsFloat() == 1;
    tabRemessaFormacaoLote.SetTabVisible(visivel);
    if (!visivel)
        return;
    // Opening comes before grouping, as the groups are expanded over the rows just loaded.
    Q_RemessaFormacaoLote.Open();
    AgrupaFormacaoLote(cxGridRemessaFormacaoLoteDBTableView1);
    // A load that has the page opens on it, whatever page was active before.
    PageControl1.SetActivePage(&tabRemessaFormacaoLote);
}

// Lets the user add ties in a dialog and reloads the grid afterwards. The local objects below do
// the tidying in their destructors, so their order of declaration matters.
void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(Component* Sender) {
    (void)Sender;
    // Declared first and therefore destroyed last: the global pointer is cleared, the dialog is
    // freed, and only then is the query reopened and regrouped. It runs however the dialog was
    // closed, and also when creating or showing it throws.
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio& f;
        ~Reabre() {
            f.Q_RemessaFormacaoLote.Close();
            f.Q_RemessaFormacaoLote.Open();
            AgrupaFormacaoLote(f.cxGridRemessaFormacaoLoteDBTableView1);
        }
    } reabre{*this};
    Owned<TF_FaturamentoRemessaFormacaoLote> dialogo(
        App().CreateForm<TF_FaturamentoRemessaFormacaoLote>());
    // Publishes the dialog through its global for as long as it is open; Limpa resets the pointer
    // before the dialog is freed, so it is never left dangling.
    F_FaturamentoRemessaFormacaoLote = dialogo.get();
    struct Limpa {
        ~Limpa() { F_FaturamentoRemessaFormacaoLote = nullptr; }
    } limpa;
    // The dialog has to know its load before it is shown, because ShowModal does not return until
    // it is closed.
    dialogo->FSequencialRomaneio =
        Console().Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    dialogo->ShowModal();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(Component* Sender) {
    (void)Sender;
    // Nothing to remove when the query is closed or has no rows, and the user is not asked in that
    // case.
    if (!Q_RemessaFormacaoLote.Active() || Q_RemessaFormacaoLote.IsEmpty())
        return;
    if (MessageDlg("Deseja excluir o registro?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // Delete only marks the current row in the cache; ApplyUpdates sends the DELETE for its key.
    // The grouping is then applied again so that the remaining groups stay expanded.
    Q_RemessaFormacaoLote.Delete();
    Q_RemessaFormacaoLote.ApplyUpdates();
    AgrupaFormacaoLote(cxGridRemessaFormacaoLoteDBTableView1);
}

// Opens the pallet control for the load's orders and passes the quantity it reports back to the
// load row.
void TF_Faturamento_Detalhe_Romaneio::btnControlePalletClick(Component* Sender) {
    (void)Sender;
    Owned<TF_ControlePallet> dialogo(App().CreateForm<TF_ControlePallet>());
    F_ControlePallet = dialogo.get();
    struct Limpa {
        ~Limpa() { F_ControlePallet = nullptr; }
    } limpa;
    // The lambda holds this form's pointer. That is valid because the dialog is modal and is
    // destroyed before this method returns.
    dialogo->vAtualizaQtde = [this](Component* s, int quantidade) {
        prc_atualizaQtde(s, quantidade);
    };
    // The query is closed before its parameter changes and opened again so that its rows belong to
    // the current load.
    dialogo->q_pedidos.Close();
    dialogo->q_pedidos.ParamByName("p_romaneio")
        .SetAsInteger(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
    dialogo->q_pedidos.Open();
    dialogo->ShowModal();
}

// Called by the pallet dialog while it is open. It changes the row in memory and does not post, so
// the quantity is saved or cancelled together with the rest of the load.
void TF_Faturamento_Detalhe_Romaneio::prc_atualizaQtde(Component* Sender, int quantidade) {
    (void)Sender;
    db::Query& r = Console().Q_Romaneio;
    // FindField answers null for a missing column where FieldByName would raise, so a load query
    // without QUANTIDADE_PALLET makes this a no-op, as does having no current row.
    if (r.FindField("QUANTIDADE_PALLET") == nullptr || !r.Active() || r.IsEmpty())
        return;
    // A row already being edited or inserted keeps its state; only a row being browsed has to be
    // put into edit before the field can be written.
    if (r.State() != db::DatasetState::Edit && r.State() != db::DatasetState::Insert)
        r.Edit();
    r.FieldByName("QUANTIDADE_PALLET").SetAsInteger(quantidade);
}
