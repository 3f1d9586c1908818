/*
 * Keeps the observation rows of one title, typed straight into the grid and cached until they are
 * applied. Reabre loads the rows, Aplica sends the pending changes and Confirma clears the cache.
 * Those last two are separate, so a caller can wait for its transaction to succeed before it gives
 * up the pending changes. Exclui is the exception, as it applies at once.
 */
#include "receivables/ObservacoesTitulo.h"

#include <string>
#include <tuple>
#include <utility>

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::ui;

namespace {

// A value made only of blanks counts as empty, just like a null.
bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

}  // namespace

// The function chave is called at each insert and not here, so a new row gets the key that is
// current at that moment. Whatever it captures must live as long as the tab.
TObservacoesTitulo::TObservacoesTitulo(Component* dono, PageControl& paginas,
                                       std::function<rtl::Variant()> chave)
    : TabObservacao(dono, "TabObservacao"),
      Panel_BotoesObservacao(dono, "Panel_BotoesObservacao"),
      B_ExcluiObservacao(dono, "B_ExcluiObservacao"),
      B_ModificaObservacao(dono, "B_ModificaObservacao"),
      B_AdicionaObservacao(dono, "B_AdicionaObservacao"),
      DBGrid_Observacao(dono, "DBGrid_Observacao"),
      chave_(std::move(chave)) {
    TabObservacao.SetPageControl(&paginas);
    TabObservacao.SetCaption("Observações");

    Q_Observacao.SQL().SetText(
        "SELECT /*PRG #4050*/ O.ID_TITULO_RECEBER_OBSERVACAO, O.SEQUENCIAL_TITULO_RECEBER,\n"
        "       O.OBSERVACAO1 DIA, O.OBSERVACAO2 N_NOTA, O.OBSERVACAO3 SERIE,\n"
        "       O.OBSERVACAO4 VALOR\n"
        "  FROM VELTA_FIN.TITULO_RECEBER_OBSERVACAO O\n"
        " WHERE O.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
        " ORDER BY O.ID_TITULO_RECEBER_OBSERVACAO");
    // The parameters carry the aliases of the select, not the table's column names: OBSERVACAO1 is
    // DIA, OBSERVACAO2 N_NOTA, OBSERVACAO3 SERIE and OBSERVACAO4 VALOR. Renaming an alias means
    // changing all three statements that use it.
    Upd_Observacao.InsertSQL().SetText(
        "INSERT /*PRG #4050*/ INTO VELTA_FIN.TITULO_RECEBER_OBSERVACAO\n"
        "  (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2,\n"
        "   OBSERVACAO3, OBSERVACAO4)\n"
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA,\n"
        "   :SERIE, :VALOR)");
    Upd_Observacao.ModifySQL().SetText(
        "UPDATE /*PRG #4050*/ VELTA_FIN.TITULO_RECEBER_OBSERVACAO\n"
        "   SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 = :DIA,\n"
        "       OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    Upd_Observacao.DeleteSQL().SetText(
        "DELETE /*PRG #4050*/ FROM VELTA_FIN.TITULO_RECEBER_OBSERVACAO\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    Q_Observacao.SetUpdateObject(&Upd_Observacao);
    Q_Observacao.SetCachedUpdates(true);
    DS_Observacao.SetDataSet(&Q_Observacao);
    Q_Observacao.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR").SetDisplayFormat("##,###,##0.00");
    };
    Q_Observacao.AfterInsert = [this](db::Dataset& d) {
        // The key is drawn from the sequence as soon as the row is started, so an abandoned row
        // leaves a gap in the numbers.
        d.FieldByName("ID_TITULO_RECEBER_OBSERVACAO")
            .SetAsFloat(ProximoValorSequencia("velta_fin.sq_titulo_receber_observacao"));
        d.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(chave_());
    };
    // A row needs its day and its value.
    Q_Observacao.AfterPost = [](db::Dataset& d) {
        // This runs after each Post, for edits as well as new rows: clearing the value of a stored
        // row and posting it deletes that row. The deletion is cached like other changes.
        if (Vazio(d.FieldByName("DIA")) || Vazio(d.FieldByName("VALOR")))
            d.Delete();
    };

    Panel_BotoesObservacao.SetParent(&TabObservacao);
    Panel_BotoesObservacao.SetAlign(Align::alRight);
    Panel_BotoesObservacao.SetWidth(96);
    Panel_BotoesObservacao.SetCaption("");
    int topo = 8;
    for (auto [botao, legenda] :
         {std::pair{&B_ExcluiObservacao, "Exclui"}, std::pair{&B_ModificaObservacao, "Modifica"},
          std::pair{&B_AdicionaObservacao, "Adiciona"}}) {
        botao->SetParent(&Panel_BotoesObservacao);
        botao->SetCaption(legenda);
        botao->SetBounds(8, topo, 80, 25);
        topo += 32;
    }
    DBGrid_Observacao.SetParent(&TabObservacao);
    DBGrid_Observacao.SetAlign(Align::alClient);
    // This grid is not set read-only, because it is where the rows are typed.
    DBGrid_Observacao.SetDataSource(&DS_Observacao);
    for (auto [campo, titulo, largura] :
         {std::tuple{"DIA", "Dia", 80}, std::tuple{"N_NOTA", "Nota Nº", 100},
          std::tuple{"SERIE", "Série", 60}, std::tuple{"VALOR", "Valor", 110}})
        DBGrid_Observacao.AddColumn(campo, titulo, largura);
    DBGrid_Observacao.OnTitleClick = [this](DBGridColumn& coluna) {
        OrdenaGridPorColuna(DBGrid_Observacao, coluna);
    };
    B_ModificaObservacao.OnClick = [this](Component*) { Modifica(); };
}

