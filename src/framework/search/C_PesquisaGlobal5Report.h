#pragma once

// TF_PesquisaGlobal5Report: the search dialog on the kit's grid. The caller
// fills parametrosPesquisa and calls Open, which lists the rows of the
// caller's select (the active ones first, when there is an active flag),
// lets the person search by column and operator, and in multi-select mode
// tick several rows.

#include <array>
#include <memory>
#include <string>

#include "framework/search/C_PesquisaGlobalBase.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/KitGrid.h"

// What the caller gives Open; reset to these values after every Open.
struct TParametrosPesquisa {
    std::string Sql;
    // Multi-select: the position of the returned column, SEL being 0.
    velta::rtl::Variant ResultField = 1;
    // 1-based entries of the column and operator lists selected at first.
    velta::rtl::Variant DefaultField = 2;
    velta::rtl::Variant DefaultOperator = 3;
    // The 0/1 column of the active flag; empty: none.
    std::string nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public velta::ui::Form {
    VELTA_UI_CLASS("TF_PesquisaGlobal5Report")
public:
    explicit TF_PesquisaGlobal5Report(velta::ui::Component* AOwner);

    TParametrosPesquisa parametrosPesquisa;

    velta::db::Query Query{"Query"};
    velta::db::UpdateSQL UPD_Query{"UPD_Query"};
    velta::db::DataSource DataSource1{&Query, "DataSource1"};

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar2{this, "ToolBar2"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::Button B_OK{this, "B_OK"};
    velta::ui::Button B_Cancela{this, "B_Cancela"};
    velta::ui::Button B_Localiza{this, "B_Localiza"};
    velta::ui::Button B_Tabela{this, "B_Tabela"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Edit Word_Search{this, "Word_Search"};
    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};
    velta::ui::ComboBox ComboBox2{this, "ComboBox2"};
    velta::ui::RadioButton RadioMaiuscula{this, "RadioMaiuscula"};
    velta::ui::RadioButton RadioMinuscula{this, "RadioMinuscula"};
    velta::ui::RadioButton RadioIdentico{this, "RadioIdentico"};
    velta::ui::Panel pnlAtivo{this, "pnlAtivo"};
    velta::ui::CheckBox chkAtivos{this, "chkAtivos"};
    velta::ui::CheckBox chkInativos{this, "chkInativos"};
    velta::ui::Panel pnlMultiplasSelecao{this, "pnlMultiplasSelecao"};
    velta::ui::SpeedButton b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::SpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::SpeedButton b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Pesquisar1{this, "Pesquisar1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem OK1{this, "OK1"};
    velta::ui::MenuItem Cancela1{this, "Cancela1"};
    velta::ui::PopupMenu PopupMenu2{this, "PopupMenu2"};
    velta::ui::MenuItem Localizar1{this, "Localizar1"};

    // The tick column (0), the nine data columns and the hidden flag column.
    velta::ui::GridColumn* grdColunSelecionado = nullptr;
    std::array<velta::ui::GridColumn*, 9> grdColunas{};
    velta::ui::GridColumn* grdAtivo = nullptr;

    // The chosen row's values (single select, or a list of one row), or the
    // ResultField values of the ticked rows in grid order; none on cancel.
    std::unique_ptr<velta::rtl::TStringList> Open();

    TPredicado Predicado(const std::string& operador, const std::string& palavra) const;

    void FormShow(velta::ui::Component* Sender);
    void B_LocalizaClick(velta::ui::Component* Sender);
    void Word_SearchChange(velta::ui::Component* Sender);
    void chkAtivosClick(velta::ui::Component* Sender);
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);

private:
    void AbreConsultaBase();
    velta::rtl::TStringList LinhasBase() const;
    // Sets SEL on every row of the grid, in its order, and returns to the
    // current row.
    void MarcaTodos(int modo);
    void MarcaLinhaAtual(bool marcada);
    bool FiltraAtivos() const { return !parametrosPesquisa.nomeCampoAtivo.empty(); }
    velta::ui::CellStyle EstiloDaLinha(int registro) const;
    std::unique_ptr<velta::rtl::TStringList> Resultado();

    bool mostrando_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
