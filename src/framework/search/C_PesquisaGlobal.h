#pragma once

// TF_PesquisaGlobal: the first global search dialog. The caller writes its
// select into the dialog's Query, comparing the searched column with LIKE
// against the parameter :WordSearch, which the dialog fills from the typed
// word; Open returns column ResultField of the chosen row and keeps every
// column of it in Results.

#include <vector>

#include "framework/search/C_PesquisaGlobalBase.h"

class TF_PesquisaGlobal : public TPesquisaGlobalBase {
    VELTA_UI_CLASS("TF_PesquisaGlobal")
public:
    explicit TF_PesquisaGlobal(velta::ui::Component* AOwner);

    velta::ui::Button B_Pesquisa{this, "B_Pesquisa"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::RadioButton RadioButton1{this, "RadioButton1"};
    velta::ui::RadioButton RadioButton2{this, "RadioButton2"};
    velta::ui::RadioButton RadioButton3{this, "RadioButton3"};
    velta::ui::MenuItem Pesquisar2{this, "Pesquisar2"};

    // 1-based column of the value returned.
    int ResultField = 1;
    // Show the search panel.
    bool WordSearch = false;
    // Every column of the last chosen row.
    std::vector<velta::rtl::Variant> Results;

    // Shows the dialog; the chosen row's column ResultField, Null on cancel.
    velta::rtl::Variant Open();
    // Column `coluna` (1-based) of Results.
    velta::rtl::Variant GetResults(int coluna) const;

    void FormShow(velta::ui::Component* Sender);
    void B_PesquisaClick(velta::ui::Component* Sender);

protected:
    void Pesquisa() override { B_PesquisaClick(&B_Pesquisa); }

private:
    // :WordSearch from the typed word and the search mode.
    void PreenchePalavra();
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// Orders a grid's query by the clicked column (ascending, then descending on
// a second click of the same column), keeping its condition and parameters.
// A grid whose dataset is not a query is left alone. When the ordered query
// fails to open: "Erro no filtro!", the previous SQL back, the query opened
// again, and the action ends silently.
void OrdenaPesquisaPorColuna(velta::ui::DBGrid& Grid, velta::ui::DBGridColumn& Column);
