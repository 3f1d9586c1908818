/*
 * Builds the window the search dialogs share and runs their searches by rewriting the SQL text of
 * the query. AbreSqlEntreMarcadores comes before PesquisaPorColuna and OrdenaPorColuna, as it lays
 * down the marker lines these look for. A search or a new order copies the query's lines, edits
 * the copy with the helpers of C_PesquisaGlobalCondicao.h and assigns it back before opening
 * again, so the SQL text itself carries the current condition and order. Derived forms supply
 * Pesquisa, which the grid menu and the Enter key end up calling.
 */
#include "framework/search/C_PesquisaGlobalBase.h"

#include "framework/forms/C_Global_Form.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"

using namespace velta::ui;
using velta::rtl::Variant;

// The size is read from the bar at this moment, so the bar's button size must be set before its
// buttons are added.
void BotaoDaBarra(ToolBar& barra, Button& botao, const char* legenda, ModalResult resultado) {
    botao.SetParent(&barra);
    botao.SetBounds(0, 0, barra.ButtonWidth(), barra.ButtonHeight());
    botao.SetCaption(legenda);
    botao.SetModalResult(resultado);
}

// The operator texts are more than labels: PesquisaPorColuna hands the selected one to
// PredicadoPesquisa, which matches it literally and raises an error for a text it does not know.
void MontaPainelColunas(Panel& Panel1, ComboBox& ComboBox1, ComboBox& ComboBox2,
                        std::initializer_list<const char*> operadores, RadioButton& RadioMaiuscula,
                        RadioButton& RadioMinuscula, RadioButton& RadioIdentico) {
    ComboBox1.SetParent(&Panel1);
    ComboBox1.SetBounds(8, 32, 150, 21);
    ComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    ComboBox2.SetParent(&Panel1);
    ComboBox2.SetBounds(164, 32, 90, 21);
    ComboBox2.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* operador : operadores)
        ComboBox2.Items().Add(operador);
    // Buttons 80 wide at steps of 84 land at 260, 344 and 428, just right of ComboBox2, which ends
    // at 164 + 90 = 254.
    int esquerda = 260;
    for (auto [radio, legenda] :
         {std::pair{&RadioMaiuscula, "&Maiúsculas"}, std::pair{&RadioMinuscula, "Mi&núsculas"},
          std::pair{&RadioIdentico, "&Idêntico"}}) {
        radio->SetParent(&Panel1);
        radio->SetBounds(esquerda, 34, 80, 17);
        radio->SetCaption(legenda);
        esquerda += 84;
    }
    RadioMaiuscula.SetChecked(true);
}

// With 6 entries, index 2 selects entry 2, while 9 or -3 falls back to entry 0. An empty list gets
// -1, no selection, because it has no first entry to fall back to.
void SelecionaEntrada(ComboBox& lista, int indice) {
    const int entradas = lista.Items().Count();
    lista.SetItemIndex(indice >= 0 && indice < entradas ? indice : entradas > 0 ? 0 : -1);
}

void ListaCampos(const velta::db::Query& query, ComboBox& colunas) {
    // Without the clearing, filling the list a second time would repeat the names.
    colunas.Items().Clear();
    for (const velta::db::Field* campo : query.FieldList())
        colunas.Items().Add(campo->FieldName());
}

void MontaDialogoPesquisa(Form& form, Panel& Panel_ToolBar, Panel& Panel_TopToolBar, ToolBar& barra,
                          Bevel& Bevel_Panel, Button& B_OK, Button& B_Cancela, Button& B_Tabela,
                          Panel& Panel1, Edit& Word_Search, PopupMenu& PopupMenu2) {
    form.SetCaption("Pesquisa ");
    form.SetPosition(Position::poScreenCenter);
    form.SetBounds(0, 0, 640, 400);
    // The bar is built before the buttons because BotaoDaBarra takes their parent and size from
    // it.
    MontaBarraFerramentas(form, Panel_ToolBar, Panel_TopToolBar, barra, Bevel_Panel);
    BotaoDaBarra(barra, B_OK, "&OK", mrOk);
    BotaoDaBarra(barra, B_Cancela, "&Cancela", mrCancel);
    B_Cancela.SetCancel(true);
    BotaoDaBarra(barra, B_Tabela, "&Tabela", mrNone);
    B_Tabela.SetVisible(false);

    Panel1.SetParent(&form);
    Panel1.SetAlign(Align::alTop);
    // Leaves room for two rows: the search field from 8 to 29 and the lists of MontaPainelColunas
    // from 32 to 53.
    Panel1.SetHeight(57);
    Panel1.SetBevelOuter(BevelCut::bvNone);
    Word_Search.SetParent(&Panel1);
    Word_Search.SetBounds(8, 8, 300, 21);
    Word_Search.SetPopupMenu(&PopupMenu2);
}

