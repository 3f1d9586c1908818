#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/GridData.h"
#include "platform/ui/StdCtrls.h"

namespace velta::ui {

class GridTableView;
class GridLevel;
class KitGrid;

enum class SummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
enum class SortOrder { soNone, soAscending, soDescending };
// The editor a column shows its cells with (the column's Properties).
enum class ColumnEditor {
    Text,
    CheckBox,
    ButtonEdit,
    Currency,
    Date,
    Memo,
    ComboBox,
    LookupComboBox,
    Image
};

// A column of a kit view: caption, the field it shows (DataBinding.FieldName),
// width, visibility, editing, the editor of its cells (a check box makes a
// tick column), display format, grouping, sorting, a filter, its band.
class GridColumn : public Component {
    VELTA_UI_CLASS("TcxGridColumn")
public:
    explicit GridColumn(Component* owner, std::string name = {});
    ~GridColumn() override;

    GridTableView* View() const { return view_; }
    // Position among the view's columns; setting it moves the column.
    int Index() const;
    void SetIndex(int index);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string v) { caption_ = std::move(v); }
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string v);
    db::Field* Field() const;
    int Width() const { return width_; }
    void SetWidth(int v) {
        width_ = v;
        widthGiven_ = true;
    }
    // The form gave the width (otherwise a window may widen the column to
    // show its title and values).
    bool WidthGiven() const { return widthGiven_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // Options.Editing: cells of the column can be edited when the view's
    // OptionsData.Editing is on too (a list that only ticks keeps editing on
    // for the view and off for every column but the tick column).
    bool Editing() const { return editing_; }
    void SetEditing(bool v) { editing_ = v; }
    bool Filtering() const { return filtering_; }
    void SetFiltering(bool v) { filtering_ = v; }
    ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(ui::Alignment v) { alignment_ = v; }
    ui::Alignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(ui::Alignment v) { headerAlignment_ = v; }

    ColumnEditor Editor() const { return editor_; }
    void SetEditor(ColumnEditor v) { editor_ = v; }
    // Check-box cells: the stored values of a ticked and an unticked cell.
    const rtl::Variant& ValueChecked() const { return valueChecked_; }
    const rtl::Variant& ValueUnchecked() const { return valueUnchecked_; }
    // Makes the column a check-box (tick) column.
    void SetCheckBox(rtl::Variant valueChecked, rtl::Variant valueUnchecked);
    // Properties.DisplayFormat (FormatFloat for numbers, FormatDateTime for
    // dates); empty: the field's display text.
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v) { displayFormat_ = std::move(v); }
    // Button-edit cells: how many buttons.
    int ButtonCount() const { return buttonCount_; }
    void SetButtonCount(int v) { buttonCount_ = v; }
    // Combo-box cells: the items offered (Properties.Items).
    StringItems& Items() { return items_; }
    const StringItems& Items() const { return items_; }
    // Look-up cells: the cell holds a key of the list dataset
    // (KeyFieldNames) and shows its ListFieldNames column.
    db::DataSource* ListSource() const { return listSource_; }
    const std::string& KeyFieldNames() const { return listKeyFieldNames_; }
    const std::string& ListFieldNames() const { return listFieldNames_; }
    void SetLookupList(db::DataSource* source, std::string keyFieldNames,
                       std::string listFieldNames);
    // The texts a combo-box or look-up cell offers, in order (empty for other
    // editors, or while the list is closed).
    std::vector<std::string> Choices() const;

    // Grouping (-1: not grouped) and sorting.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    ui::SortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(ui::SortOrder order);
    // Column filter: only records whose value is one of these (the values'
    // texts compare); empty: no filter.
    const std::vector<rtl::Variant>& FilterValues() const { return filterValues_; }
    void SetFilterValues(std::vector<rtl::Variant> values);
    void ClearFilter() { SetFilterValues({}); }

    // Banded views: the band that holds the column (Position.BandIndex).
    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int v) { bandIndex_ = v; }

    // Summary of the column in the footer and in group rows.
    SummaryKind FooterKind() const { return footerKind_; }
    const std::string& FooterFormat() const { return footerFormat_; }
    void SetFooterSummary(SummaryKind kind, std::string format = {});
    SummaryKind GroupKind() const { return groupKind_; }
    const std::string& GroupFormat() const { return groupFormat_; }
    void SetGroupSummary(SummaryKind kind, std::string format = {});

    // Events of the column.
    std::function<void(GridColumn& Sender, int RecordIndex, std::string& Text)> OnGetDisplayText;
    std::function<void(GridColumn& Sender, int RecordIndex, std::string& Hint)> OnGetCellHint;
    std::function<void(GridColumn& Sender, int ButtonIndex)> OnButtonClick;
    // Properties.OnEditValueChanged: the person changed the cell's value (a
    // tick toggled, a value typed or chosen), after the value is in the
    // record (and posted when the view posts at once).
    std::function<void(GridColumn& Sender)> OnEditValueChanged;

    bool SetTranslatedText(TextProperty property, const std::string& value) override;

