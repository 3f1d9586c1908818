#pragma once

// TF_PesquisaGlobal5: the fifth-generation global search dialog: as the
// second, with an initial order, the ROWID column hidden, and a search that
// finds exactly one row choosing it at once.

#include <string>

#include "framework/search/C_PesquisaGlobal2.h"

class TF_PesquisaGlobal5 : public TPesquisaGlobalPorColuna {
    VELTA_UI_CLASS("TF_PesquisaGlobal5")
public:
    explicit TF_PesquisaGlobal5(velta::ui::Component* AOwner);

    velta::ui::Button B_Localiza{this, "B_Localiza"};

    // Column ResultField (1-based) of the chosen row; Null on cancel.
    // OrderField (may be empty) is the column of the initial order.
    // Parametros: values of the select's own parameters (":name").
    velta::rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField,
                             int DefaultOperator, pgStyle Style, const std::string& OrderField,
                             const velta::db::Params& Parametros = {});

    void FormShow(velta::ui::Component* Sender);
    void B_LocalizaClick(velta::ui::Component* Sender);
    // After every opening: the ROWID column is not shown.
    void QueryAfterOpen(velta::db::Dataset& DataSet);

protected:
    void Pesquisa() override { B_LocalizaClick(&B_Localiza); }

private:
    pgStyle style_ = pgStyle::pgSingle;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
