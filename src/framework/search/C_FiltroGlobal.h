#pragma once

// TF_FiltroGlobal: the filter of the older list base. The person writes a
// selection criterion as an SQL condition on the list's fields, helped by
// buttons that append field comparisons with the values typed in input
// boxes, and chooses an order; the dialog returns the list's SQL wrapped as
// a filtered and ordered select. Values become quoted literals (texts,
// dates) or number literals; a criterion that is not one condition is
// refused by the dialog's test.

#include <optional>
#include <string>
#include <vector>

#include "framework/search/C_Filter.h"
#include "platform/db/FieldType.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/StdCtrls.h"

// One parameter of the list query: value, name and data type.
struct TParametroFiltro {
    velta::rtl::Variant valor;
    std::string nome;
    velta::db::FieldType tipo = velta::db::FieldType::Unknown;
};

class TF_FiltroGlobal : public TFilter {
    VELTA_UI_CLASS("TF_FiltroGlobal")
public:
    explicit TF_FiltroGlobal(velta::ui::Component* AOwner, std::string name = "F_FiltroGlobal");

    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::ListBox ListFieldWhere{this, "ListFieldWhere"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Memo MemoWhere{this, "MemoWhere"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::SpeedButton SpeedButton6{this, "SpeedButton6"};
    velta::ui::SpeedButton SpeedButton14{this, "SpeedButton14"};
    velta::ui::SpeedButton SpeedButton16{this, "SpeedButton16"};
    velta::ui::SpeedButton SpeedButton13{this, "SpeedButton13"};
    velta::ui::SpeedButton SpeedButton15{this, "SpeedButton15"};
    velta::ui::SpeedButton SpeedButton7{this, "SpeedButton7"};
    velta::ui::SpeedButton SpeedButton11{this, "SpeedButton11"};
    velta::ui::SpeedButton SpeedButton10{this, "SpeedButton10"};
    velta::ui::SpeedButton SpeedButton12{this, "SpeedButton12"};
    velta::ui::SpeedButton SpeedButton9{this, "SpeedButton9"};
    velta::ui::SpeedButton SpeedButton8{this, "SpeedButton8"};
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::SpeedButton SpeedButton5{this, "SpeedButton5"};
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::ListBox ListFieldOrder{this, "ListFieldOrder"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::ListBox ListFieldOrderSelect{this, "ListFieldOrderSelect"};
    velta::ui::SpeedButton B_adiciona{this, "B_adiciona"};
    velta::ui::SpeedButton B_Remove{this, "B_Remove"};
    velta::ui::CheckBox ckDesc{this, "ckDesc"};
    velta::db::Query Query1{"Query1"};

    // The list's SQL as the screen was first shown.
    std::string SQL_MAINTABLE;
    // A condition of the caller's, added to the criterion.
    std::string CONDICAO_EXTRA;
    // The list query.
    velta::db::Query* MTable = nullptr;
    // The criterion when the dialog opened.
    std::string StrWhere;
    // The SQL built by OK.
    std::string ResultCommand;
    // The list query's parameters.
    int ParametersCount = 0;
    std::vector<TParametroFiltro> ParametersValues;

    // Shows the dialog (or, with `Oculto`, runs OK at once) on the list
    // query and returns the new SQL; Cancel returns the query's SQL as it is.
    std::string Filtro(velta::db::Query& MainTable, bool Oculto);

    // " "FIELD" <operador> <value>" for the selected field and the value
    // typed in the input box captioned `legenda`.
    void Expressao(const std::string& legenda, const std::string& operador);
    // The LIKE comparisons: 1 "Iniciado por", 2 "Contendo", 3 "Finalizado por".
    void ExpressaoLike(int tipo);

    // The OK step: the condition, the order, the test of the statement.
    void B_OKClick(velta::ui::Component* Sender) override;
    void SpeedButton1Click(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void SpeedButton12Click(velta::ui::Component* Sender);
    void B_adicionaClick(velta::ui::Component* Sender);
    void B_RemoveClick(velta::ui::Component* Sender);

private:
    // The selected field of ListFieldWhere, or "".
    std::string CampoSelecionado() const;
    // The value as the selected field's kind writes it; none (the message
    // shown) when it cannot be written.
    std::optional<std::string> ValorFormatado(const std::string& campo, const std::string& valor);
    void Acrescenta(const std::string& texto);
    // ListFieldOrderSelect as an order clause.
    std::string Ordem() const;
    // The test of the statement; false (the message shown) when it fails.
    bool TestaComando(const std::string& condicao);
};