private:
    friend class GridTableView;
    void Changed();
    GridTableView* view_ = nullptr;
    std::string caption_;
    std::string fieldName_;
    int width_ = 64;
    bool widthGiven_ = false;
    bool visible_ = true;
    bool editing_ = true;
    bool filtering_ = true;
    ui::Alignment alignment_ = ui::Alignment::taLeftJustify;
    ui::Alignment headerAlignment_ = ui::Alignment::taLeftJustify;
    ColumnEditor editor_ = ColumnEditor::Text;
    rtl::Variant valueChecked_ = true;
    rtl::Variant valueUnchecked_ = false;
    std::string displayFormat_;
    int buttonCount_ = 1;
    StringItems items_;
    db::DataSource* listSource_ = nullptr;
    std::string listKeyFieldNames_;
    std::string listFieldNames_;
    int groupIndex_ = -1;
    ui::SortOrder sortOrder_ = ui::SortOrder::soNone;
    std::vector<rtl::Variant> filterValues_;
    int bandIndex_ = 0;
    SummaryKind footerKind_ = SummaryKind::skNone;
    std::string footerFormat_;
    SummaryKind groupKind_ = SummaryKind::skNone;
    std::string groupFormat_;
};

class GridDBColumn : public GridColumn {
    VELTA_UI_CLASS("TcxGridDBColumn")
public:
    using GridColumn::GridColumn;
};
class GridBandedColumn : public GridColumn {
    VELTA_UI_CLASS("TcxGridBandedColumn")
public:
    using GridColumn::GridColumn;
};
class GridDBBandedColumn : public GridBandedColumn {
    VELTA_UI_CLASS("TcxGridDBBandedColumn")
public:
    using GridBandedColumn::GridBandedColumn;
};

// A band of a banded view (a caption over a run of columns); HeaderColor
// paints the band's header (clDefault: the header's own).
struct GridBand {
    std::string Caption;
    int Width = 0;
    bool Visible = true;
    Color HeaderColor = clDefault;
};

// A row of a view as shown: a group row (a value of a grouped column, with
// the rows under it) or a data row (one record of the dataset).
struct GridRow {
    enum class Kind { Data, Group };
    Kind kind = Kind::Data;
    int recordIndex = -1;  // data rows: 0-based position in the dataset
    int level = 0;         // depth of grouping
    GridColumn* groupColumn = nullptr;
    rtl::Variant groupValue;
    bool expanded = false;
    int groupId = -1;  // group rows: the group's number within the view
};

using ContentStyleEvent = std::function<void(GridTableView& Sender, int RecordIndex,
                                             GridColumn* Column, CellStyle& Style)>;

// The table view of the grid kit (TcxGridTableView and its data-bound and
// banded kin): columns over the records of its data source's dataset. The
// view copies no rows: it keeps at most the order of the records (when
// sorted, grouped or filtered) and reads values by moving the dataset.
class GridTableView : public Component {
    VELTA_UI_CLASS("TcxGridTableView")
public:
    explicit GridTableView(Component* owner, std::string name = {});
    ~GridTableView() override;

    // DataController.
    db::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(db::DataSource* source);
    db::Dataset* DataSet() const { return link_.DataSet(); }
    const std::string& KeyFieldNames() const { return keyFieldNames_; }
    void SetKeyFieldNames(std::string v) { keyFieldNames_ = std::move(v); }
    // Master/detail: the fields of a detail view's records that match the
    // master record's MasterKeyFieldNames (names separated by ';').
    const std::string& MasterKeyFieldNames() const { return masterKeyFieldNames_; }
    void SetMasterKeyFieldNames(std::string v) { masterKeyFieldNames_ = std::move(v); }
    const std::string& DetailKeyFieldNames() const { return detailKeyFieldNames_; }
    void SetDetailKeyFieldNames(std::string v) { detailKeyFieldNames_ = std::move(v); }