void TObservacoesTitulo::Reabre(const rtl::Variant& chave) {
    Q_Observacao.Close();
    Q_Observacao.ParamByName("SEQUENCIAL").SetValue(chave);
    Q_Observacao.Open();
}

// Sends the changes but keeps them in the cache, so Confirma has to follow once they are final.
void TObservacoesTitulo::Aplica() {
    if (!Q_Observacao.Active())
        return;
    // A row still being typed is not in the cache yet and would be left out without this Post.
    // AfterPost may delete it again, which is why UpdatesPending is asked only afterwards.
    if (Q_Observacao.State() == db::DatasetState::Edit ||
        Q_Observacao.State() == db::DatasetState::Insert)
        Q_Observacao.Post();
    if (Q_Observacao.UpdatesPending())
        Q_Observacao.ApplyUpdates();
}

// Touches the cache only and sends nothing, so it belongs after Aplica.
void TObservacoesTitulo::Confirma() {
    if (Q_Observacao.Active())
        Q_Observacao.CommitUpdates();
}

void TObservacoesTitulo::Modifica() {
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty())
        return;
    Q_Observacao.Edit();
    // CanFocus is asked first because SetFocus raises an error on a control that is hidden or
    // disabled.
    if (DBGrid_Observacao.CanFocus())
        DBGrid_Observacao.SetFocus();
}

// With limpaCache false the applied deletion stays in the cache until Confirma, which suits a
// caller whose transaction is still open.
void TObservacoesTitulo::Exclui(bool limpaCache) {
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty())
        return;
    Q_Observacao.Delete();
    // This applies the whole cache, so other changes still pending go to the database together
    // with the deletion.
    Q_Observacao.ApplyUpdates();
    if (limpaCache)
        Q_Observacao.CommitUpdates();
}

// Works on an empty list too, unlike Modifica. Append fires AfterInsert, which fills in both keys,
// and the row then stays in insert state until the grid or Aplica posts it.
void TObservacoesTitulo::Adiciona() {
    if (!Q_Observacao.Active())
        return;
    Q_Observacao.Append();
    if (DBGrid_Observacao.CanFocus())
        DBGrid_Observacao.SetFocus();
}
