// The inbound-invoice header: the export invoices the invoice's expenses
// are shared over, the cattle purchase orders it pays, the trip supply
// orders it pays and the freight letter it came from.

#include <string>

#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using velta::framework::Coloca;

namespace {

// Docks the strip of two buttons above a grid. The height leaves 4 pixels above and below a button
// (4 + 25 + 4 = 33), and the second button starts at 4 + 110 + 4 = 118, so a third fits at 232,
// where the invoice strip puts its search button.
void Botoes(Panel& painel, Button& adiciona, Button& exclui) {
    painel.SetAlign(Align::alTop);
    painel.SetHeight(33);
    Coloca(adiciona, painel, 4, 4, 110, 25);
    adiciona.SetCaption("Adiciona");
    adiciona.SetHint("Adiciona registro ");
    Coloca(exclui, painel, 118, 4, 110, 25);
    exclui.SetCaption("Exclui");
    exclui.SetHint("Exclui registro ");
}

// The grid fills what the docked strips leave of its parent and starts read-only, since the lists
// are changed through their buttons. The invoice list lifts this for its value column.
void Grade(DBGrid& grade, WinControl& pai, db::DataSource& fonte) {
    grade.SetParent(&pai);
    grade.SetAlign(Align::alClient);
    grade.SetDataSource(&fonte);
    grade.SetReadOnly(true);
}

}  // namespace