    // Columns.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& Columns(int index) const { return *columns_.at(index); }
    const std::vector<GridColumn*>& ColumnList() const { return columns_; }
    // A column owned by the view's owner, of the kind of the view.
    GridColumn& CreateColumn(std::string name = {});
    void AddColumn(GridColumn& column);
    void RemoveColumn(GridColumn& column);
    void MoveColumn(GridColumn& column, int index);
    GridColumn* ColumnByFieldName(std::string_view fieldName) const;
    // Columns in the order of display: visible ones, by band in banded views.
    std::vector<GridColumn*> VisibleColumns() const;
    // Grouped columns by GroupIndex.
    std::vector<GridColumn*> GroupedColumns() const;

    // Options.
    bool Editing() const { return editing_; }
    void SetEditing(bool v) { editing_ = v; }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    bool Footer() const { return footer_; }
    void SetFooter(bool v) { footer_ = v; }
    bool GroupByBox() const { return groupByBox_; }
    void SetGroupByBox(bool v) { groupByBox_ = v; }
    bool GroupFooters() const { return groupFooters_; }
    void SetGroupFooters(bool v) { groupFooters_ = v; }
    // A click on a column header sorts by it (OptionsCustomize.ColumnSorting).
    bool ColumnSorting() const { return columnSorting_; }
    void SetColumnSorting(bool v) { columnSorting_ = v; }
    // Columns the records are sorted by, in order.
    const std::vector<GridColumn*>& SortedColumns() const { return sortColumns_; }
    // A change made in a cell is posted at once.
    bool ImmediatePost() const { return immediatePost_; }
    void SetImmediatePost(bool v) { immediatePost_ = v; }
    // Column titles are shown (OptionsView.Header).
    bool Header() const { return header_; }
    void SetHeader(bool v) { header_ = v; }

    // Records (after the column filters), in dataset order.
    int RecordCount() const;
    rtl::Variant Value(int recordIndex, const GridColumn& column) const;
    std::string DisplayText(int recordIndex, GridColumn& column) const;

    // Rows as shown (groups with the rows they hold when expanded).
    int RowCount() const;
    GridRow Rows(int rowIndex) const;
    // The rows of every group, all groups expanded (what export walks).
    std::vector<GridRow> AllRowsExpanded() const;
    void ExpandRow(int rowIndex, bool expand);
    // ViewData.Expand(True) / Collapse(True).
    void ExpandAll();
    void CollapseAll();
    // The text of a group row: "Caption : value".
    std::string GroupRowText(int rowIndex) const;

