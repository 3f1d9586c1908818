// The load detail's certificates, toll vouchers and freight payments: the
// certificate grid typed in place, and the buttons that open the toll
// voucher and freight payment dialogs on the form's lists.

#include "billing/DialogoGlobal.h"
#include "billing/load_detail/TransporteRomaneio.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "billing/load_detail/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Left and top are relative to pai. Where the caller then aligns the control to alTop, only the
// height given here survives (36 for the button panels), because the alignment takes the width
// from the parent.
void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// Every button shares one row, so callers choose only the left edge. With a width of 110, the
// positions 4, 120 and 236 leave gaps of 6 pixels, and 6 + 25 = 31 fits the 36 pixel panel.
void Botao(KitButton& b, WinControl& pai, const char* legenda, int esquerda) {
    Coloca(b, pai, esquerda, 6, 110, 25);
    b.SetCaption(legenda);
}

}  // namespace

// Wires the controls to data sources only; the SQL and the dataset events come from
// MontaDatasetsDocumentos, and rows appear once AbreDocumentos opens the queries. On each page the
// button panel is aligned to the top and the grid fills what is left.
void TF_Faturamento_Detalhe_Romaneio::MontaDocumentos() {
    // Certificates.
    Coloca(pnlBotoesCertificado, TabSheet3, 0, 0, 980, 36);
    pnlBotoesCertificado.SetAlign(Align::alTop);
    pnlBotoesCertificado.SetBevelOuter(BevelCut::bvNone);
    Botao(btn_Adiciona, pnlBotoesCertificado, "Adiciona", 4);
    Botao(btn_excluir, pnlBotoesCertificado, "Exclui", 120);
    DBGrid2.SetParent(&TabSheet3);
    DBGrid2.SetAlign(Align::alClient);
    // This grid keeps its editing on, unlike the two below: certificates are typed straight into
    // the row, and DBGrid2ColExit posts them.
    DBGrid2.SetDataSource(&DS_Certificado);
    DBGrid2.AddColumn("CERTIFICADO_SANITARIO_NACIONAL", "Certificado Sanitário Nacional", 300);

    // Toll vouchers and freight payments on "Transporte".
    tbsValePedagio.SetPageControl(&pgcTransporte);
    tbsValePedagio.SetCaption("Vale Pedágio");
    Coloca(pnlBotoesValePedagio, tbsValePedagio, 0, 0, 970, 36);
    pnlBotoesValePedagio.SetAlign(Align::alTop);
    pnlBotoesValePedagio.SetBevelOuter(BevelCut::bvNone);
    Botao(btnInserirValePedagio, pnlBotoesValePedagio, "Inclui", 4);
    btnInserirValePedagio.SetHint("Inclui Vale Pedagio");
    Botao(btnAlterarValePedagio, pnlBotoesValePedagio, "Altera", 120);
    btnAlterarValePedagio.SetHint("Altera o Vale Pedagio");
    Botao(btnExcluirValePedagio, pnlBotoesValePedagio, "Exclui", 236);
    btnExcluirValePedagio.SetHint("Exclui o Vale Pedagio");
    cxGridValePedagio.SetParent(&tbsValePedagio);
    cxGridValePedagio.SetAlign(Align::alClient);
    GridTableView& v = cxGridValePedagioDBTableView1;
    v.SetDataSource(&DS_CteValePedagio);
    // Rows here are read-only; a change goes through the dialog that the buttons open.
    v.SetEditing(false);
    v.SetFooter(true);
    v.SetGroupByBox(false);
    cxGridValePedagio.CreateLevel(&v, "cxGridValePedagioLevel1");
    // The field name serves twice, as the bound field and as the suffix of the column's name, so
    // VALOR becomes the column cxGridValePedagioVALOR.
    for (auto [campo, legenda] : {std::pair{"FORNECEDOR_CNPJ", "CNPJ Fornecedor"},
                                  std::pair{"NUM_COMPROVANTE", "Número Comprovante"},
                                  std::pair{"RESPONSAVEL_CNPJ", "CNPJ Responsável pelo Pagamento"},
                                  std::pair{"VALOR", "Valor Vale Pedágio"}}) {
        GridColumn& c = v.CreateColumn(std::string("cxGridValePedagio") + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
        c.SetWidth(200);
    }
    // Looks up a column made by the loop above, so these two lines must stay after it and VALOR
    // must stay in its list.
    v.ColumnByFieldName("VALOR")->SetDisplayFormat("#,0.00");
    v.ColumnByFieldName("VALOR")->SetFooterSummary(SummaryKind::skSum, "#,0.00");
    // Goes through the button rather than straight to the dialog, so a double click meets the same
    // enabled and empty-list checks as the button does.
    v.OnCellDblClick = [this](GridTableView&, GridColumn&) { btnAlterarValePedagio.Click(); };

    tbsPagamentoFrete.SetPageControl(&pgcTransporte);
    tbsPagamentoFrete.SetCaption("Pagamento Frete");
    Coloca(pnlBotoesPagamentoFrete, tbsPagamentoFrete, 0, 0, 970, 36);
    pnlBotoesPagamentoFrete.SetAlign(Align::alTop);
    pnlBotoesPagamentoFrete.SetBevelOuter(BevelCut::bvNone);
    Botao(B_AddPagFrete, pnlBotoesPagamentoFrete, "Novo", 4);
    Botao(B_ModPagFrete, pnlBotoesPagamentoFrete, "Modificar", 120);
    Botao(B_ExcluiPagFrete, pnlBotoesPagamentoFrete, "Excluir", 236);
    cxGridPagamentoFrete.SetParent(&tbsPagamentoFrete);
    cxGridPagamentoFrete.SetAlign(Align::alClient);
    GridTableView& p = cxGridPagamentoFreteDBTableView1;
    p.SetDataSource(&DS_PagamentoFrete);
    p.SetEditing(false);
    p.SetGroupByBox(false);
    cxGridPagamentoFrete.CreateLevel(&p, "cxGridPagamentoFreteLevel1");
    for (auto [campo, legenda] : {std::pair{"FANTASIA", "Responsável Pagamento"},
                                  std::pair{"DESC_PAGAMENTO", "Tipo Pagamento"},
                                  std::pair{"VALOR_TOTAL_FRETE", "Valor Frete"}}) {
        GridColumn& c = p.CreateColumn(std::string("cxGridPagamentoFrete") + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
        c.SetWidth(220);
    }
    p.OnCellDblClick = [this](GridTableView&, GridColumn&) { B_ModPagFrete.Click(); };
}

void TF_Faturamento_Detalhe_Romaneio::MontaDatasetsDocumentos() {
    Q_Certificado.SetDatabaseName("Data_Base");
    Q_Certificado.SQL().SetText(
        "SELECT /*PRG#4407*/ C.ID_ROMANEIO_CERTIFICADO, C.SEQUENCIAL_ROMANEIO,\n"
        "       C.CERTIFICADO_SANITARIO_NACIONAL\n"
        "  FROM VELTA_VEN.ROMANEIO_CERTIFICADO C\n"
        " WHERE C.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY C.ID_ROMANEIO_CERTIFICADO");
    // The OLD_ parameters carry the values the row had when it was read, so the statement finds
    // the stored row even if the key field was changed in the dataset.
    Upd_Certificado.ModifySQL().SetText(
        "UPDATE VELTA_VEN.ROMANEIO_CERTIFICADO SET ID_ROMANEIO_CERTIFICADO = "
        ":ID_ROMANEIO_CERTIFICADO,\n"
        "  SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,\n"
        "  CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL\n"
        " WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO");
    Upd_Certificado.InsertSQL().SetText(
        "INSERT INTO VELTA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, "
        "SEQUENCIAL_ROMANEIO,\n"
        "  CERTIFICADO_SANITARIO_NACIONAL)\n"
        "VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, "
        ":CERTIFICADO_SANITARIO_NACIONAL)");
    Upd_Certificado.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.ROMANEIO_CERTIFICADO\n"
        " WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO\n"
        "   AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
    // Connects the three statements to the query; they write the rows that were edited, inserted
    // or deleted in it.
    Q_Certificado.SetUpdateObject(&Upd_Certificado);
    // The key is drawn when the row is begun, not when it is stored, so a blank row that is later
    // cancelled leaves a gap in the numbering. The load number is filled in here because the grid
    // has no column for it and the SELECT filters by it.
    Q_Certificado.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName("ID_ROMANEIO_CERTIFICADO")
            .SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_ROMANEIO_CERTIFICADO"));
        d.FieldByName("SEQUENCIAL_ROMANEIO")
            .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    };
    // A row without a certificate number is never stored.
    Q_Certificado.BeforePost = [](db::Dataset& d) {
        if (Vazio(d.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value())) {
            // Cancel drops a new row, or gives an existing one its old number back. Abort then
            // raises the silent exception that stops the Post under way, and it also ends the
            // calling code, which is why the callers test for a blank number before they post.
            d.Cancel();
            rtl::Abort();
        }
    };
    ConfiguraValePedagio(Q_CteValePedagio, Upd_CteValePedagio);
    ConfiguraPagamentoFrete(Q_PagamentoFrete, Upd_PagamentoFrete);
    // ConfiguraPagamentoFrete may have set its own AfterOpen. It is kept and called first, so this
    // step has to follow that call; assigning without the copy would lose the handler.
    auto depoisDeAbrir = Q_PagamentoFrete.AfterOpen;
    Q_PagamentoFrete.AfterOpen = [this, depoisDeAbrir](db::Dataset& d) {
        if (depoisDeAbrir)
            depoisDeAbrir(d);
        // Runs at each opening, and the payment handlers reopen the query after their dialog, so
        // both buttons follow the list: adding the first payment enables them and removing the
        // last one disables them.
        const bool tem = !d.IsEmpty();
        B_ModPagFrete.SetEnabled(tem);
        B_ExcluiPagFrete.SetEnabled(tem);
    };
}

// Points the three lists at the current load. MontaDatasetsDocumentos must have run before, since
// the parameter exists only through the SQL text. Each query is closed before its parameter
// changes, because an open one would go on showing the previous load's rows.
void TF_Faturamento_Detalhe_Romaneio::AbreDocumentos() {
    const rtl::Variant romaneio = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value();
    for (db::Query* q : {&Q_Certificado, &Q_CteValePedagio, &Q_PagamentoFrete}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
        q->Open();
    }
}

// Settles the certificate row still being typed. Does nothing when the query was never opened.
void TF_Faturamento_Detalhe_Romaneio::GravaCertificados() {
    if (!Q_Certificado.Active())
        return;
    // DBGrid2ColExit tends to leave a blank row behind, and posting it would end in the Abort of
    // BeforePost and stop the caller. It is therefore removed first: cancelled if it was never
    // stored, deleted if it was.
    if (!Q_Certificado.IsEmpty() &&
        Vazio(Q_Certificado.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value())) {
        if (Q_Certificado.State() == db::DatasetState::Insert)
            Q_Certificado.Cancel();
        else
            Q_Certificado.Delete();
    }
    // Checked afresh, because removing the blank row may have left the list empty or moved the
    // cursor to a row that is not being edited.
    if (!Q_Certificado.IsEmpty() && EmEdicao(Q_Certificado))
        Q_Certificado.Post();
}

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(Component* Sender) {
    (void)Sender;
    // A number already typed is posted first, so that the new row does not replace it.
    if (EmEdicao(Q_Certificado) &&
        !Vazio(Q_Certificado.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value()))
        Q_Certificado.Post();
    // A blank row still being inserted is reused, so repeated clicks do not pile up empty rows.
    if (Q_Certificado.State() != db::DatasetState::Insert)
        Q_Certificado.Append();
    DBGrid2.SetSelectedIndex(0);
    // Asking for the focus while the grid cannot take it, for instance on a hidden page, would
    // raise an exception.
    if (DBGrid2.CanFocus())
        DBGrid2.SetFocus();
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(Component* Sender) {
    (void)Sender;
    if (Q_Certificado.IsEmpty()) {
        MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A row still being inserted has nothing stored to delete, so dropping the insertion is
    // enough.
    if (Q_Certificado.State() == db::DatasetState::Insert)
        Q_Certificado.Cancel();
    else
        Q_Certificado.Delete();
}

// Makes leaving the cell work as "store and go on". After a number is typed, Post returns the
// query to browsing, so Append opens the next blank row. Leaving a blank new row does neither, and
// the cursor simply stays on it.
void TF_Faturamento_Detalhe_Romaneio::DBGrid2ColExit(Component* Sender) {
    (void)Sender;
    const bool numero = !Q_Certificado.IsEmpty() &&
                        !Vazio(Q_Certificado.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value());
    if (EmEdicao(Q_Certificado) && numero)
        Q_Certificado.Post();
    if (Q_Certificado.State() != db::DatasetState::Insert)
        Q_Certificado.Append();
    DBGrid2.SetSelectedIndex(0);
}

// ---- toll vouchers

void TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick(Component* Sender) {
    (void)Sender;
    if (!btnInserirValePedagio.Enabled())
        return;
    // Pending changes of the load go through GravaEEdita before a voucher is added to it; the
    // change and delete handlers open their dialog without this step.
    if (EmEdicao(Romaneio()))
        GravaEEdita();
    {
        // The inner block ends the life of the dialog helper before the list is read again.
        DialogoGlobal<TF_Faturamento_Detalhe_RomaneioValePedagio> dialogo(
            F_Faturamento_Detalhe_RomaneioValePedagio, this);
        dialogo->NovoRegistro(Q_CteValePedagio);
    }
    // Reading the list again shows what was done in the dialog, whichever way it was left; the
    // cursor does not stay on the former row.
    Q_CteValePedagio.Close();
    Q_CteValePedagio.Open();
}

void TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick(Component* Sender) {
    (void)Sender;
    // The dialog works on the list's current row, so an empty list has nothing to open. The grid's
    // double click arrives here too.
    if (!btnAlterarValePedagio.Enabled() || Q_CteValePedagio.IsEmpty())
        return;
    {
        DialogoGlobal<TF_Faturamento_Detalhe_RomaneioValePedagio> dialogo(
            F_Faturamento_Detalhe_RomaneioValePedagio, this);
        dialogo->AlteraRegistro(Q_CteValePedagio);
    }
    Q_CteValePedagio.Close();
    Q_CteValePedagio.Open();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick(Component* Sender) {
    (void)Sender;
    if (!btnExcluirValePedagio.Enabled() || Q_CteValePedagio.IsEmpty())
        return;
    {
        DialogoGlobal<TF_Faturamento_Detalhe_RomaneioValePedagio> dialogo(
            F_Faturamento_Detalhe_RomaneioValePedagio, this);
        // The dialog does the deleting, on the current row of the list; this handler only reloads
        // afterwards.
        dialogo->ExcluiRegistro(Q_CteValePedagio, true, 0);
    }
    Q_CteValePedagio.Close();
    Q_CteValePedagio.Open();
}

// ---- freight payments

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(Component* Sender) {
    (void)Sender;
    if (!B_AddPagFrete.Enabled())
        return;
    if (EmEdicao(Romaneio()))
        GravaEEdita();
    {
        DialogoGlobal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete> dialogo(
            F_Faturamento_Detalhe_RomaneioPagamentoFrete, this);
        // An exception would skip the reload below, so the list is read again here before the
        // error goes on to the caller. Otherwise a half-entered payment could stay in the dataset.
        try {
            dialogo->NovoRegistro(Q_PagamentoFrete);
        } catch (...) {
            Q_PagamentoFrete.Close();
            Q_PagamentoFrete.Open();
            throw;
        }
    }
    // The reopening also fires AfterOpen, which enables the change and delete buttons once a
    // payment exists.
    Q_PagamentoFrete.Close();
    Q_PagamentoFrete.Open();
}

void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(Component* Sender) {
    (void)Sender;
    // B_ModPagFrete is already disabled for an empty list; the second test covers the case where
    // the button's state and the list differ.
    if (!B_ModPagFrete.Enabled() || Q_PagamentoFrete.IsEmpty())
        return;
    {
        DialogoGlobal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete> dialogo(
            F_Faturamento_Detalhe_RomaneioPagamentoFrete, this);
        dialogo->AlteraRegistro(Q_PagamentoFrete);
    }
    Q_PagamentoFrete.Close();
    Q_PagamentoFrete.Open();
}

void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(Component* Sender) {
    (void)Sender;
    if (!B_ExcluiPagFrete.Enabled() || Q_PagamentoFrete.IsEmpty())
        return;
    {
        DialogoGlobal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete> dialogo(
            F_Faturamento_Detalhe_RomaneioPagamentoFrete, this);
        dialogo->ExcluiPagamento(Q_PagamentoFrete);
    }
    // Once the last payment is gone, this reopening finds the list empty and AfterOpen disables
    // the change and delete buttons.
    Q_PagamentoFrete.Close();
    Q_PagamentoFrete.Open();
}
