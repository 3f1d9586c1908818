#pragma once

// TF_EntryGrid5: generation 5's list-screen base: the list query MainTable
// (cached, with its update object) whose buttons follow the current record,
// the criteria-grid filter TF_FiltroGlobal2 (the criteria remembered until
// the screen closes), the title-click ordering of data grids and of the
// kit's views, and the listing of the screen's grid, titled in the user's
// language.

#include <string>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace velta::ui {
class DBGrid;
class DBGridColumn;
class GridColumn;
class GridTableView;
class GridBandedTableView;
}  // namespace velta::ui

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public velta::ui::Form {
    VELTA_UI_CLASS("TF_EntryGrid5")
public:
    explicit TF_EntryGrid5(velta::ui::Component* AOwner, std::string name = "F_EntryGrid5");
    ~TF_EntryGrid5() override;

    velta::ui::Panel Template_Panel1{this, "Template_Panel1"};
    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton B_Novo{this, "B_Novo"};
    velta::ui::SpeedButton B_Altera{this, "B_Altera"};
    velta::ui::SpeedButton B_Exclui{this, "B_Exclui"};
    velta::ui::ToolButton Template_Separator1{this, "Template_Separator1"};
    velta::ui::SpeedButton B_Localiza{this, "B_Localiza"};
    velta::ui::SpeedButton B_Pesquisa_Principal{this, "B_Pesquisa_Principal"};
    velta::ui::SpeedButton B_Filtro{this, "B_Filtro"};
    velta::ui::ToolButton ToolButton5{this, "ToolButton5"};
    velta::ui::SpeedButton B_Print{this, "B_Print"};
    velta::ui::ToolButton Template_Separator2{this, "Template_Separator2"};
    velta::ui::ToolButton ToolButton6{this, "ToolButton6"};
    velta::ui::ToolButton Template_Separator3{this, "Template_Separator3"};
    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Novo1{this, "Novo1"};
    velta::ui::MenuItem Altera1{this, "Altera1"};
    velta::ui::MenuItem Exclui1{this, "Exclui1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem Filtro1{this, "Filtro1"};
    velta::ui::MenuItem Imprime1{this, "Imprime1"};
    velta::ui::MenuItem N2{this, "N2"};
    velta::ui::MenuItem Sair1{this, "Sair1"};
    // IDS_0: the listing's title before the screen's caption.
    velta::i18n::Translation siLang_F_EntryGrid5{this, "siLang_F_EntryGrid5"};

    // The list query on "Data_Base", cached, with its update object; its
    // opening, posts and deletes switch the buttons.
    velta::db::Query MainTable{"MainTable"};
    velta::db::UpdateSQL UPD_MainTable{"UPD_MainTable"};
    velta::db::DataSource DS_MainTable{&MainTable, "DS_MainTable"};
    // The remembered filter criteria.
    velta::db::Query Q_Criterio_Filtro2{"Q_Criterio_Filtro2"};
    velta::db::UpdateSQL Upd_Criterio{"Upd_Criterio"};

    // The grid the listing prints (the first one set, in this order).
    velta::ui::DBGrid* Grid = nullptr;
    velta::ui::GridTableView* cxGridTV = nullptr;
    velta::ui::GridBandedTableView* cxGridBandTV = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    std::string Log_Velta;
    // The filter dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    // Turns the library's audit switch on.
    virtual void FormCreate(velta::ui::Component* Sender);
    // The criteria store opened, the restrictions read, MainTable opened,
    // the buttons switched.
    virtual void FormShow(velta::ui::Component* Sender);
    // The remembered criteria are dropped.
    virtual void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    virtual void FormDestroy(velta::ui::Component* Sender);
    // Enter: the next control; in a data grid the next column.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
    // "&Novo" by the insert right; "&Altera", "&Imprime" and "&Exclui" (by
    // the delete right) by the current record, when visible; the menu items
    // follow their buttons.
    void Ativa_Desativa_Botoes();
    virtual void B_AlteraClick(velta::ui::Component* Sender);
    virtual void B_ExcluiClick(velta::ui::Component* Sender);
    // Clears the active control (a pending edit is posted); descendants add
    // their search.
    virtual void B_LocalizaClick(velta::ui::Component* Sender);
    virtual void B_FiltroClick(velta::ui::Component* Sender);
    virtual void B_PrintClick(velta::ui::Component* Sender);
    virtual void B_SairClick(velta::ui::Component* Sender);
    // Title clicks: a data grid's query, or the kit view's, ordered by the
    // column.
    void CliqueTitulo(velta::ui::DBGridColumn& Column);
    void CliqueTituloCxGrid(velta::ui::GridTableView& pGrid, velta::ui::GridColumn& Column);
};
