#pragma once

// What the three global search dialogs share: the tool bar with "&OK",
// "&Cancela" and the hidden "&Tabela", the search panel with the search
// field, the read-only grid over the dialog's query on "Data_Base", the
// grid's menu (search, OK on Enter, Cancela on Esc) and the search field's
// menu. Double click or Enter in the grid chooses the row.

#include <functional>
#include <initializer_list>
#include <string>

#include "framework/search/C_PesquisaGlobalCondicao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class TStringList;
}

// pgSingle: the list only; pgWordSearch: with the search panel.
enum class pgStyle { pgSingle, pgWordSearch };

class TPesquisaGlobalBase : public velta::ui::Form {
    VELTA_UI_CLASS("TPesquisaGlobalBase")
public:
    TPesquisaGlobalBase(velta::ui::Component* AOwner, std::string name);

    velta::db::Query Query{"Query"};
    velta::db::DataSource DataSource1{&Query, "DataSource1"};

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::Button B_OK{this, "B_OK"};
    velta::ui::Button B_Cancela{this, "B_Cancela"};
    velta::ui::Button B_Tabela{this, "B_Tabela"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Edit Word_Search{this, "Word_Search"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Pesquisar1{this, "Pesquisar1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem OK1{this, "OK1"};
    velta::ui::MenuItem Cancela1{this, "Cancela1"};
    velta::ui::PopupMenu PopupMenu2{this, "PopupMenu2"};

    void DBGrid1DblClick(velta::ui::Component* Sender);
    // Generations 2 and 5: Enter in the search field searches.
    void Word_SearchKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                            velta::ui::ShiftState Shift);

protected:
    // The search the grid menu's F3 item and the search field's Enter run.
    virtual void Pesquisa() = 0;
    // The search field's menu item (Enter): the search, then the grid.
    void PesquisaEFocaGrade();

    // Generations 2 and 5: the caller's SQL between the markers (and the
    // initial order), opened with the caller's parameters bound; they stay
    // bound through every search and new order of the dialog.
    void AbreSqlEntreMarcadores(const std::string& sql, const std::string& orderField,
                                const velta::db::Params& parametros);
    // Generations 2 and 5: the condition for the column chosen in
    // `colunas`, the operator chosen in `operadores` and the letter case,
    // with the word as a bound parameter, and the query opened again.
    void PesquisaPorColuna(const velta::ui::ComboBox& colunas,
                           const velta::ui::ComboBox& operadores, TCaixaPesquisa caixa);
    // The comparison of a search on `coluna` (see PredicadoDaConsulta).
    TPredicado PredicadoDaColuna(const std::string& coluna, const std::string& operador,
                                 const std::string& palavra, TCaixaPesquisa caixa) const;
    // Generations 2 and 5: the title click, ordering by the column.
    void OrdenaPorColuna(velta::ui::DBGridColumn& Column);
    // The value of column `coluna` (1-based) of the current row; Null when
    // the query has no such column or no row.
    velta::rtl::Variant ValorDaColuna(int coluna) const;
};

// The letter-case choice of the radio buttons.
TCaixaPesquisa CaixaEscolhida(const velta::ui::RadioButton& maiuscula,
                              const velta::ui::RadioButton& minuscula);

// The comparison of a search on a column of the query: compared as it is,
// the word is bound with the column's kind where it reads as one; upper- or
// lower-cased, the column is text and so is the word.
TPredicado PredicadoDaConsulta(const velta::db::Query& query, const std::string& coluna,
                               const std::string& operador, const std::string& palavra,
                               TCaixaPesquisa caixa);
// The search condition of the typed word on the column, replacing the
// previous one in `linhas`; returns the comparison whose value is bound.
TPredicado CondicaoDaPesquisa(velta::rtl::TStringList& linhas, const velta::db::Query& query,
                              const std::string& coluna, const std::string& operador,
                              const std::string& digitada, TCaixaPesquisa caixa);
// Opens the query on `linhas` with the search word bound.
void AbreComPalavra(velta::db::Query& query, const velta::rtl::TStringList& linhas,
                    const velta::rtl::Variant& valor);

// The frame of every search dialog: the caption "Pesquisa ", the tool bar
// with "&OK", "&Cancela" (also Esc) and the hidden "&Tabela", and the search
// panel with its field and the field's menu.
void MontaDialogoPesquisa(velta::ui::Form& form, velta::ui::Panel& Panel_ToolBar,
                          velta::ui::Panel& Panel_TopToolBar, velta::ui::ToolBar& barra,
                          velta::ui::Bevel& Bevel_Panel, velta::ui::Button& B_OK,
                          velta::ui::Button& B_Cancela, velta::ui::Button& B_Tabela,
                          velta::ui::Panel& Panel1, velta::ui::Edit& Word_Search,
                          velta::ui::PopupMenu& PopupMenu2);
// The grid's menu: the search (F3), OK (Enter) and Cancela (Esc).
void MontaMenuGrade(velta::ui::PopupMenu& PopupMenu1, velta::ui::MenuItem& Pesquisar1,
                    velta::ui::MenuItem& N1, velta::ui::MenuItem& OK1,
                    velta::ui::MenuItem& Cancela1, velta::ui::Button& B_OK,
                    velta::ui::Button& B_Cancela, std::function<void()> pesquisa);

// A tool-bar button of the search dialogs, with its modal result.
void BotaoDaBarra(velta::ui::ToolBar& barra, velta::ui::Button& botao, const char* legenda,
                  velta::ui::ModalResult resultado);

// The column and operator lists (drop-down lists, the operators in the given
// order) and the letter-case radio buttons of the search panel, "&Maiúsculas"
// selected.
void MontaPainelColunas(velta::ui::Panel& Panel1, velta::ui::ComboBox& ComboBox1,
                        velta::ui::ComboBox& ComboBox2,
                        std::initializer_list<const char*> operadores,
                        velta::ui::RadioButton& RadioMaiuscula,
                        velta::ui::RadioButton& RadioMinuscula,
                        velta::ui::RadioButton& RadioIdentico);

// Selects entry `indice` (0-based) of a list, or the first entry when the
// list has no such entry.
void SelecionaEntrada(velta::ui::ComboBox& lista, int indice);

// Fills a combo box with the query's field names.
void ListaCampos(const velta::db::Query& query, velta::ui::ComboBox& colunas);
