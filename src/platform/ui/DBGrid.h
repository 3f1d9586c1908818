#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/GridData.h"

namespace velta::ui {

class DBGrid;

// One column of a data grid (Delphi's TColumn): the field it shows, its
// title, width, visibility and read-only state.
class DBGridColumn {
public:
    explicit DBGridColumn(DBGrid& grid) : grid_(grid) {}
    DBGrid& Grid() const { return grid_; }
    int Index() const;

    std::string FieldName;
    std::string TitleCaption;  // Title.Caption; empty: the field's display label
    ui::Alignment TitleAlignment = ui::Alignment::taLeftJustify;
    ui::Alignment Alignment = ui::Alignment::taLeftJustify;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    Color ColumnColor = clWindow;
    // FormatFloat / FormatDateTime mask of the cells; empty: the field's own.
    std::string DisplayFormat;

    db::Field* Field() const;
    std::string Caption() const;

private:
    DBGrid& grid_;
};

enum DBGridOption : unsigned {
    dgEditing = 1 << 0,
    dgTitles = 1 << 1,
    dgIndicator = 1 << 2,
    dgColumnResize = 1 << 3,
    dgColLines = 1 << 4,
    dgRowLines = 1 << 5,
    dgTabs = 1 << 6,
    dgRowSelect = 1 << 7,
    dgAlwaysShowSelection = 1 << 8,
    dgConfirmDelete = 1 << 9,
    dgCancelOnExit = 1 << 10,
    dgMultiSelect = 1 << 11,
};
using DBGridOptions = unsigned;

using ColumnEvent = std::function<void(DBGridColumn& Column)>;
using DrawColumnCellEvent =
    std::function<void(Component* Sender, DBGridColumn& Column, CellStyle& Style)>;

// Delphi's TDBGrid: shows the rows of its data source's dataset, the current
// row being the dataset's current record (the grid walks the dataset; it
// copies no rows). Without columns of its own it shows one column per
// visible field.
class DBGrid : public WinControl {
    VELTA_UI_CLASS("TDBGrid")
public:
    explicit DBGrid(Component* owner, std::string name = {});
    ~DBGrid() override;
    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;

    db::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(db::DataSource* source);
    db::Dataset* DataSet() const { return link_.DataSet(); }

    // Columns: persistent ones once AddColumn was called, else one per field.
    int ColumnCount() const;
    DBGridColumn& Columns(int index);
    DBGridColumn& AddColumn(std::string fieldName, std::string caption = {}, int width = 64);
    void ClearColumns();
    bool PersistentColumns() const { return persistent_; }

    DBGridOptions Options() const { return options_; }
    void SetOptions(DBGridOptions v) { options_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    // The selected column (SelectedIndex) and its field.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    db::Field* SelectedField() const;

    // Text of a column in the current row (the field's display text, or the
    // column's display format).
    std::string CellText(int column) const;
    // Style of a column in the current row: the column colour, then OnDrawColumnCell.
    CellStyle CellStyleOf(int column);

    // Multi-select: the selected rows (bookmarks), in the order selected.
    const std::vector<db::Bookmark>& SelectedRows() const { return selectedRows_; }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void ClearSelection() { selectedRows_.clear(); }

    // What the person does: a click on a title (OnTitleClick), on a cell of
    // the current row (the column becomes selected, OnCellClick; with
    // multi-select and Ctrl the row toggles), and typing a value into the
    // selected cell (refused when the grid, column or field is read-only).
    void ClickTitle(int column);
    void ClickCell(int column, ShiftState shift = 0);
    bool EditCell(const std::string& text);
    // The selected cell can take a value typed or chosen now.
    bool CellEditable(int column) const;
    // The values a look-up column offers (its list's result field, in the
    // list's order); empty for other columns. Choosing one writes the
    // list's key into the record's key field.
    std::vector<std::string> CellChoices(int column) const;

    // Column filters (a list's "Opções de filtragem"): while they are on, a
    // column may be given the cell texts it lets through, and the grid shows
    // only the rows whose cells have one of them in every such column. They
    // work on the rows the dataset holds, through the dataset's filter (its
    // own OnFilterRecord and Filter still apply first). Turning them off
    // clears every column's choice.
    bool ColumnFilters() const { return columnFilters_; }
    void SetColumnFilters(bool on);
    // The texts the column lets through; empty: every row.
    void SetColumnFilter(int column, std::vector<std::string> texts);
    std::vector<std::string> ColumnFilter(int column) const;
    // The distinct texts of the column's cells over the rows the other
    // columns' filters let through, sorted: the choices its filter offers.
    std::vector<std::string> FilterChoices(int column);

    // Arrows move the row and the column, Home and End the column; Tab moves
    // the column when dgTabs is set.
    void KeyDown(Word& key, ShiftState shift) override;
    bool WantsKey(Word key) const override;

    ColumnEvent OnTitleClick;
    ColumnEvent OnCellClick;
    NotifyEvent OnColEnter;
    NotifyEvent OnColExit;
    DrawColumnCellEvent OnDrawColumnCell;

private:
    void DataChanged();
    // Column filters: the dataset's filter handler while one is set.
    bool FilterAccepts() const;
    void ApplyColumnFilters();
    void RemoveColumnFilters();
    bool columnFilters_ = false;
    std::map<std::string, std::set<std::string>> filters_;  // field name -> texts
    std::string ignoredFilter_;  // the column whose choices are being listed
    db::Dataset* filteredSet_ = nullptr;
    std::function<void(db::Dataset&, bool&)> previousFilter_;
    bool previousFiltered_ = false;
    std::vector<std::unique_ptr<DBGridColumn>> columns_;
    mutable std::vector<std::unique_ptr<DBGridColumn>> fieldColumns_;
    mutable bool fieldColumnsValid_ = false;
    bool persistent_ = false;
    DBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                             dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    int selectedIndex_ = 0;
    std::vector<db::Bookmark> selectedRows_;
    GridDataLink link_;
};

}  // namespace velta::ui