// The menu items keep references to B_OK and B_Cancela, so both buttons must live as long as the
// items can be clicked. The search is passed as a function, which lets the menu serve forms with
// different searches.
void MontaMenuGrade(PopupMenu& PopupMenu1, MenuItem& Pesquisar1, MenuItem& N1, MenuItem& OK1,
                    MenuItem& Cancela1, Button& B_OK, Button& B_Cancela,
                    std::function<void()> pesquisa) {
    Pesquisar1.SetShortCut(ShortCut(VK_F3, 0));
    Pesquisar1.OnClick = [pesquisa = std::move(pesquisa)](Component*) { pesquisa(); };
    N1.SetCaption("-");
    OK1.SetCaption("OK");
    OK1.SetShortCut(ShortCut(VK_RETURN, 0));
    OK1.OnClick = [&B_OK](Component*) { B_OK.Click(); };
    Cancela1.SetCaption("Cancela");
    Cancela1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    Cancela1.OnClick = [&B_Cancela](Component*) { B_Cancela.Click(); };
    for (MenuItem* item : {&Pesquisar1, &N1, &OK1, &Cancela1})
        PopupMenu1.Add(item);
}

TPesquisaGlobalBase::TPesquisaGlobalBase(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    MontaDialogoPesquisa(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, B_OK,
                         B_Cancela, B_Tabela, Panel1, Word_Search, PopupMenu2);
    Query.SetDatabaseName("Data_Base");
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DataSource1);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetPopupMenu(&PopupMenu1);
    DBGrid1.OnDblClick = Bind(this, &TPesquisaGlobalBase::DBGrid1DblClick);
    // Pesquisa is pure virtual here. The lambda puts the call off until the item is clicked, when
    // the derived form is complete and its own search runs.
    MontaMenuGrade(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, B_OK, B_Cancela,
                   [this] { Pesquisa(); });
}

void TPesquisaGlobalBase::DBGrid1DblClick(Component* Sender) {
    (void)Sender;
    // Going through the button gives the double click the same effect as the button and the menu's
    // OK item.
    B_OK.Click();
}

void TPesquisaGlobalBase::Word_SearchKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_RETURN) {
        // A zeroed key counts as handled, so the same Enter does not go on to trigger something
        // else in the dialog.
        Key = 0;
        PesquisaEFocaGrade();
    }
}

void TPesquisaGlobalBase::PesquisaEFocaGrade() {
    Pesquisa();
    // The search runs in any case, but the focus moves only when the form is showing and the grid
    // can take it.
    if (Visible() && DBGrid1.CanFocus())
        SetActiveControl(&DBGrid1);
}

// The caller's select becomes a subquery, so later conditions and orders apply to its result
// columns and leave its own WHERE untouched. A blank orderField adds no ORDER BY line, and the
// text then ends with the marker.
void TPesquisaGlobalBase::AbreSqlEntreMarcadores(const std::string& sql,
                                                 const std::string& orderField,
                                                 const velta::db::Params& parametros) {
    Query.Close();
    velta::rtl::TStringList linhas;
    MontaSqlPesquisa(linhas, "SELECT * FROM (", sql, ")");
    if (!velta::rtl::Trim(orderField).empty())
        linhas.Add("ORDER BY " + ColunaEntreAspas(velta::rtl::Trim(orderField)));
    Query.SQL().Assign(linhas);
    // The values are bound after the SQL is assigned, since the parameters are looked up by the
    // names in that text, and before Open, which needs them.
    for (const velta::db::Param& parametro : parametros) {
        velta::db::Param& daConsulta = Query.ParamByName(parametro.name);
        daConsulta.dataType = parametro.dataType;
        daConsulta.SetValue(parametro.value);
    }
    Query.Open();
}

