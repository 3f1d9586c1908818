/*
 * Lets a person search a select by column, operator and letter case. The shared base opens the
 * caller's select first, fills the column list from the open query and later builds each search
 * from the lists, the radio buttons and the word; the dialog adds its own button, focus and Enter
 * key. A call runs PreparaAbertura and then MostraEDevolve, which shows the form, reads the chosen
 * row and closes the query.
 */
#include "framework/search/C_PesquisaGlobal2.h"

#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::Variant;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// botaoPesquisa is a member of the derived dialog and is not constructed yet while this
// constructor runs. Only the reference is kept here; the derived constructor sets the button up,
// and the handlers use it later.
TPesquisaGlobalPorColuna::TPesquisaGlobalPorColuna(Component* AOwner, std::string name,
                                                   std::initializer_list<const char*> operadores,
                                                   Control& botaoPesquisa)
    : TPesquisaGlobalBase(AOwner, std::move(name)), botaoPesquisa_(botaoPesquisa) {
    MontaPainelColunas(Panel1, ComboBox1, ComboBox2, operadores, RadioMaiuscula, RadioMinuscula,
                       RadioIdentico);

    Word_Search.OnChange = Bind(this, &TPesquisaGlobalPorColuna::Word_SearchChange);
    Word_Search.OnKeyDown =
        Bind<TPesquisaGlobalBase>(this, &TPesquisaGlobalBase::Word_SearchKeyDown);
    DBGrid1.OnTitleClick = [this](DBGridColumn& Column) { OrdenaPorColuna(Column); };
    Localizar1.SetShortCut(ShortCut(VK_RETURN, 0));
    Localizar1.OnClick = [this](Component*) { PesquisaEFocaGrade(); };
    PopupMenu2.Add(&Localizar1);
}

TPredicado TPesquisaGlobalPorColuna::Predicado(const std::string& operador,
                                               const std::string& palavra) const {
    // Column and letter case come from the controls, but the operator is the one passed in, not
    // the entry selected in ComboBox2.
    return PredicadoDaColuna(ComboBox1.Text(), operador, palavra,
                             CaixaEscolhida(RadioMaiuscula, RadioMinuscula));
}

void TPesquisaGlobalPorColuna::Word_SearchChange(Component* Sender) {
    (void)Sender;
    botaoPesquisa_.SetEnabled(!Word_Search.Text().empty());
}

void TPesquisaGlobalPorColuna::PreparaAbertura(const std::string& sql, int defaultField,
                                               int defaultOperator, pgStyle style,
                                               const std::string& orderField,
                                               const velta::db::Params& parametros) {
    // The select must be open before ListaCampos below can list its columns, and the defaults can
    // be selected only once that list is filled.
    AbreSqlEntreMarcadores(sql, orderField, parametros);
    const bool palavra = style == pgStyle::pgWordSearch;
    botaoPesquisa_.SetVisible(palavra);
    Panel1.SetVisible(palavra);
    Pesquisar1.SetEnabled(palavra);
    if (palavra) {
        ListaCampos(Query, ComboBox1);
        // Callers count from 1 and the lists from 0, so a defaultField of 2 selects entry 1, the
        // second column. In the other styles both lists are left untouched.
        SelecionaEntrada(ComboBox1, defaultField - 1);
        SelecionaEntrada(ComboBox2, defaultOperator - 1);
    }
}

Variant TPesquisaGlobalPorColuna::MostraEDevolve(int resultField) {
    // The query has to stay open until ValorDaColuna has read the chosen row, so closing it is
    // left to this destructor, which also covers cancel and exceptions.
    struct FechaConsulta {
        velta::db::Query& consulta;
        ~FechaConsulta() { consulta.Close(); }
    } fecha{Query};
    if (ShowModal() != mrOk)
        return Variant::Null();
    return ValorDaColuna(resultField);
}

void TPesquisaGlobalPorColuna::PesquisaEscolhida() {
    PesquisaPorColuna(ComboBox1, ComboBox2, CaixaEscolhida(RadioMaiuscula, RadioMinuscula));
}

TCaixaPesquisa CaixaEscolhida(const RadioButton& maiuscula, const RadioButton& minuscula) {
    if (maiuscula.Checked())
        return TCaixaPesquisa::Maiuscula;
    if (minuscula.Checked())
        return TCaixaPesquisa::Minuscula;
    // RadioIdentico needs no test of its own: when neither of the other two is checked, the case
    // is left as typed.
    return TCaixaPesquisa::Identico;
}

// DefaultOperator counts these entries from 1, so their order is part of the interface: 1 is
// "Contendo" and 4 is "=".
TF_PesquisaGlobal2::TF_PesquisaGlobal2(Component* AOwner)
    : TPesquisaGlobalPorColuna(
          AOwner, "F_PesquisaGlobal2",
          {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}, B_Pesquisa) {
    B_Pesquisa.SetParent(&Panel1);
    B_Pesquisa.SetBounds(316, 6, 75, 25);
    B_Pesquisa.SetCaption("&Pesquisar");
    B_Pesquisa.SetEnabled(false);
    B_Pesquisa.OnClick = Bind(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    DBGrid1.OnKeyDown = Bind(this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
    Pesquisar1.SetCaption("&Pesquisar");
    Localizar1.SetCaption("&Localizar");
    OnShow = Bind(this, &TF_PesquisaGlobal2::FormShow);
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style,
                                 const velta::db::Params& Parametros) {
    PreparaAbertura(SQL, DefaultField, DefaultOperator, Style, {}, Parametros);
    return MostraEDevolve(ResultField);
}

void TF_PesquisaGlobal2::FormShow(Component* Sender) {
    (void)Sender;
    // The search field is hidden with its panel in some styles; when it cannot take the focus, the
    // active control is left as it is.
    if (Word_Search.CanFocus())
        SetActiveControl(&Word_Search);
}

void TF_PesquisaGlobal2::B_PesquisaClick(Component* Sender) {
    (void)Sender;
    PesquisaEscolhida();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_RETURN) {
        // Key is a reference, so the 0 tells the caller that Enter has been used up; the key then
        // counts as a click on OK.
        Key = 0;
        B_OK.Click();
    }
}

VELTA_REGISTER_FORM(TF_PesquisaGlobal2)
