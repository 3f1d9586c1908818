// The load detail's page "Pedido Sem Leitor" of the branch "OUTR": the
// items shipped without a scanner, their quantity and gross weight typed by
// hand and written to the order item at once; the order is shipped when all
// its items are.

#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Builds the page in one call and then runs on dataset events. MontaSemLeitorOutr lays out the
// grid and the total line and hangs the SQL and the handlers on the queries, so it has to run
// before AtualizaItensSemLeitorLomberica opens them. Posting a grid row checks the quantity and
// works out the packaging before the write; after it, the totals, the order's EXPEDIDO flag and
// the grid rows are read again. The refresh posts the listed rows one by one through the same
// handlers, so a change in BeforePost or AfterPost affects loading the page as well as typing.
double Num(const db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    // Null reads as 0, so an item whose quantity was never typed fails the greater-than-zero check
    // in BeforePost just like a typed 0.
    return f.IsNull() ? 0 : f.AsFloat();
}

// The items without reader of the load's orders.
constexpr const char* kItensSemLeitor =
    "SELECT /*PRG#4407*/ IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO DESCRICAO_PRODUTO, IP.TIPO_UNIDADE_MEDIDA,\n"
    "       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-')\n"
    "           DESCRICAO_TIPO_UNIDADE_MEDIDA,\n"
    "       IP.QUANTIDADE QUANTIDADE_PEDIDO, NVL(IP.EXPEDIDO, 0) EXPEDIDO,\n"
    "       IP.QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDA, IP.QUANTIDADE_PESO PESO_EXPEDIDO,\n"
    "       NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(E.PESO, 0) PESO_EMBALAGEM,\n"
    "       NVL(IP.QUANTIDADE_PESO, 0) + NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(E.PESO, 0) "
    "PESO_BRUTO\n"
    "  FROM VELTA_VEN.PEDIDO P\n"
    "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VELTA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "   AND IP.MODO_EMBARQUE = 'B'\n";

}  // namespace

