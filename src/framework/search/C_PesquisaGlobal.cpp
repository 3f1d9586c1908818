/*
 * Runs a search dialog over a query whose SQL the caller has already set. Showing the form opens
 * the query, the search button opens it again with the typed word, and on OK the row's columns are
 * copied out before the query closes. The free function at the end reorders a grid's query by a
 * clicked title and puts the old SQL back when that fails.
 */
#include "framework/search/C_PesquisaGlobal.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::Variant;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(Component* AOwner)
    : TPesquisaGlobalBase(AOwner, "F_PesquisaGlobal") {
    Word_Search.SetText("%");
    B_Pesquisa.SetParent(&Panel1);
    B_Pesquisa.SetBounds(316, 6, 75, 25);
    B_Pesquisa.SetCaption("&Pesquisar");
    B_Pesquisa.OnClick = Bind(this, &TF_PesquisaGlobal::B_PesquisaClick);
    Label1.SetParent(&Panel1);
    Label1.SetBounds(8, 36, 90, 13);
    Label1.SetCaption("Modo de Pesquisa:");
    int esquerda = 104;
    for (auto [radio, legenda] :
         {std::pair{&RadioButton1, "Conteúdo"}, std::pair{&RadioButton2, "Iniciado por"},
          std::pair{&RadioButton3, "Finalizado por"}}) {
        radio->SetParent(&Panel1);
        radio->SetBounds(esquerda, 34, 90, 17);
        radio->SetCaption(legenda);
        esquerda += 96;
    }
    RadioButton1.SetChecked(true);

    Pesquisar1.SetCaption("&Pesquisar");
    Pesquisar2.SetCaption("&Localizar");
    Pesquisar2.SetShortCut(ShortCut(VK_RETURN, 0));
    Pesquisar2.OnClick = [this](Component*) { PesquisaEFocaGrade(); };
    PopupMenu2.Add(&Pesquisar2);

    DBGrid1.OnTitleClick = [this](DBGridColumn& Column) {
        OrdenaPesquisaPorColuna(DBGrid1, Column);
    };
    OnShow = Bind(this, &TF_PesquisaGlobal::FormShow);
}

void TF_PesquisaGlobal::PreenchePalavra() {
    // A select without :WordSearch is allowed: nothing is filled in, and the search button just
    // opens the query again.
    velta::db::Param* parametro = Query.Params().FindParam("WordSearch");
    if (parametro == nullptr)
        return;
    // Only the word is trimmed and upper-cased here; the column's side of the LIKE belongs to the
    // caller's select. For " silva " the three modes give "%SILVA%", "SILVA%" and "%SILVA".
    const std::string palavra = velta::rtl::AnsiUpperCase(velta::rtl::Trim(Word_Search.Text()));
    if (RadioButton2.Checked())
        parametro->SetAsString(palavra + "%");
    else if (RadioButton3.Checked())
        parametro->SetAsString("%" + palavra);
    else
        parametro->SetAsString("%" + palavra + "%");
}

void TF_PesquisaGlobal::FormShow(Component* Sender) {
    (void)Sender;
    Pesquisar1.SetEnabled(WordSearch);
    Word_Search.SetText("");
    Panel1.SetVisible(WordSearch);
    // The field was emptied just above, so the first opening uses "%%" in the "Conteúdo" mode,
    // which matches any text. Without WordSearch the parameter keeps the value it already had.
    if (WordSearch) {
        SetActiveControl(&Word_Search);
        PreenchePalavra();
    }
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(Component* Sender) {
    (void)Sender;
    PreenchePalavra();
    Query.Close();
    Query.Open();
}

Variant TF_PesquisaGlobal::Open() {
    // Closes the query on OK, on cancel and on an exception. The return value is built before this
    // destructor runs, so ValorDaColuna still reads from the open query.
    struct FechaConsulta {
        velta::db::Query& consulta;
        ~FechaConsulta() { consulta.Close(); }
    } fecha{Query};
    if (ShowModal() != mrOk)
        return Variant::Null();
    // Reached only on OK: after a cancel, Results still holds the row of an earlier choice. Sizing
    // it again drops columns left from a wider select.
    Results.assign(static_cast<std::size_t>(Query.FieldCount()), Variant::Null());
    for (int i = 0; i < Query.FieldCount(); ++i)
        Results[static_cast<std::size_t>(i)] = ValorDaColuna(i + 1);
    return ValorDaColuna(ResultField);
}

Variant TF_PesquisaGlobal::GetResults(int coluna) const {
    // With three results, 1 to 3 read indexes 0 to 2, while 0 and 4 give Null.
    if (coluna < 1 || coluna > static_cast<int>(Results.size()))
        return Variant::Null();
    return Results[static_cast<std::size_t>(coluna - 1)];
}

void OrdenaPesquisaPorColuna(DBGrid& Grid, DBGridColumn& Column) {
    auto* consulta = dynamic_cast<velta::db::Query*>(Grid.DataSet());
    if (consulta == nullptr)
        return;
    ScopedCursor ampulheta;
    // Values and text are both taken before the SQL changes, because each SetText below is
    // followed by assigning the parameter values again, for the ordered text as well as for the
    // restored one.
    const velta::db::Params parametros = consulta->Params();
    const std::string texto = consulta->SQL().Text();
    try {
        consulta->Close();
        consulta->SQL().SetText(TextoOrdenadoPorColuna(texto, Column.FieldName));
        consulta->Params().AssignValues(parametros);
        consulta->Open();
    } catch (const std::exception&) {
        MessageBox("Erro no filtro!", "Erro", MB_OK | MB_ICONERROR);
        // If opening the restored SQL fails too, that exception leaves the function and Abort is
        // not reached.
        consulta->Close();
        consulta->SQL().SetText(texto);
        consulta->Params().AssignValues(parametros);
        consulta->Open();
        velta::rtl::Abort();
    }
}

VELTA_REGISTER_FORM(TF_PesquisaGlobal)