// Sets up the SQL, handlers and layout of the link lists without opening any of them. The handlers
// call Nota() when they run, so they work on the note current at that moment and not on the one
// present at set-up.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraListasVinculos() {
    // The freight letter whose inbound note this is (the note keeps the
    // letter's SEQUENCIAL_CARTA_FRETE).
    Q_CartaFrete.SQL().SetText(
        "SELECT /*PRG #1754*/ CT.ID_CTE CHAVE_CTE, CT.NUMERO_DOCUMENTO NUMERO_CTE,"
        " CT.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_CTE, C.SEQUENCIAL_CARTA_FRETE CHAVE_CARTA_FRETE,"
        " TO_NUMBER(CT.SERIE || CT.NUMERO_DOCUMENTO) CARTA_FRETE,"
        " TO_NUMBER(CT.SERIE || CT.NUMERO_DOCUMENTO) NUMERO_CARTA_FRETE,"
        " C.VALOR_SUBCONTRATACAO VLR_CARTA_FRETE, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL"
        " EMPRESA FROM VELTA_FIS.CTE_CARTA_FRETE C JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = C.ID_CTE"
        " LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CT.CODIGO_EMPRESA"
        " WHERE C.SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE");
    Q_CartaFrete.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR_CTE").SetDisplayFormat("##,###,##0.00");
        d.FieldByName("VLR_CARTA_FRETE").SetDisplayFormat("##,###,##0.00");
    };

    // Export invoices.
    Q_NotaEntradaInvoice.SQL().SetText(
        "SELECT /*PRG #1754*/ NI.ID_NOTA_ENTRADA_INVOICE, NI.SEQUENCIAL_NOTA_ENTRADA, "
        "NI.ID_INVOICE,"
        " NI.VALOR, I.NUMERO_INVOICE, I.ID_ORDEM_VENDA, O.DESCRICAO, I.CODIGO_EMPRESA"
        " FROM VELTA_MAT.NOTA_ENTRADA_INVOICE NI"
        " LEFT JOIN VELTA_VEN.INVOICE I ON I.ID_INVOICE = NI.ID_INVOICE"
        " LEFT JOIN VELTA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"
        " WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " ORDER BY NI.ID_NOTA_ENTRADA_INVOICE");
    // Posted rows wait in the dataset's cache until ApplyUpdates sends them through the update
    // object's statements and CommitUpdates drops them from the cache. A post not followed by both
    // leaves the table unchanged.
    Q_NotaEntradaInvoice.SetCachedUpdates(true);
    // Only the link table's own four columns are written. The invoice number, sales order,
    // description and company are joined in for display, so a column added to the SELECT is not
    // saved unless it is added here too.
    Upd_NotaEntradaInvoice.InsertSQL().SetText(
        "INSERT INTO /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE,"
        " SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR) VALUES (:ID_NOTA_ENTRADA_INVOICE,"
        " :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)");
    // OLD_ binds the key as it was before the edit, so the stored row is still found. The note's
    // key is not updated: a link can change its invoice or value but does not move to another
    // note.
    Upd_NotaEntradaInvoice.ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE,"
        " VALOR = :VALOR WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE");
    Upd_NotaEntradaInvoice.DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM VELTA_MAT.NOTA_ENTRADA_INVOICE"
        " WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE");
    Q_NotaEntradaInvoice.SetUpdateObject(&Upd_NotaEntradaInvoice);
    // Reads the display columns of one invoice just picked. Their names must match the joined
    // columns of the list above, because the search handler copies them by name.
    Q_Invoice.SQL().SetText(
        "SELECT /*PRG #1754*/ I.NUMERO_INVOICE, I.ID_ORDEM_VENDA, O.DESCRICAO, I.CODIGO_EMPRESA"
        " FROM VELTA_VEN.INVOICE I LEFT JOIN VELTA_VEN.ORDEM_VENDA O"
        " ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA WHERE I.ID_INVOICE = :ID_INVOICE");
    // Runs on each opening, so the footer shows the stored total before any row is touched.
    Q_NotaEntradaInvoice.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName("VALOR").SetDisplayFormat("###,###,##0.00");
        AtualizaRodapeInvoice();
    };
    // Both keys are filled as soon as the row exists. The note must already have its own key,
    // which is why the add button saves it before inserting. The check before posting needs the
    // row's key as well: in SQL a comparison with a null key is never true, so every duplicate
    // would count as 0.
    Q_NotaEntradaInvoice.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        d.FieldByName("ID_NOTA_ENTRADA_INVOICE")
            .SetAsFloat(ProximoValorSequencia("velta_mat.sq_nota_entrada_invoice"));
    };
    // Refuses the same invoice twice on one note. The count reads the table, not the grid, and
    // leaves out the row itself: with link 10 stored for an invoice, a new link 11 to it counts 1
    // and is refused, while a new value on link 10 counts 0 and goes on. A row without an invoice
    // matches nothing and passes. With the tab hidden nothing is checked.
    Q_NotaEntradaInvoice.BeforePost = [this](db::Dataset& d) {
        if (!TabInvoice.TabVisible())
            return;
        const double outras = NumeroNota(
            "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_INVOICE"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_INVOICE = :INVOICE"
            " AND ID_NOTA_ENTRADA_INVOICE <> :ID",
            {{"NOTA", d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
             {"INVOICE", d.FieldByName("ID_INVOICE").Value()},
             {"ID", d.FieldByName("ID_NOTA_ENTRADA_INVOICE").Value()}});
        if (outras == 0)
            return;
        MessageBox(
            "Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta "
            "Nota de Entrada !",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        // The offending row goes.
        const bool nova = d.State() == db::DatasetState::Insert;
        // The state is read before this call because cancelling returns the dataset to browse,
        // where a new row and a changed one look alike. Cancelling is enough to discard a new row;
        // a changed one is already stored and has to be deleted too.
        d.Cancel();
        if (!nova) {
            d.Delete();
            Q_NotaEntradaInvoice.ApplyUpdates();
            Q_NotaEntradaInvoice.CommitUpdates();
        }
        // The silent exception stops the post that called this handler, which would otherwise
        // carry on with a row that is no longer there.
        rtl::Abort();
    };
    // Shared by post and delete, so each change reaches the table at once and the footer is summed
    // from the rows as they now stand. ApplyUpdates comes first: CommitUpdates clears the cache,
    // and with it what is still to be sent.
    const auto grava = [this](db::Dataset&) {
        Q_NotaEntradaInvoice.ApplyUpdates();
        Q_NotaEntradaInvoice.CommitUpdates();
        AtualizaRodapeInvoice();
    };
    Q_NotaEntradaInvoice.AfterPost = grava;
    Q_NotaEntradaInvoice.AfterDelete = grava;
    pnlInvoice.SetParent(&TabInvoice);
    Botoes(pnlInvoice, SpeedButton4, SpeedButton6);
    Coloca(btnPesquisaInvoice, pnlInvoice, 232, 4, 110, 25);
    btnPesquisaInvoice.SetCaption("Invoice");
    btnPesquisaInvoice.SetHint("Número Invoice");
    Coloca(lblTotalInvoice, pnlInvoice, 350, 10, 200, 13);
    SpeedButton4.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click);
    SpeedButton6.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click);
    btnPesquisaInvoice.OnClick =
        Bind(this,
             &TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick);
    Grade(view_NotaEntradaInvoice, TabInvoice, DS_NotaEntradaInvoice);
    // Lifts the read-only default set by Grade; the flags on the columns below then leave just the
    // expense value open to typing.
    view_NotaEntradaInvoice.SetReadOnly(false);
    // Naming std::tuple in the first entry fixes the element type, and the plain braces of the
    // later entries are converted to it.
    for (auto [campo, titulo, largura] : {std::tuple{"CODIGO_EMPRESA", "Empresa", 60},
                                          {"NUMERO_INVOICE", "Número Invoice", 110},
                                          {"ID_ORDEM_VENDA", "Ordem de Venda", 100},
                                          {"DESCRICAO", "Descrição", 220},
                                          {"VALOR", "Valor Despesa", 110}}) {
        DBGridColumn& c = view_NotaEntradaInvoice.AddColumn(campo, titulo, largura);
        // The conversion to std::string makes this a comparison of text; two character pointers
        // would be compared by address.
        c.ReadOnly = std::string(campo) != "VALOR";
    }

    // Cattle purchase orders.
    qryOrdCompAnimais.SQL().SetText(
        "SELECT /*PRG #1754*/ A.ID_NOTA_ENTRADA_ORD_COMP_GADO, A.SEQUENCIAL_NOTA_ENTRADA,"
        " A.ID_ORDEM_COMPRA_GADO, E.NOME PECUARISTA, P.DESCRICAO PROPRIEDADE, O.VALOR_TOTAL"
        " FROM VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO A"
        " LEFT JOIN VELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
        "A.ID_ORDEM_COMPRA_GADO"
        " LEFT JOIN VELTA_PEC.PECUARISTA PC ON PC.ID_PECUARISTA = O.ID_PECUARISTA"
        " LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PC.ID_ENTIDADE"
        " LEFT JOIN VELTA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = "
        "O.ID_PROPRIEDADE_RURAL"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " ORDER BY A.ID_NOTA_ENTRADA_ORD_COMP_GADO");
    qryOrdCompAnimais.SetCachedUpdates(true);
    // Just the link is written here as well. PECUARISTA, PROPRIEDADE and VALOR_TOTAL belong to the
    // joined tables and are read again when the list is reopened.
    updOrdCompAnimais.InsertSQL().SetText(
        "INSERT INTO /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"
        " (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) VALUES"
        " (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)");
    updOrdCompAnimais.ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO SET"
        " ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
        " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO");
    updOrdCompAnimais.DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"
        " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO");
    qryOrdCompAnimais.SetUpdateObject(&updOrdCompAnimais);
    qryOrdCompAnimais.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR_TOTAL").SetDisplayFormat("###,###,##0.00");
    };
    // Fills the keys as the invoice list does, but no handler is set here for after a post or
    // delete. Code that changes this list has to call ApplyUpdates and CommitUpdates itself, as
    // its two button handlers do.
    qryOrdCompAnimais.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")
            .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"));
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    };
    grbOrdCompAnimais.SetParent(&TabSheetItens);
    grbOrdCompAnimais.SetAlign(Align::alRight);
    grbOrdCompAnimais.SetWidth(360);
    grbOrdCompAnimais.SetCaption("Ordem Compra Animais");
    grbOrdCompAnimais.SetVisible(false);
    pnlOrdCompAnimais.SetParent(&grbOrdCompAnimais);
    Botoes(pnlOrdCompAnimais, btnAdicionaOc, btnExcluiOc);
    btnAdicionaOc.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick);
    btnExcluiOc.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick);
    Grade(view_OrdCompAnimais, grbOrdCompAnimais, dsOrdCompAnimais);
    view_OrdCompAnimais.AddColumn("ID_ORDEM_COMPRA_GADO", "Núumero", 60);
    view_OrdCompAnimais.AddColumn("PECUARISTA", "Pecuarista", 120);
    view_OrdCompAnimais.AddColumn("PROPRIEDADE", "Propriedade", 100);
    view_OrdCompAnimais.AddColumn("VALOR_TOTAL", "Valor Total", 80);

    // Supply orders of trips.
    Q_OrdemAbastecimento.SQL().SetText(
        "SELECT /*PRG #1754*/ A.*, V.DATA_EMISSAO FROM VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A"
        " LEFT JOIN VELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO");
    // Pads the order number to five digits: 123 shows as 00123, and a longer number is shown
    // whole.
    Q_OrdemAbastecimento.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("CODIGO_ORDEM_ABASTECIMENTO").SetDisplayFormat("#00000");
    };
    grbOrdemAbastecimento.SetParent(&TabSheetItens);
    grbOrdemAbastecimento.SetAlign(Align::alRight);
    grbOrdemAbastecimento.SetWidth(300);
    grbOrdemAbastecimento.SetCaption("Ordem Abastecimento");
    grbOrdemAbastecimento.SetVisible(false);
    pnlOrdemAbastecimento.SetParent(&grbOrdemAbastecimento);
    Botoes(pnlOrdemAbastecimento, btnAdicionaOrdemAbastecimento, btnExcluiOrdemAbastecimento);
    btnAdicionaOrdemAbastecimento.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick);
    btnExcluiOrdemAbastecimento.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick);
    // This list has no update object. The link is a column of the supply order's own row, so the
    // buttons write it with direct UPDATE statements and then reopen the list.
    Grade(view_OrdemAbastecimento, grbOrdemAbastecimento, DS_OrdemAbastecimento);
    view_OrdemAbastecimento.AddColumn("CODIGO_ORDEM_ABASTECIMENTO", "Abastecimento", 90);
    view_OrdemAbastecimento.AddColumn("ID_CTE_VIAGEM", "Viagem", 70);
    view_OrdemAbastecimento.AddColumn("DATA_EMISSAO", "Data Emissão", 90);
}

