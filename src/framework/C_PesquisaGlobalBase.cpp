#include "framework/C_PesquisaGlobalBase.h"

#include "framework/C_Global_Form.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"

using namespace velta::ui;
using velta::rtl::Variant;

namespace {

void BotaoDaBarra(ToolBar& barra, Button& botao, const char* legenda, ModalResult resultado) {
    botao.SetParent(&barra);
    botao.SetBounds(0, 0, barra.ButtonWidth(), barra.ButtonHeight());
    botao.SetCaption(legenda);
    botao.SetModalResult(resultado);
}

}  // namespace

void ListaCampos(const velta::db::Query& query, ComboBox& colunas) {
    colunas.Items().Clear();
    for (const velta::db::Field* campo : query.FieldList())
        colunas.Items().Add(campo->FieldName());
}

TPesquisaGlobalBase::TPesquisaGlobalBase(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    SetCaption("Pesquisa ");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 640, 400);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);

    BotaoDaBarra(ToolBar1, B_OK, "&OK", mrOk);
    BotaoDaBarra(ToolBar1, B_Cancela, "&Cancela", mrCancel);
    B_Cancela.SetCancel(true);
    BotaoDaBarra(ToolBar1, B_Tabela, "&Tabela", mrNone);
    B_Tabela.SetVisible(false);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(57);
    Panel1.SetBevelOuter(BevelCut::bvNone);
    Word_Search.SetParent(&Panel1);
    Word_Search.SetBounds(8, 8, 300, 21);
    Word_Search.SetPopupMenu(&PopupMenu2);

    Query.SetDatabaseName("Data_Base");
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DataSource1);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetPopupMenu(&PopupMenu1);
    DBGrid1.OnDblClick = Bind(this, &TPesquisaGlobalBase::DBGrid1DblClick);

    Pesquisar1.SetShortCut(ShortCut(VK_F3, 0));
    Pesquisar1.OnClick = [this](Component*) { Pesquisa(); };
    N1.SetCaption("-");
    OK1.SetCaption("OK");
    OK1.SetShortCut(ShortCut(VK_RETURN, 0));
    OK1.OnClick = Bind(this, &TPesquisaGlobalBase::OK1Click);
    Cancela1.SetCaption("Cancela");
    Cancela1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    Cancela1.OnClick = Bind(this, &TPesquisaGlobalBase::Cancela1Click);
    for (MenuItem* item : {&Pesquisar1, &N1, &OK1, &Cancela1})
        PopupMenu1.Add(item);
}

void TPesquisaGlobalBase::DBGrid1DblClick(Component* Sender) {
    (void)Sender;
    B_OK.Click();
}

void TPesquisaGlobalBase::OK1Click(Component* Sender) {
    (void)Sender;
    B_OK.Click();
}

void TPesquisaGlobalBase::Cancela1Click(Component* Sender) {
    (void)Sender;
    B_Cancela.Click();
}

void TPesquisaGlobalBase::Word_SearchKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_RETURN) {
        Key = 0;
        PesquisaEFocaGrade();
    }
}

void TPesquisaGlobalBase::PesquisaEFocaGrade() {
    Pesquisa();
    if (Visible() && DBGrid1.CanFocus())
        SetActiveControl(&DBGrid1);
}

void TPesquisaGlobalBase::AbreSqlEntreMarcadores(const std::string& sql,
                                                 const std::string& orderField) {
    Query.Close();
    velta::rtl::TStringList linhas;
    MontaSqlPesquisa(linhas, "SELECT * FROM (", sql, ")");
    if (!velta::rtl::Trim(orderField).empty())
        linhas.Add("ORDER BY " + ColunaEntreAspas(velta::rtl::Trim(orderField)));
    Query.SQL().Assign(linhas);
    Query.Open();
}

void TPesquisaGlobalBase::PesquisaPorColuna(const ComboBox& colunas, const ComboBox& operadores,
                                            TCaixaPesquisa caixa) {
    ScopedCursor ampulheta;
    const std::string coluna = colunas.Text();
    const TPredicado predicado = PredicadoDaColuna(
        coluna, operadores.Text(), PalavraPesquisa(Word_Search.Text(), caixa), caixa);
    velta::rtl::TStringList linhas = Query.SQL().Lines();
    TrocaCondicaoPesquisa(linhas, ExpressaoColuna(coluna, caixa) + " " + predicado.comparacao);
    Query.Close();
    Query.SQL().Assign(linhas);
    velta::db::Param& palavra = Query.ParamByName(ParametroPalavra);
    palavra.dataType = velta::db::FieldType::Unknown;
    palavra.SetValue(predicado.valor);
    Query.Open();
}

TPredicado TPesquisaGlobalBase::PredicadoDaColuna(const std::string& coluna,
                                                  const std::string& operador,
                                                  const std::string& palavra,
                                                  TCaixaPesquisa caixa) const {
    const velta::db::Field* campo = Query.Active() ? Query.FindField(coluna) : nullptr;
    const bool tipoDaColuna = caixa == TCaixaPesquisa::Identico && campo != nullptr;
    return PredicadoPesquisa(operador, palavra,
                             tipoDaColuna ? campo->DataType() : velta::db::FieldType::String);
}

void TPesquisaGlobalBase::OrdenaPorColuna(DBGridColumn& Column) {
    velta::rtl::TStringList linhas = Query.SQL().Lines();
    TrocaOrdemPesquisa(linhas, Column.FieldName);
    Query.Close();
    Query.SQL().Assign(linhas);
    Query.Open();
}

Variant TPesquisaGlobalBase::ValorDaColuna(int coluna) const {
    if (!Query.Active() || Query.IsEmpty() || coluna < 1 || coluna > Query.FieldCount())
        return Variant::Null();
    return Query.Fields(coluna - 1).Value();
}