    // Focus: the focused row follows the dataset's current record.
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int rowIndex);
    int FocusedRecordIndex() const;
    void SetFocusedRecordIndex(int recordIndex);
    // The row that shows a record (-1: none, the record is filtered out or
    // its group is collapsed).
    int RowIndexOfRecord(int recordIndex) const;
    GridColumn* FocusedColumn() const { return focusedColumn_; }
    void SetFocusedColumn(GridColumn* column);

    // Multi-select (Controller.SelectedRecords).
    int SelectedRecordCount() const { return static_cast<int>(selected_.size()); }
    std::vector<int> SelectedRecordIndexes() const { return {selected_.begin(), selected_.end()}; }
    bool RecordSelected(int recordIndex) const { return selected_.count(recordIndex) > 0; }
    void SelectRecord(int recordIndex, bool selected);
    void SelectAll();
    void ClearSelection() { selected_.clear(); }

    // Summaries (sum, count ...) over the filtered records or one group.
    rtl::Variant FooterValue(const GridColumn& column) const;
    std::string FooterText(const GridColumn& column) const;
    rtl::Variant GroupSummaryValue(int rowIndex, const GridColumn& column) const;
    std::string GroupSummaryText(int rowIndex, const GridColumn& column) const;

    // Styles: content, odd and even rows, then OnGetContentStyle.
    CellStyle ContentStyle;
    std::optional<CellStyle> ContentOddStyle;
    std::optional<CellStyle> ContentEvenStyle;
    CellStyle CellStyleOf(int rowIndex, GridColumn& column);
    std::string CellHint(int rowIndex, GridColumn& column);

    // Banded views.
    std::vector<GridBand>& Bands() { return bands_; }

    // Master/detail (a view with a visible detail level): expanding a master
    // record shows its detail records; OnDetailExpanding may refuse it (or
    // reopen the detail query for the record).
    GridTableView* DetailView() const;
    bool MasterRecordExpanded(int recordIndex) const {
        return expandedMasters_.count(recordIndex) > 0;
    }
    void SetMasterRecordExpanded(int recordIndex, bool expand);
    void ExpandAllMasters();
    void CollapseAllMasters() {
        expandedMasters_.clear();
        ++revision_;
    }
    // The detail view's records that belong to a master record.
    std::vector<int> DetailRecordIndexes(int masterRecordIndex) const;

    // What the person does: a click on a cell (the row and column take the
    // focus; a check-box cell that can be edited toggles), a double click,
    // a click on a cell button, a click on a column header (sorts: ascending,
    // then descending), typing a value into a cell.
    void ClickCell(int rowIndex, GridColumn& column, ShiftState shift = 0);
    void DblClickCell(int rowIndex, GridColumn& column);
    void ClickCellButton(int rowIndex, GridColumn& column, int buttonIndex = 0);
    void ClickHeader(GridColumn& column);
    bool EditCell(int rowIndex, GridColumn& column, const rtl::Variant& value);
    // Picking entry `choice` of a combo-box or look-up cell's list (see
    // GridColumn::Choices): a combo writes the item's text, a look-up the
    // key of the list's row.
    bool ChooseCellItem(int rowIndex, GridColumn& column, int choice);
    // The focused cell can be edited.
    bool CellEditable(const GridColumn& column) const;
    // Keys on the grid: arrows move row and column, Space toggles a focused
    // check-box cell, F3 clicks the focused cell's first button.
    void KeyDown(Word& key, ShiftState shift);

    ContentStyleEvent OnGetContentStyle;
    std::function<void(GridTableView& Sender, int PrevRecord, int FocusedRecord)>
        OnFocusedRecordChanged;
    std::function<void(GridTableView& Sender, GridColumn& Column)> OnCellClick;
    std::function<void(GridTableView& Sender, GridColumn& Column)> OnCellDblClick;
    std::function<void(GridTableView& Sender, GridColumn& Column)> OnColumnHeaderClick;
    std::function<void(GridTableView& Sender, int MasterRecordIndex, bool& Allow)>
        OnDetailExpanding;
    KeyEvent OnKeyDown;

    KitGrid* Grid() const;
    GridLevel* Level() const { return level_; }

    // Grows whenever the rows shown may be others (data, order, filter,
    // groups or master records opened or closed): a window compares it.
    unsigned Revision() const { return revision_; }

    // Called by columns and levels.
    void Invalidate();
    void ColumnDestroyed(GridColumn* column);
    void SortChanged(GridColumn* column);
    void SetLevel(GridLevel* level) { level_ = level; }

protected:
    // The column kind this view creates.
    virtual std::unique_ptr<GridColumn> NewColumn(std::string name);

private:
    struct Group {
        int id = 0;
        int level = 0;
        GridColumn* column = nullptr;
        rtl::Variant value;
        std::vector<int> records;   // every record under the group
        std::vector<int> children;  // inner groups (ids)
    };
    void Build() const;
    void BuildRows() const;
    void AppendGroupRows(int groupId, std::vector<GridRow>& rows, bool all) const;
    bool RecordMatches(int recordIndex) const;
    rtl::Variant Summarize(const std::vector<int>& records, const GridColumn& column,
                           SummaryKind kind) const;
    std::string FormatSummary(const rtl::Variant& value, const std::string& format) const;
    void ToggleCheck(GridColumn& column);

    GridDataLink link_;
    std::string keyFieldNames_;
    std::string masterKeyFieldNames_;
    std::string detailKeyFieldNames_;
    std::vector<GridColumn*> columns_;
    std::vector<GridBand> bands_;
    bool editing_ = true;
    bool multiSelect_ = false;
    bool footer_ = false;
    bool groupByBox_ = true;
    bool groupFooters_ = false;
    bool immediatePost_ = false;
    bool header_ = true;
    bool columnSorting_ = true;
    std::vector<GridColumn*> sortColumns_;
    GridColumn* focusedColumn_ = nullptr;
    int lastFocusedRecord_ = -1;
    std::set<int> selected_;
    std::set<int> expandedMasters_;
    std::set<std::string> expandedGroups_;  // paths of the expanded groups
    GridLevel* level_ = nullptr;

    // Derived from the data, rebuilt after any change.
    mutable unsigned revision_ = 0;
    mutable bool built_ = false;
    mutable bool identity_ = true;       // records in dataset order, all of them
    mutable std::vector<int> records_;   // the records in display order (when not identity)
    mutable std::vector<Group> groups_;  // groups_[0..]: top-level first
    mutable std::vector<int> topGroups_;
    mutable std::vector<GridRow> rows_;  // only with groups
    mutable std::vector<std::string> groupPaths_;
};

