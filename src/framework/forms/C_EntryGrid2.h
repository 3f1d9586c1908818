#pragma once

// TF_EntryGrid2: the older list-screen base: a tool bar with "&Novo",
// "&Altera", "&Exclui", "&Filtro", "&Imprime" and "&Sair" over the grid of
// one query, MainTable. The base reads the user's restrictions and switches
// the buttons accordingly, filters and re-orders the list through
// TF_FiltroGlobal (remembering the criteria for the screen's lifetime), and
// prints a plain listing of the grid the screen shows. The record itself is
// edited in a detail dialog that the descendant opens from its own buttons.

#include <initializer_list>
#include <string>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace velta::db {
class Query;
}
namespace velta::ui {
class DBGrid;
class DBGridColumn;
class GridTableView;
class GridBandedTableView;
}  // namespace velta::ui

class TF_EntryGrid2 : public velta::ui::Form {
    VELTA_UI_CLASS("TF_EntryGrid2")
public:
    explicit TF_EntryGrid2(velta::ui::Component* AOwner, std::string name = "F_EntryGrid2");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton B_Novo{this, "B_Novo"};
    velta::ui::SpeedButton B_Altera{this, "B_Altera"};
    velta::ui::SpeedButton B_Exclui{this, "B_Exclui"};
    velta::ui::ToolButton ToolButton5{this, "ToolButton5"};
    velta::ui::SpeedButton B_Filtro{this, "B_Filtro"};
    velta::ui::SpeedButton B_Print{this, "B_Print"};
    velta::ui::ToolButton ToolButton6{this, "ToolButton6"};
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
    velta::ui::MenuItem N3{this, "N3"};
    velta::ui::MenuItem Permisses1{this, "Permisses1"};

    // The list query (the descendant assigns its own).
    velta::db::Query* MainTable = nullptr;
    // The query the filter rewrites; MainTable when the descendant sets none.
    velta::db::Query* MainTableFiltro = nullptr;
    void SetMaintableFiltro(velta::db::Query* query) { MainTableFiltro = query; }
    // The grid the listing prints (the first one set, in this order).
    velta::ui::DBGrid* Grid = nullptr;
    velta::ui::GridTableView* cxGridTV = nullptr;
    velta::ui::GridBandedTableView* cxGridBandTV = nullptr;
    // The user's restrictions, read when the screen is shown.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The filter query's SQL as the screen was shown.
    std::string SQL_INICIAL_Filtro;
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The last applied criteria, order (comma-separated field names) and
    // extra condition.
    std::string ULTIMO_CRITERIO_Filtro;
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    // Text that descendants gather for the audit log.
    std::string Log_Velta;

    // Turns the library's audit switch on.
    virtual void FormCreate(velta::ui::Component* Sender);
    // Keeps the filter query's SQL, reads the restrictions, switches the
    // buttons and opens MainTable.
    virtual void FormShow(velta::ui::Component* Sender);
    virtual void FormDestroy(velta::ui::Component* Sender);
    // Enter moves to the next control, whatever control has the focus.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
    // Empty in the base: descendants open their detail dialogs.
    virtual void B_AlteraClick(velta::ui::Component* Sender);
    virtual void B_ExcluiClick(velta::ui::Component* Sender);
    // The criteria dialog on MainTableFiltro.
    virtual void B_FiltroClick(velta::ui::Component* Sender);
    // The listing of the screen's grid.
    virtual void B_PrintClick(velta::ui::Component* Sender);
    virtual void B_SairClick(velta::ui::Component* Sender);
    // The title click of a data grid: ordered by the column, ascending then
    // descending on a second click of the same title.
    void OnCliqueTitulo(velta::ui::DBGridColumn& Column);

    // The filter without the dialog, with `Condicao` as the extra condition
    // (the person's criteria are kept).
    void AplicaFiltro(const std::string& Condicao);
    // Shows the current row of MainTable as the database holds it now,
    // without re-opening the list and without writing.
    void AtualizaValueFields(const std::string& pChaveUnica);

private:
    // The filter dialog, shown or not; `extra` the extra condition.
    void Filtra(bool oculto, const std::string& extra);
};

// The title-click ordering of a data grid without direction: the grid's
// query ordered by the clicked column (a TF_EntryGrid2's filter query also
// remembers the order for its next filter).
void OrdenaGridPorColuna(velta::ui::DBGrid& Grid, velta::ui::DBGridColumn& Column);

// One item of a list screen's menu: caption, shortcut and the button it
// clicks (none for a separator or an item without handler).
struct TItemMenuLista {
    velta::ui::MenuItem* item;
    const char* legenda;
    velta::ui::ShortCutValue atalho;
    velta::ui::SpeedButton* botao;
};
// Fills the form's pop-up menu with the items, in order.
void MontaMenuLista(velta::ui::Form& form, velta::ui::PopupMenu& menu,
                    std::initializer_list<TItemMenuLista> itens);

// Prints the listing of a grid (a data grid with the older listing, the
// kit's views with generation 5's), titled `titulo`, in the preview window.
// Nothing happens without a grid or for an empty list.
void ImprimeListagem(velta::ui::DBGrid* grid, velta::ui::GridTableView* tabela,
                     velta::ui::GridBandedTableView* bandas, const std::string& titulo,
                     bool geracao5);
