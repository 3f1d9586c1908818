/*
 * Edits one note about an asset in the invoice header's equipment history. FormShow ties the
 * fields to the header's DS_HistoricoEquip, so cabecalho has to be set before the dialog is shown.
 * The asset code is typed or comes from the search, and both ways end in DBEdit4Exit, which looks
 * it up among the assets charged on this invoice and writes code, id and description into the
 * MainTable row. A code without a match stops there with a message, before any of the three
 * columns is written by that handler.
 */
#include "inbound/financial/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo*
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo") {
    // The first instance takes the global pointer and a later one leaves it alone; the destructor
    // clears it only when it points to the form being destroyed.
    if (F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = this;
    SetCaption("Detalhes Histórico do Equipamento");
    SetBounds(0, 0, 560, 300);
    Label1.SetParent(this);
    Label1.SetBounds(8, 44, 60, 13);
    Label1.SetCaption("Bem");
    DBEdit4.SetParent(this);
    DBEdit4.SetBounds(8, 60, 100, 21);
    DBEdit4.SetDataField("CODIGO_BEM");
    b_equipamento.SetParent(this);
    b_equipamento.SetBounds(112, 60, 23, 21);
    b_equipamento.SetCaption("...");
    DBText5.SetParent(this);
    DBText5.SetBounds(142, 64, 400, 13);
    DBText5.SetDataField("DESCRICAO");
    Label2.SetParent(this);
    Label2.SetBounds(8, 88, 100, 13);
    Label2.SetCaption("Observações");
    DBMemo1.SetParent(this);
    DBMemo1.SetBounds(8, 104, 534, 150);
    DBMemo1.SetDataField("OBSERVACOES");
    DBMemo1.SetMaxLength(512);
    // Tab types a tab character in the notes instead of moving to the next control.
    DBMemo1.SetWantTabs(true);
    b_equipamento.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick);
    DBEdit4.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit);
    DBEdit4.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { DBEdit4KeyDown(s, k, sh); };
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormShow);
}

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::
    ~TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo() {
    if (F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo == this)
        F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormShow(Component* Sender) {
    if (cabecalho != nullptr) {
        db::DataSource* fonte = &cabecalho->DS_HistoricoEquip;
        DBEdit4.SetDataSource(fonte);
        DBText5.SetDataSource(fonte);
        DBMemo1.SetDataSource(fonte);
    }
    // Set before the base FormShow runs, so that the first field is already named by then.
    FirstTabField = &DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4KeyDown(Component*, Word& Key,
                                                                        ShiftState) {
    // Key 114 is F3. A disabled search button blocks the key as well.
    if (Key == 114 && b_equipamento.Enabled())
        b_equipamentoClick(&b_equipamento);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick(Component*) {
    if (DBEdit4.CanFocus())
        DBEdit4.SetFocus();
    if (F_PesquisaGlobal == nullptr || cabecalho == nullptr || MainTable == nullptr)
        return;
    db::Query& q = F_PesquisaGlobal->Query;
    q.Close();
    // The IN subquery lists an asset once even when several items of the invoice were charged to
    // it; a plain join would repeat it for each of them.
    q.SQL().SetText(
        "SELECT /*PRG #1754*/ B.CODIGO_BEM \"Código\", B.DESCRICAO \"Descrição\","
        " B.ID_BEM \"Código Identificador\" FROM VELTA_FIS.BEM B"
        " WHERE B.ID_BEM IN (SELECT O.ID_BEM FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
        "                     WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
        "   AND B.DESCRICAO LIKE :WordSearch ORDER BY B.DESCRICAO");
    q.ParamByName("NOTA").SetValue(
        cabecalho->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Field 1 is CODIGO_BEM, the value DBEdit4Exit searches by, not the identifier in the third
    // column.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNull())
        return;
    MainTable->FieldByName("CODIGO_BEM").SetValue(escolha);
    // Setting the code does not bring id and description along, so the exit handler is called to
    // check the choice and fill them.
    DBEdit4Exit(&DBEdit4);
}

// Checks the code against the same set of assets as the search. It reads the edit's text, not the
// column, so a value set by the search must already show in the edit.
void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit(Component*) {
    if (cabecalho == nullptr || MainTable == nullptr || !MainTable->Active())
        return;
    const auto bem = LinhaNota(
        "SELECT /*PRG #1754*/ B.CODIGO_BEM, B.ID_BEM, B.DESCRICAO FROM VELTA_FIS.BEM B"
        " WHERE B.CODIGO_BEM = :CODIGO AND B.ID_BEM IN (SELECT O.ID_BEM FROM"
        " VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA)",
        {{"CODIGO", rtl::Variant(DBEdit4.Text())},
         {"NOTA", cabecalho->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    // Abort leaves by exception, so the lines below, which read bem, run only when a row was
    // found.
    if (!bem) {
        MessageBox("Bem Inválido! Não existe lançamento para o mesmo nesta nota !",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        rtl::Abort();
    }
    // An insert or edit under way is kept; only a browsing row is switched to edit before the
    // writes.
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    // The values are read by position, in the order of the select list: 0 code, 1 id, 2
    // description.
    MainTable->FieldByName("CODIGO_BEM").SetValue(bem->values.at(0));
    MainTable->FieldByName("ID_BEM").SetValue(bem->values.at(1));
    MainTable->FieldByName("DESCRICAO").SetValue(bem->values.at(2));
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo)