class GridDBTableView : public GridTableView {
    VELTA_UI_CLASS("TcxGridDBTableView")
public:
    using GridTableView::GridTableView;

protected:
    std::unique_ptr<GridColumn> NewColumn(std::string name) override;
};

class GridBandedTableView : public GridTableView {
    VELTA_UI_CLASS("TcxGridBandedTableView")
public:
    using GridTableView::GridTableView;

protected:
    std::unique_ptr<GridColumn> NewColumn(std::string name) override;
};

class GridDBBandedTableView : public GridBandedTableView {
    VELTA_UI_CLASS("TcxGridDBBandedTableView")
public:
    using GridBandedTableView::GridBandedTableView;

protected:
    std::unique_ptr<GridColumn> NewColumn(std::string name) override;
};

// A level of the grid: a view, and detail levels below it.
class GridLevel : public Component {
    VELTA_UI_CLASS("TcxGridLevel")
public:
    explicit GridLevel(Component* owner, std::string name = {});
    ~GridLevel() override;
    GridTableView* GridView() const { return view_; }
    void SetGridView(GridTableView* view);
    GridLevel* ParentLevel() const { return parent_; }
    int Count() const { return static_cast<int>(levels_.size()); }
    GridLevel* Items(int index) const { return levels_.at(index); }
    void Add(GridLevel* level);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string v) { caption_ = std::move(v); }
    // A hidden detail level shows no detail rows (its master none to expand).
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    KitGrid* Grid() const;

private:
    friend class KitGrid;
    void Notification(Component* removed) override;
    GridTableView* view_ = nullptr;
    GridLevel* parent_ = nullptr;
    KitGrid* grid_ = nullptr;
    std::vector<GridLevel*> levels_;
    std::string caption_;
    bool visible_ = true;
};

// The inner control of a kit grid that takes the focus (TcxGridSite); keys
// go to the grid's focused view.
class GridSite : public WinControl {
    VELTA_UI_CLASS("TcxGridSite")
public:
    GridSite(Component* owner, KitGrid& grid);
    KitGrid& Grid() const { return grid_; }
    void KeyDown(Word& key, ShiftState shift) override;
    bool WantsKey(Word key) const override { return key == VK_RETURN; }

private:
    KitGrid& grid_;
};

// TcxGrid: the grid control of the kit, holding levels with their views.
class KitGrid : public WinControl {
    VELTA_UI_CLASS("TcxGrid")
public:
    explicit KitGrid(Component* owner, std::string name = {});
    ~KitGrid() override;
    using Control::Font;
    using Control::SetFont;

    // The top levels; the first level's view is the one shown.
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    GridLevel* Levels(int index) const { return levels_.at(index); }
    void AddLevel(GridLevel* level);
    // Creates a level owned by the grid's owner, showing `view`.
    GridLevel& CreateLevel(GridTableView* view, std::string name = {});
    GridLevel* ActiveLevel() const { return levels_.empty() ? nullptr : levels_.front(); }
    GridTableView* FocusedView() const;
    void SetFocusedView(GridTableView* view) { focusedView_ = view; }
    GridSite& Site() { return *site_; }
    WinControl* FocusTarget() override { return site_; }

private:
    friend class GridLevel;
    void Notification(Component* removed) override;
    GridSite* site_ = nullptr;
    std::vector<GridLevel*> levels_;
    GridTableView* focusedView_ = nullptr;
};

}  // namespace velta::ui