// Reads the three lists again for the current note. The argument is the name of the parameter in
// each query, so it must stay the same as the one in the SQL above. Opening the invoices also
// refreshes their footer, and may show its warning.
void TF_Nota_Entrada_Detalhe_Novo::AbreListasVinculos() {
    ReabreComNota(Q_NotaEntradaInvoice, "SEQUENCIAL_NOTA_ENTRADA");
    ReabreComNota(qryOrdCompAnimais, "SEQUENCIAL_NOTA_ENTRADA");
    ReabreComNota(Q_OrdemAbastecimento, "SEQUENCIAL_NOTA_ENTRADA");
}

// ---- export invoices

void TF_Nota_Entrada_Detalhe_Novo::AtualizaRodapeInvoice() {
    // Summed in exact decimal, so that many small values do not drift: 0.10 and 0.20 give 0.30,
    // and the comparison with the note's total below is not upset by binary rounding.
    rtl::Currency soma;
    // The rows are walked only while browsing, because moving off a row being edited would post it
    // and come back here through the handler after the post. If the list is closed, empty or in
    // edit, the sum stays 0 and the label shows 0.00.
    if (Q_NotaEntradaInvoice.Active() && !Q_NotaEntradaInvoice.IsEmpty() &&
        Q_NotaEntradaInvoice.State() == db::DatasetState::Browse) {
        // The walk moves the dataset's own cursor, so the user's row is marked and restored, and
        // the controls are detached meanwhile to keep the grid from scrolling through every
        // record.
        const db::Bookmark marca = Q_NotaEntradaInvoice.GetBookmark();
        Q_NotaEntradaInvoice.DisableControls();
        for (Q_NotaEntradaInvoice.First(); !Q_NotaEntradaInvoice.Eof(); Q_NotaEntradaInvoice.Next())
            soma += rtl::Currency::FromDouble(
                Numero(Q_NotaEntradaInvoice.FieldByName("VALOR").Value()));
        Q_NotaEntradaInvoice.GotoBookmark(marca);
        Q_NotaEntradaInvoice.EnableControls();
    }
    valor_total_invoice = rtl::Variant(soma.ToDouble());
    lblTotalInvoice.SetCaption(rtl::FormatFloat("0.00", soma.ToDouble()));
    const rtl::Currency total =
        rtl::Currency::FromDouble(Numero(Nota().FieldByName("VALOR_TOTAL").Value()));
    // With expenses of 600.00 and 450.00 on a note of 1000.00 the sum is 1050.00 and the warning
    // appears; a sum equal to the total passes. The first test keeps an empty list quiet even if
    // the note's total is negative. This is a message only: nothing is raised and the rows stay as
    // they are.
    if (soma > rtl::Currency() && soma > total) {
        MessageBox("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ",
                   ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        if (view_NotaEntradaInvoice.CanFocus())
            view_NotaEntradaInvoice.SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click(Component*) {
    if (!SpeedButton4.Enabled())
        return;
    if (!Editando())
        Nota().Edit();
    // The note is saved first because the new link copies its key, and an error in saving leaves
    // here before any row is inserted. It is then put back in edit so the user can go on typing.
    Grava();
    Nota().Edit();
    if (view_NotaEntradaInvoice.CanFocus())
        view_NotaEntradaInvoice.SetFocus();
    // Leaves the new row open. The invoice is picked with the search button and the value typed in
    // the grid; the duplicate check runs when the row is posted.
    Q_NotaEntradaInvoice.Insert();
}

void TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(
    Component*) {
    if (F_PesquisaGlobal5 == nullptr || !Q_NotaEntradaInvoice.Active())
        return;
    // The inner join offers only invoices that have a sales order. The value returned is used as
    // ID_INVOICE, and null, when nothing was picked, leaves the row untouched.
    const rtl::Variant invoice = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #1754*/ I.CODIGO_EMPRESA \"Empresa\", I.ID_INVOICE \"Código\","
        " I.NUMERO_INVOICE \"Número Invoice\", I.ID_ORDEM_VENDA \"Ordem de Venda\","
        " O.DESCRICAO \"Descrição\" FROM VELTA_VEN.INVOICE I"
        " JOIN VELTA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA",
        2, 3, 3, pgStyle::pgWordSearch, "");
    if (invoice.IsNull())
        return;
    db::Dataset& d = Q_NotaEntradaInvoice;
    // A row already open, such as one just inserted, is kept as it is; a row being browsed has to
    // enter edit before its fields can be set.
    if (d.State() != db::DatasetState::Edit && d.State() != db::DatasetState::Insert)
        d.Edit();
    d.FieldByName("ID_INVOICE").SetValue(invoice);
    // The query is closed so that it runs again with the new parameter. The copied columns let the
    // grid show the invoice at once; the row is not posted here, so nothing is stored yet.
    Q_Invoice.Close();
    Q_Invoice.ParamByName("ID_INVOICE").SetValue(invoice);
    Q_Invoice.Open();
    for (const char* c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"})
        d.FieldByName(c).SetValue(Q_Invoice.FieldByName(c).Value());
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click(Component*) {
    if (!SpeedButton6.Enabled() || Q_NotaEntradaInvoice.IsEmpty())
        return;
    if (!Editando())
        Nota().Edit();
    // The note is saved before the question is asked, so answering no still leaves it saved and
    // back in edit. On yes, the handler after the delete sends the removal to the table.
    Grava();
    Nota().Edit();
    if (MessageBox("Deseja excluir registro?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        Q_NotaEntradaInvoice.Delete();
}

// ---- cattle purchase orders

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(Component*) {
    if (!btnAdicionaOc.Enabled())
        return;
    if (!Editando())
        Nota().Edit();
    // The flag is off for the length of this save and goes back to true on both ways out. Without
    // the catch, a failed save would leave it off for later saves; the error itself is passed on.
    valida_ordem_compra_animais = false;
    try {
        Grava();
    } catch (...) {
        valida_ordem_compra_animais = true;
        throw;
    }
    valida_ordem_compra_animais = true;
    Nota().Edit();
    if (view_OrdCompAnimais.CanFocus())
        view_OrdCompAnimais.SetFocus();
    // Offers orders with a total above zero that are not yet linked to this note; a null total
    // fails the comparison and is left out. An order linked to another note is still offered,
    // because the inner query looks at this note alone.
    if (F_PesquisaGlobal5 != nullptr) {
        db::Params p;
        p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        const rtl::Variant ordem = F_PesquisaGlobal5->Open(
            "SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO \"Número\", O.VALOR_TOTAL \"Valor\","
            " O.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", P.DESCRICAO \"Propriedade\""
            " FROM VELTA_PEC.ORDEM_COMPRA_GADO O"
            " LEFT JOIN VELTA_PEC.PROPRIEDADE_RURAL P ON"
            " P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
            " LEFT JOIN VELTA_PEC.PECUARISTA PC ON PC.ID_PECUARISTA = O.ID_PECUARISTA"
            " LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PC.ID_ENTIDADE"
            " WHERE O.VALOR_TOTAL > 0 AND NOT EXISTS (SELECT 1 FROM"
            " VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO A WHERE A.ID_ORDEM_COMPRA_GADO ="
            " O.ID_ORDEM_COMPRA_GADO AND A.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
            " ORDER BY O.DATA_EMISSAO DESC",
            1, 4, 1, pgStyle::pgWordSearch, "", p);
        if (!ordem.IsNull()) {
            // Insert runs the handler that fills both keys, so only the order is set here. The
            // three calls after it store the link at once.
            qryOrdCompAnimais.Insert();
            qryOrdCompAnimais.FieldByName("ID_ORDEM_COMPRA_GADO").SetValue(ordem);
            qryOrdCompAnimais.Post();
            qryOrdCompAnimais.ApplyUpdates();
            qryOrdCompAnimais.CommitUpdates();
        }
    }
    // Reopened even when nothing was picked. After an insert this brings in the joined columns,
    // which the new row does not have yet.
    ReabreComNota(qryOrdCompAnimais, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(Component*) {
    if (!btnExcluiOc.Enabled() || qryOrdCompAnimais.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // Removes the link and leaves the purchase order itself alone. The note is not saved first,
    // unlike when an invoice is removed.
    qryOrdCompAnimais.Delete();
    qryOrdCompAnimais.ApplyUpdates();
    qryOrdCompAnimais.CommitUpdates();
}

// ---- supply orders

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick(Component*) {
    if (!btnAdicionaOrdemAbastecimento.Enabled())
        return;
    if (view_OrdemAbastecimento.CanFocus())
        view_OrdemAbastecimento.SetFocus();
    if (!Editando())
        Nota().Edit();
    Grava();
    Nota().Edit();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    // Taken after the save, so the search uses the supplier as stored. A note without a supplier
    // finds no orders, since nothing equals null in SQL.
    p.CreateParam("FORNECEDOR").SetValue(Nota().FieldByName("CODIGO_FORNECEDOR").Value());
    // Only orders neither cancelled nor already tied to a note are offered. The order holds a
    // single note key, so it can belong to one note at a time, whereas a cattle order can be
    // linked to several through its link table.
    const rtl::Variant ordem = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #1754*/ A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\","
        " A.ID_CTE_VIAGEM \"Viagem\", V.DATA_EMISSAO \"Data Emissão\""
        " FROM VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A"
        " LEFT JOIN VELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"
        " WHERE A.DATA_CANCELAMENTO IS NULL AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL"
        " AND A.CODIGO_FORNECEDOR = :FORNECEDOR",
        1, 1, 1, pgStyle::pgWordSearch, "", p);
    if (ordem.IsNull())
        return;
    try {
        ExecutaNota(
            "UPDATE /*PRG #1754*/ VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET"
            " SEQUENCIAL_NOTA_ENTRADA = :NOTA WHERE CODIGO_ORDEM_ABASTECIMENTO = :ORDEM",
            {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}, {"ORDEM", ordem}});
    } catch (...) {
        // The list is reopened on failure too, so that it shows what the table holds, and the
        // error then goes on to the caller.
        ReabreComNota(Q_OrdemAbastecimento, "SEQUENCIAL_NOTA_ENTRADA");
        throw;
    }
    ReabreComNota(Q_OrdemAbastecimento, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick(Component*) {
    if (!Q_OrdemAbastecimento.Active() || Q_OrdemAbastecimento.IsEmpty())
        return;
    if (MessageBox("Deseja remover a Ordem de Abastecimento selecionada?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Clears the note's key on the supply order and keeps the order's row. Unless it is cancelled,
    // it then turns up again in the search of the add button for notes of its supplier.
    try {
        ExecutaNota(
            "UPDATE /*PRG #1754*/ VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET"
            " SEQUENCIAL_NOTA_ENTRADA = NULL WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :ID",
            {{"ID", Q_OrdemAbastecimento.FieldByName("ID_CTE_VIAGEM_ABASTECIMENTO").Value()}});
    } catch (...) {
        ReabreComNota(Q_OrdemAbastecimento, "SEQUENCIAL_NOTA_ENTRADA");
        throw;
    }
    ReabreComNota(Q_OrdemAbastecimento, "SEQUENCIAL_NOTA_ENTRADA");
}
