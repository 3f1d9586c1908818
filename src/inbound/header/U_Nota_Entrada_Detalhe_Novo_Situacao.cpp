// The inbound-invoice header: the editable surface by situation, the key
// fields locked once the invoice has items or titles, the lock while the
// divergences are sent to analysis, and the tab changes.

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;

// Order matters here: whole panels are switched first, and the single controls set afterwards are
// exceptions to that. A panel switched further down would undo them.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    const std::string situacao = Situacao();
    if (status || situacao == "O") {
        b_conferir_nota.SetCaption("&Fechar Nota");
        FecharNota1.SetCaption("Fechar Nota");
    } else {
        b_conferir_nota.SetCaption("&Reabrir Nota");
        FecharNota1.SetCaption("Reabrir Nota");
    }
    for (WinControl* c : std::initializer_list<WinControl*>{
             &Panel1, &grd_ItensEntrada, &Panel8, &pnDistribuicaoFinanceiraTopo, &grd_Titulo_Pagar,
             &Panel35, &Panel3, &GroupBox1})
        HabilitaControles(*c, status);
    // Freight and substitution tax follow the items; never typed.
    DBEdit6.SetEnabled(false);
    DBEdit26.SetEnabled(false);
    // With this flag at 1 the instalments cannot be changed even on an editable invoice; the
    // read-only branch below respects the same flag.
    if (status && v_credito_icms_ativo_permanente == 1) {
        for (Button* b : {&b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento})
            b->SetEnabled(false);
    }
    HabilitaControles(TabSheetConferencia, status);
    HabilitaControles(TabSheetEquipamento, status);
    HabilitaControles(TabInvoice, status);
    // While the divergences are with the analysts the tab stays as the
    // analysis lock left it.
    if (!Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull() && situacao != "F" &&
        situacao != "O") {
        // This tab follows the category rather than status: its controls open only when the
        // category allows manual typing, and a missing setting counts as not allowed.
        const rtl::Variant manual =
            RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "PERMITIR_DIGITACAO_MANUAL",
                              "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                              Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        const bool permite = !manual.IsNull() && manual.AsString() == "1";
        tsDocumentosRelacionados.SetEnabled(permite);
        HabilitaControles(tsDocumentosRelacionados, permite);
    }
    pnTopoEsquerdo.SetEnabled(status);
    cbCampoPesq.SetEnabled(status);
    // On a read-only invoice the modify buttons are turned back on after their panels were
    // switched off; the instalment one still yields to the flag above.
    if (!status) {
        b_modifica_item.SetEnabled(true);
        b_modifica_vencimento.SetEnabled(v_credito_icms_ativo_permanente != 1);
    }
    b_baixar.SetEnabled(situacao == "V");
    b_reabrir.SetEnabled(false);
    BaixarDivergncias1.SetEnabled(situacao == "V");
    ReabrirDivergncias1.SetEnabled(false);
    btnProtocolo.SetEnabled(situacao == "F");
    Protocolo1.SetEnabled(situacao == "F");
    // The expense contract is chosen while the invoice is open.
    const bool aberta = ContratoAberto();
    for (Control* c : std::initializer_list<Control*>{&edtContrato, &btnContrato, &edtParcela,
                                                      &btnParcela, &edtDataVencimento})
        c->SetEnabled(aberta);
    // An imported invoice keeps the items of its document.
    const rtl::Variant importada = Nota().FieldByName("IMPORTADA").Value();
    // A blank flag counts as not imported, and so does an invoice still being inserted, whatever
    // its flag says.
    if (importada.IsNull() || importada.AsFloat() != 1 ||
        Nota().State() == db::DatasetState::Insert) {
        if (situacao == "A" || situacao == "D")
            b_add_ordem.SetEnabled(true);
    } else {
        b_add_item.SetEnabled(false);
        // Only the first letter is compared. An empty situation becomes a blank, which is none of
        // the four letters, so DBEdit27 opens: it does for "A" or "", and is left as it was for
        // "F".
        const char primeira = situacao.empty() ? ' ' : situacao[0];
        if (primeira != 'C' && primeira != 'F' && primeira != 'O' && primeira != 'R') {
            DBEdit27.SetEnabled(true);
            DBEdit27.SetReadOnly(false);
        }
    }
}