void TPesquisaGlobalBase::PesquisaPorColuna(const ComboBox& colunas, const ComboBox& operadores,
                                            TCaixaPesquisa caixa) {
    ScopedCursor ampulheta;
    velta::rtl::TStringList linhas = Query.SQL().Lines();
    // This must run while the query is still open, because the column's kind is read from its
    // fields. An invalid operator raises here, before AbreComPalavra closes the query, so the rows
    // on show stay.
    const TPredicado predicado = CondicaoDaPesquisa(linhas, Query, colunas.Text(),
                                                    operadores.Text(), Word_Search.Text(), caixa);
    AbreComPalavra(Query, linhas, predicado.valor);
}

TPredicado TPesquisaGlobalBase::PredicadoDaColuna(const std::string& coluna,
                                                  const std::string& operador,
                                                  const std::string& palavra,
                                                  TCaixaPesquisa caixa) const {
    return PredicadoDaConsulta(Query, coluna, operador, palavra, caixa);
}

TPredicado PredicadoDaConsulta(const velta::db::Query& query, const std::string& coluna,
                               const std::string& operador, const std::string& palavra,
                               TCaixaPesquisa caixa) {
    const velta::db::Field* campo = query.Active() ? query.FindField(coluna) : nullptr;
    // Upper and Lower yield text, so only an identical-case search uses the column's own kind.
    // Typing 12 for an Integer column binds the number 12 with Identico and the text "12" with
    // Maiuscula. A closed query or an unknown column also means text.
    const bool tipoDaColuna = caixa == TCaixaPesquisa::Identico && campo != nullptr;
    return PredicadoPesquisa(operador, palavra,
                             tipoDaColuna ? campo->DataType() : velta::db::FieldType::String);
}

TPredicado CondicaoDaPesquisa(velta::rtl::TStringList& linhas, const velta::db::Query& query,
                              const std::string& coluna, const std::string& operador,
                              const std::string& digitada, TCaixaPesquisa caixa) {
    // The comparison is worked out before the lines are edited, so an operator error leaves
    // `linhas` as it was.
    const TPredicado predicado =
        PredicadoDaConsulta(query, coluna, operador, PalavraPesquisa(digitada, caixa), caixa);
    TrocaCondicaoPesquisa(linhas, ExpressaoColuna(coluna, caixa) + " " + predicado.comparacao);
    return predicado;
}

void AbreComPalavra(velta::db::Query& query, const velta::rtl::TStringList& linhas,
                    const Variant& valor) {
    query.Close();
    query.SQL().Assign(linhas);
    velta::db::Param& palavra = query.ParamByName(ParametroPalavra);
    // The kind is left open because the value may be text in one search and a number or a date in
    // the next.
    palavra.dataType = velta::db::FieldType::Unknown;
    palavra.SetValue(valor);
    query.Open();
}

// The search condition sits above the ORDER BY marker and so survives the new order. No parameter
// is set here: the reopened query relies on the values it already holds.
void TPesquisaGlobalBase::OrdenaPorColuna(DBGridColumn& Column) {
    velta::rtl::TStringList linhas = Query.SQL().Lines();
    TrocaOrdemPesquisa(linhas, Column.FieldName);
    Query.Close();
    Query.SQL().Assign(linhas);
    Query.Open();
}

Variant TPesquisaGlobalBase::ValorDaColuna(int coluna) const {
    // With 4 fields, column 4 reads Fields(3), while 0 and 5 give Null. Active is tested first, so
    // a closed query is not asked for rows or fields.
    if (!Query.Active() || Query.IsEmpty() || coluna < 1 || coluna > Query.FieldCount())
        return Variant::Null();
    return Query.Fields(coluna - 1).Value();
}
