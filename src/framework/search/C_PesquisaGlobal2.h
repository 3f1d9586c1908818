#pragma once

// TF_PesquisaGlobal2: the second global search dialog. Open wraps the
// caller's select between the marker lines; the person chooses the column,
// the operator and the letter case, and the dialog returns one column of the
// chosen row.

#include <initializer_list>
#include <string>

#include "framework/search/C_PesquisaGlobalBase.h"

// What generations 2 and 5 share: the column and operator lists, the
// letter-case radio buttons ("&Maiúsculas" selected at first), the search
// field's menu item and the opening of the caller's select.
class TPesquisaGlobalPorColuna : public TPesquisaGlobalBase {
    VELTA_UI_CLASS("TPesquisaGlobalPorColuna")
public:
    TPesquisaGlobalPorColuna(velta::ui::Component* AOwner, std::string name,
                             std::initializer_list<const char*> operadores,
                             velta::ui::Control& botaoPesquisa);

    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};
    velta::ui::ComboBox ComboBox2{this, "ComboBox2"};
    velta::ui::RadioButton RadioMinuscula{this, "RadioMinuscula"};
    velta::ui::RadioButton RadioMaiuscula{this, "RadioMaiuscula"};
    velta::ui::RadioButton RadioIdentico{this, "RadioIdentico"};
    velta::ui::MenuItem Localizar1{this, "Localizar1"};

    // The comparison for the operator entry and the word (bound, never in
    // the SQL text), for the chosen column and letter case.
    TPredicado Predicado(const std::string& operador, const std::string& palavra) const;
    // The search button is enabled exactly when the search field is not empty.
    void Word_SearchChange(velta::ui::Component* Sender);

protected:
    // Open's first steps: the select wrapped and opened, the search panel
    // shown or hidden by the style, and with the word search the column list
    // filled and the default column and operator selected.
    void PreparaAbertura(const std::string& sql, int defaultField, int defaultOperator,
                         pgStyle style, const std::string& orderField,
                         const velta::db::Params& parametros);
    // Open's last steps: shown modally; column `resultField` of the chosen
    // row, Null on cancel; the query closed.
    velta::rtl::Variant MostraEDevolve(int resultField);
    // The search of the chosen column, operator and letter case.
    void PesquisaEscolhida();

private:
    velta::ui::Control& botaoPesquisa_;
};

class TF_PesquisaGlobal2 : public TPesquisaGlobalPorColuna {
    VELTA_UI_CLASS("TF_PesquisaGlobal2")
public:
    explicit TF_PesquisaGlobal2(velta::ui::Component* AOwner);

    velta::ui::Button B_Pesquisa{this, "B_Pesquisa"};

    // Column ResultField (1-based) of the chosen row; Null on cancel.
    // DefaultField and DefaultOperator are the 1-based entries selected at
    // first in the column and operator lists. Parametros: values of the
    // select's own parameters (":name"), bound on the dialog's query.
    velta::rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField,
                             int DefaultOperator, pgStyle Style,
                             const velta::db::Params& Parametros = {});

    void FormShow(velta::ui::Component* Sender);
    void B_PesquisaClick(velta::ui::Component* Sender);
    void DBGrid1KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);

protected:
    void Pesquisa() override { B_PesquisaClick(&B_Pesquisa); }
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
