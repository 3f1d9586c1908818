/*
 * Builds on the shared column search with an initial order and a shortcut: a search that leaves
 * one row clicks OK by itself. Open runs the shared preparation, takes ROWID out of the column
 * list and then shows the form. The style is kept in a field because FormShow, which runs while
 * the form is being shown, needs it to decide the focus.
 */
#include "framework/search/C_PesquisaGlobal5.h"

#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::Variant;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// The operators stand in another order than in TF_PesquisaGlobal2: here 1 is "Iniciado" and 3 is
// "Contendo", so DefaultOperator numbers cannot be carried from one dialog to the other.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(Component* AOwner)
    : TPesquisaGlobalPorColuna(
          AOwner, "F_PesquisaGlobal5",
          {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, B_Localiza) {
    B_Localiza.SetParent(&ToolBar1);
    B_Localiza.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    B_Localiza.SetCaption("&Localizar");
    B_Localiza.SetHint("Localiza um registro");
    B_Localiza.SetShowHint(true);
    B_Localiza.SetEnabled(false);
    B_Localiza.OnClick = Bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Query.AfterOpen = [this](velta::db::Dataset& DataSet) { QueryAfterOpen(DataSet); };
    Pesquisar1.SetCaption("&Localizar");
    Localizar1.SetCaption("Localizar");
    OnShow = Bind(this, &TF_PesquisaGlobal5::FormShow);
}

void TF_PesquisaGlobal5::QueryAfterOpen(velta::db::Dataset& DataSet) {
    for (velta::db::Field* campo : DataSet.FieldList()) {
        if (velta::rtl::SameText(campo->FieldName(), "ROWID"))
            campo->SetVisible(false);
    }
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style, const std::string& OrderField,
                                 const velta::db::Params& Parametros) {
    style_ = Style;
    PreparaAbertura(SQL, DefaultField, DefaultOperator, Style, OrderField, Parametros);
    if (Style == pgStyle::pgWordSearch) {
        // ROWID leaves the column list after the default column was chosen.
        const std::string escolhida = ComboBox1.Text();
        // Runs backwards so that a deletion does not shift the entries still to be visited.
        for (int i = ComboBox1.Items().Count() - 1; i >= 0; --i) {
            if (velta::rtl::SameText(ComboBox1.Items()[i], "ROWID"))
                ComboBox1.Items().Delete(i);
        }
        // Found again by its text, because the deletion moves the entries. With ROWID, CODIGO,
        // NOME and a default of 3, NOME is entry 2 before the loop and entry 1 after it.
        SelecionaEntrada(ComboBox1, ComboBox1.Items().IndexOf(escolhida));
    } else {
        SetActiveControl(&DBGrid1);
    }
    return MostraEDevolve(ResultField);
}

void TF_PesquisaGlobal5::FormShow(Component* Sender) {
    (void)Sender;
    if (style_ == pgStyle::pgWordSearch && Word_Search.CanFocus()) {
        SetActiveControl(&Word_Search);
        Word_Search.SelectAll();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(Component* Sender) {
    (void)Sender;
    PesquisaEscolhida();
    // With no row found neither branch runs, and the dialog stays open for another word.
    if (Query.RecordCount() == 1)
        B_OK.Click();
    else if (Query.RecordCount() > 1)
        Query.First();
}

VELTA_REGISTER_FORM(TF_PesquisaGlobal5)