// Wires controls, queries and update objects together; no query is opened here. The handlers
// capture `this` and stay attached to the form's own members.
void TF_Faturamento_Detalhe_Romaneio::MontaSemLeitorOutr() {
    pnlTotalLomberica.SetParent(&TabPedidoSemLeitorLomberica);
    pnlTotalLomberica.SetAlign(Align::alBottom);
    pnlTotalLomberica.SetHeight(40);
    pnlTotalLomberica.SetCaption("Total");
    lblTotalLomberica.SetParent(&pnlTotalLomberica);
    lblTotalLomberica.SetBounds(8, 12, 700, 16);
    cxGridItensLomberica.SetParent(&TabPedidoSemLeitorLomberica);
    cxGridItensLomberica.SetAlign(Align::alClient);
    GridTableView& v = cxGridItensLombericaDBTableView1;
    v.SetDataSource(&DS_ItensSemLeitorLomberica);
    v.SetEditing(true);
    v.SetGroupByBox(false);
    cxGridItensLomberica.CreateLevel(&v, "cxGridItensLombericaLevel1");
    struct Coluna {
        const char* campo;
        const char* legenda;
        int largura;
        bool editavel;
    };
    // Only QUANTIDADE_EXPEDIDA and PESO_BRUTO accept typing. PESO_BRUTO is a computed column of
    // the select, so BeforePost has to carry its value into PESO_EXPEDIDO, the name the UPDATE
    // binds.
    for (const Coluna& c : {Coluna{"SEQUENCIAL_PEDIDO", "Pedido", 70, false},
                            Coluna{"CODIGO_PRODUTO", "Produto", 70, false},
                            Coluna{"DESCRICAO_PRODUTO", "Descrição", 260, false},
                            Coluna{"DESCRICAO_TIPO_UNIDADE_MEDIDA", "Und.", 40, false},
                            Coluna{"QUANTIDADE_PEDIDO", "Qtd. Pedido", 90, false},
                            Coluna{"QUANTIDADE_EXPEDIDA", "Quantidade", 90, true},
                            Coluna{"PESO_EMBALAGEM", "Peso Embalagem", 100, false},
                            Coluna{"PESO_BRUTO", "Expedido (Kg)", 100, true}}) {
        GridColumn& col = v.CreateColumn(std::string("cxGridItensLomberica") + c.campo);
        col.SetFieldName(c.campo);
        col.SetCaption(c.legenda);
        col.SetWidth(c.largura);
        col.SetEditing(c.editavel);
    }

    Q_ItensSemLeitorLomberica.SetDatabaseName("Data_Base");
    // The shared text carries no ORDER BY, since the order check below wraps it as a subselect.
    // The grid needs the fixed order: the refresh loop reopens this query after each row and
    // counts on finding the remaining rows in the same sequence.
    Q_ItensSemLeitorLomberica.SQL().SetText(std::string(kItensSemLeitor) +
                                            " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
    Q_ItensSemLeitorLomberica.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"PESO_BRUTO", "PESO_EXPEDIDO", "PESO_EMBALAGEM"})
            d.FieldByName(campo).SetDisplayFormat(",0.000");
        d.FieldByName("QUANTIDADE_EXPEDIDA").SetDisplayFormat(",0");
        d.FieldByName("QUANTIDADE_PEDIDO").SetDisplayFormat(",0.000");
    };
    // Rows come only from the order's items; aborting the insert keeps the grid from appending
    // one.
    Q_ItensSemLeitorLomberica.BeforeInsert = [](db::Dataset&) { rtl::Abort(); };
    Q_ItensSemLeitorLomberica.BeforePost = [this](db::Dataset& d) {
        // The typed gross weight is the shipped weight; the item is written
        // at once.
        d.FieldByName("PESO_EXPEDIDO").SetValue(d.FieldByName("PESO_BRUTO").Value());
        const double quantidade = Num(d, "QUANTIDADE_EXPEDIDA");
        // The abort leaves the post unfinished, so neither the UPDATE nor AfterPost runs for this
        // row.
        if (quantidade <= 0) {
            MessageDlg(
                "Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!",
                MsgDlgType::mtWarning, mbOK);
            rtl::Abort();
        }
        // The row's PESO_EMBALAGEM was computed from the quantity at the time of the select, so it
        // is worked out again from the quantity now typed. With a packaging weight of 0.5,
        // quantity 12 and gross weight 106, it becomes 6 and the UPDATE stores 100 as net and 106
        // as gross. Reading the item again gives 100 + 6 = 106, so posting an unchanged row leaves
        // these weights as they were.
        const double embalagem =
            quantidade *
            Numero(Valor(
                {"SELECT /*PRG#4407*/ NVL(E.PESO, 0) PESO", "  FROM VELTA_VEN.ITEM_PEDIDO IP",
                 "  JOIN VELTA_VEN.PRODUTO PR",
                 "    ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                 "  LEFT JOIN VELTA_VEN.EMBALAGEM E", "    ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM",
                 " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :ITEM"},
                {{"ITEM", d.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()}}));
        d.FieldByName("PESO_EMBALAGEM").SetAsFloat(embalagem);
    };
    // The item is written at once: net weight without the packaging, the
    // quantity as net and gross weight when no weight is typed.
    Upd_ItensSemLeitorLomberica.ModifySQL().SetText(
        "UPDATE /*PRG#4407*/ velta_ven.item_pedido"
        "   SET quantidade_peso = CASE WHEN NVL(:PESO_EXPEDIDO, 0) = 0 THEN :QUANTIDADE_EXPEDIDA"
        "                              ELSE :PESO_EXPEDIDO - :PESO_EMBALAGEM END,"
        "       quantidade_expedido = :QUANTIDADE_EXPEDIDA,"
        "       quantidade_faturar = :QUANTIDADE_EXPEDIDA,"
        "       quantidade_peso_bruto = CASE WHEN NVL(:PESO_EXPEDIDO, 0) = 0"
        "                                    THEN :QUANTIDADE_EXPEDIDA ELSE :PESO_EXPEDIDO END"
        " WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    // The select joins several tables and computes columns, so the UPDATE text spells out what is
    // written; its OLD_ parameter takes the key as it was read.
    Q_ItensSemLeitorLomberica.SetUpdateObject(&Upd_ItensSemLeitorLomberica);
    // Runs once the item is written, because the totals and the order check read the tables and
    // not the grid. Reopening the grid comes last: it replaces the row that `d` stands on, so the
    // order's key is taken before.
    Q_ItensSemLeitorLomberica.AfterPost = [this](db::Dataset& d) {
        Q_TotalItensLomberica.Close();
        Q_TotalItensLomberica.Open();
        const rtl::Variant pedido = d.FieldByName("SEQUENCIAL_PEDIDO").Value();
        Q_VerificaItensSemLeitorLomberica.Close();
        // The wrapped item select needs the load as well as the order; both are bound before the
        // query opens.
        Q_VerificaItensSemLeitorLomberica.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
        Q_VerificaItensSemLeitorLomberica.ParamByName("sequencial_pedido").SetValue(pedido);
        Q_VerificaItensSemLeitorLomberica.Open();
        // Compares the order's items listed here with those whose EXPEDIDO is 1: 3 items with 2
        // flagged give false, 3 with 3 give true. Items with another MODO_EMBARQUE are not
        // counted.
        const bool todos = Num(Q_VerificaItensSemLeitorLomberica, "TOTAL") <=
                           Num(Q_VerificaItensSemLeitorLomberica, "TOTAL_EXPEDIDO");
        Q_VerificaItensSemLeitorLomberica.Close();
        Q_Pedido.Close();
        Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        Q_Pedido.Open();
        if (!Q_Pedido.IsEmpty()) {
            Q_Pedido.Edit();
            // Written in both directions: an order flagged earlier goes back to 0 when the count
            // no longer matches.
            Q_Pedido.FieldByName("EXPEDIDO").SetAsFloat(todos ? 1 : 0);
            Q_Pedido.Post();
        }
        ReposicionaItensSemLeitorLomberica();
    };

    Q_TotalItensLomberica.SetDatabaseName("Data_Base");
    // Ordered amounts are split by unit, 'P' as weight and the rest as units; NVL puts a Null unit
    // among the units, as a bare comparison with Null would drop it from both sums. Lots are
    // summed in subselects because joining them would repeat the item: 10 ordered with 2 lots
    // would count as 20. Unlike the grid, these sums do not filter on MODO_EMBARQUE, so they cover
    // the whole load.
    Q_TotalItensLomberica.SQL().SetText(
        "SELECT /*PRG#4407*/\n"
        "       NVL(SUM(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN IP.QUANTIDADE END), 0)\n"
        "           QUANTIDADE_PEDIDO_PESO,\n"
        "       NVL(SUM(CASE WHEN NVL(IP.TIPO_UNIDADE_MEDIDA, '-') <> 'P' THEN IP.QUANTIDADE END), "
        "0)\n"
        "           QUANTIDADE_PEDIDO_UND,\n"
        "       NVL((SELECT SUM(L.PESO) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L\n"
        "              JOIN VELTA_VEN.ITEM_PEDIDO I2\n"
        "                ON I2.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
        "              JOIN VELTA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO\n"
        "             WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), 0)\n"
        "           QUANTIDADE_EXPEDIDO_PESO,\n"
        "       NVL((SELECT SUM(L.QUANTIDADE) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L\n"
        "              JOIN VELTA_VEN.ITEM_PEDIDO I2\n"
        "                ON I2.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
        "              JOIN VELTA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO\n"
        "             WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), 0)\n"
        "           QUANTIDADE_EXPEDIDO_UND\n"
        "  FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    // The caption is rewritten on each open, so a Close and Open pair is enough to refresh the
    // total line. Each pair shows ordered first, then shipped.
    Q_TotalItensLomberica.AfterOpen = [this](db::Dataset& d) {
        lblTotalLomberica.SetCaption(
            "Und: " + rtl::FormatFloat(",0", Num(d, "QUANTIDADE_PEDIDO_UND")) + " / " +
            rtl::FormatFloat(",0.00", Num(d, "QUANTIDADE_EXPEDIDO_UND")) +
            "    Peso: " + rtl::FormatFloat(",0.000", Num(d, "QUANTIDADE_PEDIDO_PESO")) + " / " +
            rtl::FormatFloat(",0.000", Num(d, "QUANTIDADE_EXPEDIDO_PESO")));
    };
    // Binds the load's key just before opening, which lets callers reopen the totals without
    // setting the parameter and makes them follow the current load.
    Q_TotalItensLomberica.BeforeOpen = [this](db::Dataset&) {
        Q_TotalItensLomberica.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    };

    Q_VerificaItensSemLeitorLomberica.SetDatabaseName("Data_Base");
    // Reuses the grid's select, so the check and the grid cannot disagree on which items belong to
    // the page.
    Q_VerificaItensSemLeitorLomberica.SQL().SetText(
        "SELECT /*PRG#4407*/ COUNT(1) TOTAL, NVL(SUM(CASE WHEN X.EXPEDIDO = 1 THEN 1 END), 0)\n"
        "       TOTAL_EXPEDIDO\n"
        "  FROM (" +
        std::string(kItensSemLeitor) + ") X\n WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido");

    Q_Pedido.SetDatabaseName("Data_Base");
    Q_Pedido.SQL().SetText(
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, NVL(P.EXPEDIDO, 0) EXPEDIDO\n"
        "  FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    Upd_Pedido.ModifySQL().SetText(
        "UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = :EXPEDIDO WHERE SEQUENCIAL_PEDIDO = "
        ":OLD_SEQUENCIAL_PEDIDO");
    // EXPEDIDO is selected through NVL, so AfterPost's edit reaches the table through this UPDATE,
    // which touches that one column.
    Q_Pedido.SetUpdateObject(&Upd_Pedido);
}

// Loads the page for the current load and does nothing while its tab is hidden. It also writes:
// each listed item goes through BeforePost and AfterPost, which brings the stored weights and the
// order's flag up to date.
void TF_Faturamento_Detalhe_Romaneio::AtualizaItensSemLeitorLomberica() {
    if (!TabPedidoSemLeitorLomberica.TabVisible())
        return;
    db::Query& q = Q_ItensSemLeitorLomberica;
    q.Close();
    q.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    q.Open();
    Q_TotalItensLomberica.Close();
    Q_TotalItensLomberica.Open();
    // Every row posted again: the first without quantity stops with its
    // warning.
    for (q.First(); !q.Eof(); q.Next()) {
        // Kept as a value before posting, because AfterPost closes and reopens this same query.
        const rtl::Variant item = q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
        q.Edit();
        try {
            q.Post();
        } catch (const rtl::EAbort&) {
            // Drops the pending edit so the row does not stay half changed, then passes the abort
            // on; the rows after it are not posted and the caller's remaining steps stop too.
            q.Cancel();
            throw;
        }
        // Puts the cursor back on the posted item, so that Next moves on to the following one. A
        // reopened query left on its first row would make the loop start over.
        q.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
    }
    Q_TotalItensLomberica.First();
}

// Rereads the rows so that the computed weights show what was stored, and returns to the same
// item. The load's parameter is not bound here; it keeps the value set by
// AtualizaItensSemLeitorLomberica.
void TF_Faturamento_Detalhe_Romaneio::ReposicionaItensSemLeitorLomberica() {
    db::Query& q = Q_ItensSemLeitorLomberica;
    const rtl::Variant item = q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    q.DisableControls();
    // Turns the controls back on in its destructor, so they are released even when the reopen
    // throws.
    struct Reabre {
        db::Query& q;
        ~Reabre() { q.EnableControls(); }
    } reabre{q};
    q.Close();
    q.Open();
    q.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
}