// Both datasets have to be open before they can be asked whether they are empty, so closed ones
// are opened first. A single item or a single title is enough to lock the fields; once both are
// gone, they unlock.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
    if (!Q_Item_Entrada.Active())
        AbreItens();
    if (!Q_Titulo_Pagar.Active())
        ReabreComNota(Q_Titulo_Pagar, "SEQUENCIAL_NOTA_ENTRADA");
    const bool trava = !Q_Item_Entrada.IsEmpty() || !Q_Titulo_Pagar.IsEmpty();
    for (DBEdit* e : {&DBEdit4, &DBEdit25, &DBEdit30, &DBEdit1, &DBEdtCNPJPessoa, &DBEdit31,
                      &DBEdit2, &DBEdit3})
        e->SetEnabled(!trava);
    for (DBDateEdit* d : {&DBDateEdit1, &dbDataEmissao}) {
        d->SetEnabled(!trava);
        d->SetReadOnly(trava);
    }
    // With nothing to lock it, DBEdit4 still follows DBEdit28 instead of being opened outright.
    if (!trava)
        DBEdit4.SetEnabled(DBEdit28.Enabled());
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaTelaAnalise(bool flag) {
    pnTopoEsquerdo.SetEnabled(flag);
    B_Grava.SetEnabled(flag);
    if (!flag) {
        b_conferir_nota.SetEnabled(false);
        btnProtocolo.SetEnabled(false);
    } else {
        // Lifting the lock does not simply enable the button: in situations "C" and "R" it stays
        // off.
        const std::string situacao = Situacao();
        b_conferir_nota.SetEnabled(situacao != "C" && situacao != "R");
    }
    // The conference and items tabs are passed over and keep their state, as is the
    // purchase-divergence tab in the inner loop, so those remain reachable under the lock.
    for (int i = 0; i < PageControl1.PageCount(); ++i) {
        TabSheet* aba = PageControl1.Pages(i);
        if (aba != &TabSheetConferencia && aba != &TabSheetItens)
            aba->SetEnabled(flag);
    }
    for (int i = 0; i < pgcConferencia.PageCount(); ++i) {
        TabSheet* aba = pgcConferencia.Pages(i);
        if (aba != &tbsDivergenciaCompra)
            aba->SetEnabled(flag);
    }
    for (GroupBox* g : {&GrTitulo, &gbCartaFrete})
        g->SetEnabled(flag);
    // One way only: lifting the lock does not turn these back on, since ativaDesativaTela sets
    // them by situation.
    if (!flag) {
        for (Button* b : {&b_baixar, &b_reabrir})
            b->SetEnabled(false);
    }
    b_EnviarAnalise.SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(Component* Sender) {
    (void)Sender;
    db::Dataset& nota = Nota();
    Q_VerificaNotasReferenciadas.Close();
    Q_VerificaNotasReferenciadas.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_VerificaNotasReferenciadas.Open();
    if (PageControl1.ActivePage() == &TabSheetItens) {
        AbreItens();
        // Items are generated only for an invoice that has none, so returning to the tab does not
        // generate them twice.
        if (Q_Item_Entrada.IsEmpty() && GERAR_ITEM_ENTRADA == 1) {
            if (Situacao() != "F") {
                // The block below works in the database and receives just the invoice's number, so
                // the screen's changes are saved first and editing resumes afterwards. In
                // situation "F" the invoice is not saved.
                if (!Editando())
                    MainTable->Edit();
                Grava();
                MainTable->Edit();
            }
            ExecutaBlocoNota(
                "BEGIN VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(:SEQUENCIAL_NOTA_ENTRADA); "
                "END;");
            // Opened again so that the items just generated show, and so that
            // habilitaDesabilitaCampos below counts them when it decides on the lock.
            AbreItens();
        }
        // A fresh quick search.
        cbCampoPesq.SetItemIndex(-1);
        edtPesq.SetText("");
        if (TabSheetItens.Enabled() && edtPesq.CanFocus())
            edtPesq.SetFocus();
    }
    if (PageControl1.ActivePage() == &TabSheetCusto)
        AbreTitulos();
    if (PageControl1.ActivePage() == &TabSheetEquipamento)
        AbreHistoricoEquipamento();
    if (PageControl1.ActivePage() == &TabSheetImpostos)
        atualizaTributacao(&PageControl1);
    // Comes after the tab's own loading, which may have created items or titles. The general
    // switch by situation follows and can override what was set here.
    habilitaDesabilitaCampos();
    ativaDesativaTela(SituacaoEditavel());
    EntraAbaVinculos();
    // The distribution's remainder decides the instalment buttons last.
    if (PageControl1.ActivePage() == &TabSheetCusto)
        AbreDistribuicaoCusto();
    if (PageControl1.ActivePage() == &TabSheetConferencia) {
        ReabreComNota(Q_Compra, "SEQUENCIAL_NOTA_ENTRADA");
        pgcConferenciaChange();
    }
    verificaWorkflow();
}
