// The inbound-invoice header: the tab "Histórico do Bem", notes on the
// assets the invoice's items were charged to.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

// Sets up the query, its write statements, the buttons and the grid once. The rows themselves are
// loaded by AbreHistoricoEquipamento.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraHistoricoEquipamento() {
    Q_HistoricoEquip.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM,",
        "       H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES, B.CODIGO_BEM, B.DESCRICAO,",
        "       RPAD(NVL(H.OBSERVACOES, ' '), 50) OBSERVACAO",
        "  FROM VELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO H",
        "  LEFT JOIN VELTA_FIS.BEM B ON B.ID_BEM = H.ID_BEM",
        " WHERE H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO",
    }));
    // Changes stay in the dataset until they are applied. The query joins two tables, so the
    // update object carries explicit statements that write to HISTORICO_NOTA_EQUIPAMENTO alone.
    Q_HistoricoEquip.SetCachedUpdates(true);
    Upd_HistoricoEquip.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM,"
        " SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM,"
        " :SEQUENCIAL_NOTA_ENTRADA, :OBSERVACOES)");
    // The OLD_ parameter carries the key as it was read, so the statement finds its row by the
    // stored value. The invoice key is not among the updated columns: a note stays with its
    // invoice.
    Upd_HistoricoEquip.ModifySQL().SetText(
        "UPDATE VELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO SET ID_BEM = :ID_BEM, OBSERVACOES = "
        ":OBSERVACOES"
        " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO");
    Upd_HistoricoEquip.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO"
        " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO");
    Q_HistoricoEquip.SetUpdateObject(&Upd_HistoricoEquip);
    // A new row receives its invoice and its key at once, before the user types anything. A
    // cancelled insert therefore still uses up a sequence number, and gaps in the key are normal.
    Q_HistoricoEquip.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        d.FieldByName("ID_HISTORICO_NOTA_EQUIPAMENTO")
            .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO"));
    };
    Q_HistoricoEquip.BeforePost = [this](db::Dataset& d) { Q_HistoricoEquipBeforePost(d); };
    PanelHistorico.SetParent(&TabSheetEquipamento);
    PanelHistorico.SetAlign(Align::alTop);
    PanelHistorico.SetHeight(33);
    struct Botao {
        Button* botao;
        const char* legenda;
        int esquerda;
        void (TF_Nota_Entrada_Detalhe_Novo::*acao)(Component*);
    };
    // The left edges step by 128, the width of 124 plus a gap of 4: 4, 132, 260. A button of
    // height 25 placed at 4 ends at 29, which leaves 4 free in the panel of 33.
    for (const Botao& b : {Botao{&b_AdicionaHistorico, "Adiciona registro ", 4,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick},
                           Botao{&b_ModificaHist, "Modifica registro ", 132,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick},
                           Botao{&b_ExcluiHistorico, "Exclui registro ", 260,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick}}) {
        b.botao->SetParent(&PanelHistorico);
        b.botao->SetBounds(b.esquerda, 4, 124, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->OnClick = Bind(this, b.acao);
    }
    view_HistoricoEquip.SetParent(&TabSheetEquipamento);
    view_HistoricoEquip.SetAlign(Align::alClient);
    view_HistoricoEquip.SetDataSource(&DS_HistoricoEquip);
    // The grid only displays; changes go through the dialog, which the buttons and the double
    // click open.
    view_HistoricoEquip.SetReadOnly(true);
    view_HistoricoEquip.AddColumn("CODIGO_BEM", "Bem", 80);
    view_HistoricoEquip.AddColumn("DESCRICAO", "Descrição", 260);
    view_HistoricoEquip.AddColumn("OBSERVACAO", "Observação", 360);
    // The double click follows the button's state, so a locked screen cannot be edited by way of
    // the grid.
    view_HistoricoEquip.OnDblClick = [this](Component*) {
        if (b_ModificaHist.Enabled())
            b_ModificaHistClick(&b_ModificaHist);
    };
}

void TF_Nota_Entrada_Detalhe_Novo::AbreHistoricoEquipamento() {
    ReabreComNota(Q_HistoricoEquip, "SEQUENCIAL_NOTA_ENTRADA");
}

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo&
TF_Nota_Entrada_Detalhe_Novo::DialogoHistorico() {
    // Created at the first use and kept for later ones. The link back to this header is set here
    // once, so the dialog should be reached through this method and not created elsewhere.
    if (F_HistoricoEquipamento == nullptr) {
        F_HistoricoEquipamento = Create<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(this);
        F_HistoricoEquipamento->cabecalho = this;
    }
    return *F_HistoricoEquipamento;
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick(Component*) {
    if (!b_AdicionaHistorico.Enabled())
        return;
    // The header is forced into edit mode so that Grava has a record to save, which puts the
    // invoice in the database before a note refers to it. The second Edit lets the user carry on
    // with the header.
    if (!Editando())
        Nota().Edit();
    Grava();
    Nota().Edit();
    // The insert needs an open query, and the tab may not have loaded it yet.
    if (!Q_HistoricoEquip.Active())
        AbreHistoricoEquipamento();
    DialogoHistorico().NovoRegistro(Q_HistoricoEquip);
}

void TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick(Component*) {
    if (!b_ModificaHist.Enabled() || !Q_HistoricoEquip.Active() || Q_HistoricoEquip.IsEmpty())
        return;
    DialogoHistorico().AlteraRegistro(Q_HistoricoEquip);
    // CODIGO_BEM and DESCRICAO come from the join, so after a change of asset the grid shows the
    // right code and name only once the query is read again.
    AbreHistoricoEquipamento();
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick(Component*) {
    // Besides the button's state, a current row is required; with a closed or empty query there is
    // nothing to delete.
    if (!b_ExcluiHistorico.Enabled() || !Q_HistoricoEquip.Active() || Q_HistoricoEquip.IsEmpty())
        return;
    DialogoHistorico().ExcluiRegistro(Q_HistoricoEquip);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipBeforePost(db::Dataset& d) {
    // The asset must appear in the cost objects of this invoice's items. The Abort below stops the
    // post, so a note on a foreign asset never enters the dataset.
    if (!LinhaNota("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_BEM = :BEM",
                   {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                    {"BEM", d.FieldByName("ID_BEM").Value()}})) {
        MessageBox("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        // The dialog may not exist yet or its field may be unable to take the focus, hence both
        // tests before the focus moves to the asset.
        if (F_HistoricoEquipamento != nullptr && F_HistoricoEquipamento->DBEdit4.CanFocus())
            F_HistoricoEquipamento->DBEdit4.SetFocus();
        rtl::Abort();
    }
    // OBSERVACAO is a column computed by the select, so it is filled by hand here to show the new
    // text before the next reload. A note of 60 characters shows its first 40; the full text stays
    // in OBSERVACOES.
    d.FieldByName("OBSERVACAO")
        .SetAsString(rtl::Copy(d.FieldByName("OBSERVACOES").AsString(), 1, 40));
}
