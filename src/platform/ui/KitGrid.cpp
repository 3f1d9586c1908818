#include "platform/ui/KitGrid.h"

#include <algorithm>

#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"

namespace velta::ui {

namespace {

// Order of two cell values: Null first, numbers and dates by value, texts
// in the locale's order.
int CompareValues(const rtl::Variant& a, const rtl::Variant& b) {
    const bool an = a.IsNullOrEmpty(), bn = b.IsNullOrEmpty();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    using K = rtl::Variant::Kind;
    const auto numeric = [](const rtl::Variant& v) {
        return v.IsNumeric() || v.kind() == K::DateTime || v.kind() == K::Boolean;
    };
    if (numeric(a) && numeric(b)) {
        const double x = a.kind() == K::DateTime ? a.AsDateTime() : a.AsFloat();
        const double y = b.kind() == K::DateTime ? b.AsDateTime() : b.AsFloat();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return rtl::AnsiCompareStr(a.AsString(), b.AsString());
}

std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t end = names.find(';', start);
        if (end == std::string::npos)
            end = names.size();
        std::string name = rtl::Trim(names.substr(start, end - start));
        if (!name.empty())
            result.push_back(name);
        start = end + 1;
    }
    return result;
}

// Silences the view's link while it walks its own dataset.
class QuietWalk {
public:
    QuietWalk(GridDataLink& link, db::Dataset& dataset) : quiet_(link), walk_(dataset) {}
    void MoveTo(int index) { walk_.MoveTo(index); }

private:
    struct Quiet {
        explicit Quiet(GridDataLink& l) : link(l), was(l.Quiet()) { link.SetQuiet(true); }
        ~Quiet() { link.SetQuiet(was); }
        GridDataLink& link;
        bool was;
    };
    Quiet quiet_;
    DatasetWalk walk_;
};

}  // namespace

// ---- GridColumn ------------------------------------------------------------

GridColumn::GridColumn(Component* owner, std::string name) : Component(owner, std::move(name)) {}

GridColumn::~GridColumn() {
    if (view_ != nullptr)
        view_->ColumnDestroyed(this);
}

int GridColumn::Index() const {
    if (view_ == nullptr)
        return -1;
    const auto& list = view_->ColumnList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GridColumn::SetIndex(int index) {
    if (view_ != nullptr)
        view_->MoveColumn(*this, index);
}

void GridColumn::SetFieldName(std::string v) {
    fieldName_ = std::move(v);
    Changed();
}

db::Field* GridColumn::Field() const {
    db::Dataset* ds = view_ != nullptr ? view_->DataSet() : nullptr;
    if (ds == nullptr || !ds->Active() || fieldName_.empty())
        return nullptr;
    return ds->FindField(fieldName_);
}

void GridColumn::SetCheckBox(rtl::Variant valueChecked, rtl::Variant valueUnchecked) {
    editor_ = ColumnEditor::CheckBox;
    valueChecked_ = std::move(valueChecked);
    valueUnchecked_ = std::move(valueUnchecked);
}

void GridColumn::SetLookupList(db::DataSource* source, std::string keyFieldNames,
                               std::string listFieldNames) {
    listSource_ = source;
    listKeyFieldNames_ = std::move(keyFieldNames);
    listFieldNames_ = std::move(listFieldNames);
    Changed();
}

namespace {

// The open list dataset of a look-up column, or null.
db::Dataset* LookupList(const GridColumn& column) {
    if (column.Editor() != ColumnEditor::LookupComboBox || column.ListSource() == nullptr)
        return nullptr;
    db::Dataset* list = column.ListSource()->DataSet();
    if (list == nullptr || !list->Active() || column.KeyFieldNames().empty() ||
        column.ListFieldNames().empty())
        return nullptr;
    return list;
}

}  // namespace

std::vector<std::string> GridColumn::Choices() const {
    if (editor_ == ColumnEditor::ComboBox)
        return items_.Strings();
    std::vector<std::string> choices;
    db::Dataset* list = LookupList(*this);
    if (list == nullptr)
        return choices;
    db::Field& text = list->FieldByName(listFieldNames_);
    DatasetWalk walk(*list);
    const int count = list->RecordCount();
    for (int i = 0; i < count; ++i) {
        walk.MoveTo(i);
        choices.push_back(text.AsString());
    }
    return choices;
}

void GridColumn::SetGroupIndex(int index) {
    groupIndex_ = index;
    Changed();
}

void GridColumn::SetSortOrder(ui::SortOrder order) {
    sortOrder_ = order;
    if (view_ != nullptr)
        view_->SortChanged(this);
}

void GridColumn::SetFilterValues(std::vector<rtl::Variant> values) {
    filterValues_ = std::move(values);
    Changed();
}

void GridColumn::SetFooterSummary(SummaryKind kind, std::string format) {
    footerKind_ = kind;
    footerFormat_ = std::move(format);
}

void GridColumn::SetGroupSummary(SummaryKind kind, std::string format) {
    groupKind_ = kind;
    groupFormat_ = std::move(format);
}

bool GridColumn::SetTranslatedText(TextProperty property, const std::string& value) {
    if (property != TextProperty::Caption)
        return false;
    caption_ = value;
    return true;
}

void GridColumn::Changed() {
    if (view_ != nullptr)
        view_->Invalidate();
}

// ---- GridTableView: columns and data ----------------------------------------

GridTableView::GridTableView(Component* owner, std::string name)
    : Component(owner, std::move(name)), link_([this] { Invalidate(); }) {
    link_.OnScrolled = [this] {
        const int now = FocusedRecordIndex();
        if (now == lastFocusedRecord_)
            return;
        const int previous = lastFocusedRecord_;
        lastFocusedRecord_ = now;
        if (OnFocusedRecordChanged)
            OnFocusedRecordChanged(*this, previous, now);
    };
}

GridTableView::~GridTableView() {
    for (GridColumn* column : columns_)
        column->view_ = nullptr;
    if (level_ != nullptr)
        level_->SetGridView(nullptr);
}

void GridTableView::SetDataSource(db::DataSource* source) {
    link_.SetDataSource(source);
    Invalidate();
}

std::unique_ptr<GridColumn> GridTableView::NewColumn(std::string name) {
    return std::make_unique<GridColumn>(Owner(), std::move(name));
}
std::unique_ptr<GridColumn> GridDBTableView::NewColumn(std::string name) {
    return std::make_unique<GridDBColumn>(Owner(), std::move(name));
}
std::unique_ptr<GridColumn> GridBandedTableView::NewColumn(std::string name) {
    return std::make_unique<GridBandedColumn>(Owner(), std::move(name));
}
std::unique_ptr<GridColumn> GridDBBandedTableView::NewColumn(std::string name) {
    return std::make_unique<GridDBBandedColumn>(Owner(), std::move(name));
}

GridColumn& GridTableView::CreateColumn(std::string name) {
    if (Owner() == nullptr)
        throw EInvalidOperation("A view without an owner cannot create columns");
    std::unique_ptr<GridColumn> column = NewColumn(std::move(name));
    GridColumn* raw = column.get();
    Owner()->Adopt(std::move(column));
    AddColumn(*raw);
    return *raw;
}

void GridTableView::AddColumn(GridColumn& column) {
    if (column.view_ == this)
        return;
    if (column.view_ != nullptr)
        column.view_->RemoveColumn(column);
    column.view_ = this;
    columns_.push_back(&column);
    if (column.sortOrder_ != ui::SortOrder::soNone)
        sortColumns_.push_back(&column);
    Invalidate();
}

void GridTableView::MoveColumn(GridColumn& column, int index) {
    auto it = std::find(columns_.begin(), columns_.end(), &column);
    if (it == columns_.end())
        return;
    columns_.erase(it);
    index = std::clamp(index, 0, static_cast<int>(columns_.size()));
    columns_.insert(columns_.begin() + index, &column);
}

void GridTableView::RemoveColumn(GridColumn& column) {
    ColumnDestroyed(&column);
    column.view_ = nullptr;
}

void GridTableView::ColumnDestroyed(GridColumn* column) {
    columns_.erase(std::remove(columns_.begin(), columns_.end(), column), columns_.end());
    sortColumns_.erase(std::remove(sortColumns_.begin(), sortColumns_.end(), column),
                       sortColumns_.end());
    if (focusedColumn_ == column)
        focusedColumn_ = nullptr;
    Invalidate();
}

void GridTableView::SortChanged(GridColumn* column) {
    sortColumns_.erase(std::remove(sortColumns_.begin(), sortColumns_.end(), column),
                       sortColumns_.end());
    if (column->SortOrder() != ui::SortOrder::soNone)
        sortColumns_.push_back(column);
    Invalidate();
}

GridColumn* GridTableView::ColumnByFieldName(std::string_view fieldName) const {
    for (GridColumn* column : columns_) {
        if (rtl::SameText(column->FieldName(), fieldName))
            return column;
    }
    return nullptr;
}

std::vector<GridColumn*> GridTableView::VisibleColumns() const {
    std::vector<GridColumn*> result;
    for (GridColumn* column : columns_) {
        const bool bandShown = bands_.empty() || column->BandIndex() < 0 ||
                               column->BandIndex() >= static_cast<int>(bands_.size()) ||
                               bands_[column->BandIndex()].Visible;
        if (column->Visible() && bandShown)
            result.push_back(column);
    }
    if (!bands_.empty())
        std::stable_sort(result.begin(), result.end(), [](GridColumn* a, GridColumn* b) {
            return a->BandIndex() < b->BandIndex();
        });
    return result;
}

std::vector<GridColumn*> GridTableView::GroupedColumns() const {
    std::vector<GridColumn*> result;
    for (GridColumn* column : columns_) {
        if (column->GroupIndex() >= 0)
            result.push_back(column);
    }
    std::stable_sort(result.begin(), result.end(), [](GridColumn* a, GridColumn* b) {
        return a->GroupIndex() < b->GroupIndex();
    });
    return result;
}

void GridTableView::Invalidate() {
    built_ = false;
    ++revision_;
}

// ---- building the order -----------------------------------------------------

void GridTableView::Build() const {
    if (built_)
        return;
    built_ = true;
    identity_ = true;
    records_.clear();
    groups_.clear();
    topGroups_.clear();
    rows_.clear();
    groupPaths_.clear();
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active())
        return;
    std::vector<GridColumn*> filtered;
    for (GridColumn* column : columns_) {
        if (!column->FilterValues().empty() && column->Field() != nullptr)
            filtered.push_back(column);
    }
    std::vector<GridColumn*> grouped = GroupedColumns();
    grouped.erase(std::remove_if(grouped.begin(), grouped.end(),
                                 [](GridColumn* c) { return c->Field() == nullptr; }),
                  grouped.end());
    std::vector<GridColumn*> keyed = grouped;
    for (GridColumn* column : sortColumns_) {
        if (std::find(keyed.begin(), keyed.end(), column) == keyed.end())
            keyed.push_back(column);
    }
    keyed.erase(std::remove_if(keyed.begin(), keyed.end(),
                               [](GridColumn* c) { return c->Field() == nullptr; }),
                keyed.end());
    if (filtered.empty() && keyed.empty())
        return;
    identity_ = false;

    // One pass over the dataset: the filter, and the keys of the sorted and
    // grouped columns (only those values are kept, never whole rows).
    const int count = ds->RecordCount();
    std::vector<rtl::Variant> keys;
    keys.reserve(static_cast<std::size_t>(count) * keyed.size());
    {
        QuietWalk walk(const_cast<GridDataLink&>(link_), *ds);
        for (int i = 0; i < count; ++i) {
            walk.MoveTo(i);
            bool accepted = true;
            for (GridColumn* column : filtered) {
                const std::string text = rtl::VarToStr(column->Field()->Value());
                const auto& allowed = column->FilterValues();
                if (std::none_of(allowed.begin(), allowed.end(), [&text](const rtl::Variant& v) {
                        return rtl::VarToStr(v) == text;
                    })) {
                    accepted = false;
                    break;
                }
            }
            if (!accepted)
                continue;
            records_.push_back(i);
            for (GridColumn* column : keyed)
                keys.push_back(column->Field()->Value());
        }
    }
    const std::size_t width = keyed.size();
    std::vector<int> position(records_.size());
    for (std::size_t i = 0; i < position.size(); ++i)
        position[i] = static_cast<int>(i);
    auto key = [&](int pos, std::size_t k) -> const rtl::Variant& { return keys[pos * width + k]; };
    std::stable_sort(position.begin(), position.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < width; ++k) {
            int c = CompareValues(key(a, k), key(b, k));
            const bool descending = keyed[k]->SortOrder() == ui::SortOrder::soDescending;
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<int> ordered;
    ordered.reserve(position.size());
    for (int pos : position)
        ordered.push_back(records_[pos]);
    records_ = std::move(ordered);

    if (grouped.empty())
        return;
    // Nested groups along the sorted records.
    std::vector<int> open(grouped.size(), -1);
    for (std::size_t r = 0; r < position.size(); ++r) {
        const int pos = position[r];
        const int record = records_[r];
        for (std::size_t level = 0; level < grouped.size(); ++level) {
            const rtl::Variant& value = key(pos, level);
            int id = open[level];
            if (id < 0 || CompareValues(groups_[id].value, value) != 0) {
                Group group;
                group.id = static_cast<int>(groups_.size());
                group.level = static_cast<int>(level);
                group.column = grouped[level];
                group.value = value;
                const std::string parentPath =
                    level == 0 ? std::string() : groupPaths_[open[level - 1]];
                groupPaths_.push_back(parentPath + "\x1f" + rtl::VarToStr(value));
                groups_.push_back(std::move(group));
                id = static_cast<int>(groups_.size()) - 1;
                if (level == 0)
                    topGroups_.push_back(id);
                else
                    groups_[open[level - 1]].children.push_back(id);
                open[level] = id;
                for (std::size_t inner = level + 1; inner < grouped.size(); ++inner)
                    open[inner] = -1;
            }
            groups_[id].records.push_back(record);
        }
    }
    BuildRows();
}

void GridTableView::AppendGroupRows(int groupId, std::vector<GridRow>& rows, bool all) const {
    const Group& group = groups_[groupId];
    GridRow row;
    row.kind = GridRow::Kind::Group;
    row.level = group.level;
    row.groupColumn = group.column;
    row.groupValue = group.value;
    row.groupId = groupId;
    row.expanded = all || expandedGroups_.count(groupPaths_[groupId]) > 0;
    if (!group.records.empty())
        row.recordIndex = group.records.front();
    rows.push_back(row);
    if (!row.expanded)
        return;
    if (!group.children.empty()) {
        for (int child : group.children)
            AppendGroupRows(child, rows, all);
        return;
    }
    for (int record : group.records) {
        GridRow data;
        data.recordIndex = record;
        data.level = group.level + 1;
        rows.push_back(data);
    }
}

void GridTableView::BuildRows() const {
    ++revision_;
    rows_.clear();
    for (int id : topGroups_)
        AppendGroupRows(id, rows_, false);
}

int GridTableView::RecordCount() const {
    Build();
    if (identity_) {
        db::Dataset* ds = DataSet();
        return ds != nullptr && ds->Active() ? ds->RecordCount() : 0;
    }
    return static_cast<int>(records_.size());
}

int GridTableView::RowCount() const {
    Build();
    return groups_.empty() ? RecordCount() : static_cast<int>(rows_.size());
}

GridRow GridTableView::Rows(int rowIndex) const {
    Build();
    if (rowIndex < 0 || rowIndex >= RowCount())
        throw EInvalidOperation("Row index out of range (" + std::to_string(rowIndex) + ")");
    if (!groups_.empty())
        return rows_[rowIndex];
    GridRow row;
    row.recordIndex = identity_ ? rowIndex : records_[rowIndex];
    return row;
}

std::vector<GridRow> GridTableView::AllRowsExpanded() const {
    Build();
    std::vector<GridRow> rows;
    if (groups_.empty()) {
        const int count = RecordCount();
        rows.reserve(count);
        for (int i = 0; i < count; ++i)
            rows.push_back(Rows(i));
        return rows;
    }
    for (int id : topGroups_)
        AppendGroupRows(id, rows, true);
    return rows;
}

void GridTableView::ExpandRow(int rowIndex, bool expand) {
    const GridRow row = Rows(rowIndex);
    if (row.kind != GridRow::Kind::Group)
        return;
    if (expand)
        expandedGroups_.insert(groupPaths_[row.groupId]);
    else
        expandedGroups_.erase(groupPaths_[row.groupId]);
    BuildRows();
}

void GridTableView::ExpandAll() {
    Build();
    for (const std::string& path : groupPaths_)
        expandedGroups_.insert(path);
    BuildRows();
}

void GridTableView::CollapseAll() {
    expandedGroups_.clear();
    Build();
    BuildRows();
}

std::string GridTableView::GroupRowText(int rowIndex) const {
    const GridRow row = Rows(rowIndex);
    if (row.kind != GridRow::Kind::Group)
        return {};
    return row.groupColumn->Caption() + " : " + rtl::VarToStr(row.groupValue);
}

// ---- values ----------------------------------------------------------------

rtl::Variant GridTableView::Value(int recordIndex, const GridColumn& column) const {
    db::Field* field = column.Field();
    if (field == nullptr)
        return rtl::Variant::Null();
    db::Dataset* ds = DataSet();
    if (ds->RecNo() - 1 == recordIndex)
        return field->Value();
    QuietWalk walk(const_cast<GridDataLink&>(link_), *ds);
    walk.MoveTo(recordIndex);
    return field->Value();
}

std::string GridTableView::DisplayText(int recordIndex, GridColumn& column) const {
    db::Field* field = column.Field();
    std::string text;
    if (field != nullptr) {
        db::Dataset* ds = DataSet();
        auto read = [&] {
            // A look-up cell shows the list's text for its key (nothing while
            // the list is closed).
            if (column.Editor() == ColumnEditor::LookupComboBox && column.ListSource() != nullptr) {
                db::Dataset* list = LookupList(column);
                if (list != nullptr && !field->IsNull())
                    text = rtl::VarToStr(list->Lookup(column.KeyFieldNames(), {field->Value()},
                                                      column.ListFieldNames()));
                return;
            }
            text = FormatCellText(*field, column.DisplayFormat());
        };
        if (ds->RecNo() - 1 == recordIndex) {
            read();
        } else {
            QuietWalk walk(const_cast<GridDataLink&>(link_), *ds);
            walk.MoveTo(recordIndex);
            read();
        }
    }
    if (column.OnGetDisplayText)
        column.OnGetDisplayText(column, recordIndex, text);
    return text;
}

// ---- focus and selection ---------------------------------------------------

int GridTableView::FocusedRecordIndex() const {
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return -1;
    return ds->RecNo() - 1;
}

void GridTableView::SetFocusedRecordIndex(int recordIndex) {
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active() || recordIndex < 0)
        return;
    ds->SetRecNo(recordIndex + 1);
}

int GridTableView::FocusedRowIndex() const {
    return RowIndexOfRecord(FocusedRecordIndex());
}

int GridTableView::RowIndexOfRecord(int record) const {
    if (record < 0)
        return -1;
    Build();
    if (identity_)
        return record;
    if (groups_.empty()) {
        auto it = std::find(records_.begin(), records_.end(), record);
        return it == records_.end() ? -1 : static_cast<int>(it - records_.begin());
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].kind == GridRow::Kind::Data && rows_[i].recordIndex == record)
            return static_cast<int>(i);
    }
    return -1;
}

void GridTableView::SetFocusedRowIndex(int rowIndex) {
    const GridRow row = Rows(rowIndex);
    if (row.kind == GridRow::Kind::Data)
        SetFocusedRecordIndex(row.recordIndex);
}

void GridTableView::SetFocusedColumn(GridColumn* column) {
    focusedColumn_ = column;
}

void GridTableView::SelectRecord(int recordIndex, bool selected) {
    if (selected) {
        if (!multiSelect_)
            selected_.clear();
        selected_.insert(recordIndex);
    } else {
        selected_.erase(recordIndex);
    }
}

void GridTableView::SelectAll() {
    if (!multiSelect_)
        return;
    const int count = RecordCount();
    for (int i = 0; i < count; ++i)
        selected_.insert(identity_ ? i : records_[i]);
}

// ---- summaries -------------------------------------------------------------

rtl::Variant GridTableView::Summarize(const std::vector<int>& records, const GridColumn& column,
                                      SummaryKind kind) const {
    if (kind == SummaryKind::skNone)
        return rtl::Variant::Null();
    if (kind == SummaryKind::skCount)
        return static_cast<int>(records.size());
    db::Field* field = column.Field();
    if (field == nullptr)
        return rtl::Variant::Null();
    double sum = 0, lo = 0, hi = 0;
    int n = 0;
    QuietWalk walk(const_cast<GridDataLink&>(link_), *DataSet());
    for (int record : records) {
        walk.MoveTo(record);
        if (field->IsNull())
            continue;
        const double v = field->AsFloat();
        lo = n == 0 ? v : std::min(lo, v);
        hi = n == 0 ? v : std::max(hi, v);
        sum += v;
        ++n;
    }
    switch (kind) {
        case SummaryKind::skSum:
            return sum;
        case SummaryKind::skMin:
            return n == 0 ? rtl::Variant::Null() : rtl::Variant(lo);
        case SummaryKind::skMax:
            return n == 0 ? rtl::Variant::Null() : rtl::Variant(hi);
        case SummaryKind::skAverage:
            return n == 0 ? rtl::Variant::Null() : rtl::Variant(sum / n);
        default:
            return rtl::Variant::Null();
    }
}

std::string GridTableView::FormatSummary(const rtl::Variant& value,
                                         const std::string& format) const {
    if (value.IsNull())
        return {};
    if (format.empty())
        return value.AsString();
    return rtl::FormatFloat(format, value.AsFloat());
}

rtl::Variant GridTableView::FooterValue(const GridColumn& column) const {
    Build();
    std::vector<int> all;
    if (identity_) {
        const int count = RecordCount();
        all.resize(count);
        for (int i = 0; i < count; ++i)
            all[i] = i;
    }
    return Summarize(identity_ ? all : records_, column, column.FooterKind());
}

std::string GridTableView::FooterText(const GridColumn& column) const {
    return FormatSummary(FooterValue(column), column.FooterFormat());
}

rtl::Variant GridTableView::GroupSummaryValue(int rowIndex, const GridColumn& column) const {
    const GridRow row = Rows(rowIndex);
    if (row.kind != GridRow::Kind::Group)
        return rtl::Variant::Null();
    return Summarize(groups_[row.groupId].records, column, column.GroupKind());
}

std::string GridTableView::GroupSummaryText(int rowIndex, const GridColumn& column) const {
    return FormatSummary(GroupSummaryValue(rowIndex, column), column.GroupFormat());
}

// ---- styles and hints ------------------------------------------------------

CellStyle GridTableView::CellStyleOf(int rowIndex, GridColumn& column) {
    const GridRow row = Rows(rowIndex);
    CellStyle style = ContentStyle;
    if (rowIndex % 2 == 1 && ContentOddStyle)
        style = *ContentOddStyle;
    else if (rowIndex % 2 == 0 && ContentEvenStyle)
        style = *ContentEvenStyle;
    if (OnGetContentStyle && row.kind == GridRow::Kind::Data)
        OnGetContentStyle(*this, row.recordIndex, &column, style);
    return style;
}

std::string GridTableView::CellHint(int rowIndex, GridColumn& column) {
    const GridRow row = Rows(rowIndex);
    std::string hint;
    if (column.OnGetCellHint && row.kind == GridRow::Kind::Data)
        column.OnGetCellHint(column, row.recordIndex, hint);
    return hint;
}

// ---- master / detail -------------------------------------------------------

GridTableView* GridTableView::DetailView() const {
    if (level_ == nullptr)
        return nullptr;
    for (int i = 0; i < level_->Count(); ++i) {
        if (level_->Items(i)->Visible())
            return level_->Items(i)->GridView();
    }
    return nullptr;
}

void GridTableView::SetMasterRecordExpanded(int recordIndex, bool expand) {
    ++revision_;
    if (!expand) {
        expandedMasters_.erase(recordIndex);
        return;
    }
    if (DetailView() == nullptr || expandedMasters_.count(recordIndex) > 0)
        return;
    bool allow = true;
    if (OnDetailExpanding)
        OnDetailExpanding(*this, recordIndex, allow);
    if (allow)
        expandedMasters_.insert(recordIndex);
}

void GridTableView::ExpandAllMasters() {
    const int count = RecordCount();
    for (int i = 0; i < count; ++i)
        SetMasterRecordExpanded(identity_ ? i : records_[i], true);
}

std::vector<int> GridTableView::DetailRecordIndexes(int masterRecordIndex) const {
    std::vector<int> result;
    GridTableView* detail = DetailView();
    db::Dataset* master = DataSet();
    db::Dataset* details = detail != nullptr ? detail->DataSet() : nullptr;
    if (details == nullptr || master == nullptr || !master->Active() || !details->Active())
        return result;
    const auto masterNames = SplitNames(detail->MasterKeyFieldNames());
    const auto detailNames = SplitNames(detail->DetailKeyFieldNames());
    if (masterNames.empty() || masterNames.size() != detailNames.size())
        return result;
    std::vector<std::string> keys;
    {
        QuietWalk walk(const_cast<GridDataLink&>(link_), *master);
        walk.MoveTo(masterRecordIndex);
        for (const std::string& name : masterNames)
            keys.push_back(master->FieldByName(name).AsString());
    }
    const int count = detail->RecordCount();
    QuietWalk walk(const_cast<GridDataLink&>(detail->link_), *details);
    for (int i = 0; i < count; ++i) {
        const int record = detail->identity_ ? i : detail->records_[i];
        walk.MoveTo(record);
        bool match = true;
        for (std::size_t k = 0; k < detailNames.size() && match; ++k)
            match = details->FieldByName(detailNames[k]).AsString() == keys[k];
        if (match)
            result.push_back(record);
    }
    return result;
}

// ---- what the person does --------------------------------------------------

bool GridTableView::CellEditable(const GridColumn& column) const {
    db::Dataset* ds = DataSet();
    db::Field* field = column.Field();
    return editing_ && column.Editing() && ds != nullptr && ds->Active() && ds->CanModify() &&
           field != nullptr && !field->ReadOnly() && !field->Calculated() && !field->Lookup();
}

void GridTableView::ToggleCheck(GridColumn& column) {
    db::Field* field = column.Field();
    const bool checked = rtl::VarToStr(field->Value()) == rtl::VarToStr(column.ValueChecked());
    EditCell(FocusedRowIndex(), column, checked ? column.ValueUnchecked() : column.ValueChecked());
}

void GridTableView::ClickCell(int rowIndex, GridColumn& column, ShiftState shift) {
    const GridRow row = Rows(rowIndex);
    if (row.kind == GridRow::Kind::Group) {
        ExpandRow(rowIndex, !row.expanded);
        return;
    }
    SetFocusedRecordIndex(row.recordIndex);
    SetFocusedColumn(&column);
    if (multiSelect_ && (shift & ssCtrl))
        SelectRecord(row.recordIndex, !RecordSelected(row.recordIndex));
    else {
        selected_.clear();
        selected_.insert(row.recordIndex);
    }
    if (column.Editor() == ColumnEditor::CheckBox && CellEditable(column))
        ToggleCheck(column);
    if (OnCellClick)
        OnCellClick(*this, column);
}

void GridTableView::DblClickCell(int rowIndex, GridColumn& column) {
    const GridRow row = Rows(rowIndex);
    if (row.kind == GridRow::Kind::Data) {
        SetFocusedRecordIndex(row.recordIndex);
        SetFocusedColumn(&column);
    }
    if (OnCellDblClick)
        OnCellDblClick(*this, column);
}

void GridTableView::ClickCellButton(int rowIndex, GridColumn& column, int buttonIndex) {
    if (column.Editor() != ColumnEditor::ButtonEdit || buttonIndex < 0 ||
        buttonIndex >= column.ButtonCount())
        throw EInvalidOperation("Column " + column.Name() + " has no button " +
                                std::to_string(buttonIndex));
    SetFocusedRowIndex(rowIndex);
    SetFocusedColumn(&column);
    if (column.OnButtonClick)
        column.OnButtonClick(column, buttonIndex);
}

void GridTableView::ClickHeader(GridColumn& column) {
    if (OnColumnHeaderClick)
        OnColumnHeaderClick(*this, column);
    if (!columnSorting_)
        return;
    const ui::SortOrder next = column.SortOrder() == ui::SortOrder::soAscending
                                   ? ui::SortOrder::soDescending
                                   : ui::SortOrder::soAscending;
    for (GridColumn* other : std::vector<GridColumn*>(sortColumns_)) {
        if (other != &column)
            other->SetSortOrder(ui::SortOrder::soNone);
    }
    column.SetSortOrder(next);
}

bool GridTableView::EditCell(int rowIndex, GridColumn& column, const rtl::Variant& value) {
    SetFocusedRowIndex(rowIndex);
    SetFocusedColumn(&column);
    if (!CellEditable(column))
        return false;
    db::Dataset* ds = DataSet();
    if (ds->State() != db::DatasetState::Edit && ds->State() != db::DatasetState::Insert) {
        if (!DataSource()->AutoEdit())
            return false;
        DataSource()->Edit();
    }
    column.Field()->SetValue(value);
    if (immediatePost_)
        ds->Post();
    if (column.OnEditValueChanged)
        column.OnEditValueChanged(column);
    return true;
}

bool GridTableView::ChooseCellItem(int rowIndex, GridColumn& column, int choice) {
    if (column.Editor() == ColumnEditor::ComboBox) {
        if (choice < 0 || choice >= column.Items().Count())
            throw EInvalidOperation("Column " + column.Name() + " has no item " +
                                    std::to_string(choice));
        return EditCell(rowIndex, column, rtl::Variant(column.Items()[choice]));
    }
    db::Dataset* list = LookupList(column);
    if (list == nullptr || choice < 0 || choice >= list->RecordCount())
        throw EInvalidOperation("Column " + column.Name() + " has no list entry " +
                                std::to_string(choice));
    rtl::Variant key;
    {
        DatasetWalk walk(*list);
        walk.MoveTo(choice);
        key = list->FieldByName(column.KeyFieldNames()).Value();
    }
    return EditCell(rowIndex, column, key);
}

void GridTableView::KeyDown(Word& key, ShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    const int row = FocusedRowIndex();
    const std::vector<GridColumn*> visible = VisibleColumns();
    auto columnAt = [&](int delta) {
        auto it = std::find(visible.begin(), visible.end(), focusedColumn_);
        int i = it == visible.end() ? 0 : static_cast<int>(it - visible.begin()) + delta;
        if (!visible.empty())
            focusedColumn_ = visible[std::clamp(i, 0, static_cast<int>(visible.size()) - 1)];
    };
    switch (key) {
        case VK_UP:
        case VK_DOWN: {
            const int target = row + (key == VK_UP ? -1 : 1);
            for (int r = target; r >= 0 && r < RowCount(); r += key == VK_UP ? -1 : 1) {
                if (Rows(r).kind == GridRow::Kind::Data) {
                    SetFocusedRowIndex(r);
                    break;
                }
            }
            break;
        }
        case VK_LEFT:
            columnAt(-1);
            break;
        case VK_RIGHT:
            columnAt(1);
            break;
        case VK_SPACE:
            if (focusedColumn_ != nullptr && focusedColumn_->Editor() == ColumnEditor::CheckBox &&
                CellEditable(*focusedColumn_) && row >= 0)
                ToggleCheck(*focusedColumn_);
            break;
        case VK_F3:
            if (focusedColumn_ != nullptr && focusedColumn_->Editor() == ColumnEditor::ButtonEdit &&
                focusedColumn_->OnButtonClick)
                focusedColumn_->OnButtonClick(*focusedColumn_, 0);
            break;
        default:
            return;
    }
    key = 0;
}

KitGrid* GridTableView::Grid() const {
    return level_ != nullptr ? level_->Grid() : nullptr;
}

// ---- levels and the grid ----------------------------------------------------

GridLevel::GridLevel(Component* owner, std::string name) : Component(owner, std::move(name)) {}

GridLevel::~GridLevel() {
    if (view_ != nullptr)
        view_->SetLevel(nullptr);
    for (GridLevel* level : levels_)
        level->parent_ = nullptr;
    if (parent_ != nullptr)
        parent_->levels_.erase(std::remove(parent_->levels_.begin(), parent_->levels_.end(), this),
                               parent_->levels_.end());
    if (grid_ != nullptr)
        grid_->levels_.erase(std::remove(grid_->levels_.begin(), grid_->levels_.end(), this),
                             grid_->levels_.end());
}

void GridLevel::SetGridView(GridTableView* view) {
    if (view_ != nullptr && view_ != view) {
        view_->SetLevel(nullptr);
        view_->RemoveFreeNotification(this);
    }
    view_ = view;
    if (view != nullptr) {
        view->SetLevel(this);
        view->FreeNotification(this);
    }
}

void GridLevel::Notification(Component* removed) {
    if (removed == view_)
        view_ = nullptr;
}

void GridLevel::Add(GridLevel* level) {
    level->parent_ = this;
    levels_.push_back(level);
}

KitGrid* GridLevel::Grid() const {
    const GridLevel* top = this;
    while (top->parent_ != nullptr)
        top = top->parent_;
    return top->grid_;
}

GridSite::GridSite(Component* owner, KitGrid& grid) : WinControl(owner), grid_(grid) {
    SetTabStop(true);
}

void GridSite::KeyDown(Word& key, ShiftState shift) {
    WinControl::KeyDown(key, shift);
    if (Grid().OnKeyDown)
        Grid().OnKeyDown(&Grid(), key, shift);
    if (key == 0)
        return;
    if (GridTableView* view = grid_.FocusedView())
        view->KeyDown(key, shift);
}

KitGrid::KitGrid(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetDefaultSize(250, 200);
    site_ = Create<GridSite>(this, *this);
    site_->SetParent(this);
    site_->SetAlign(ui::Align::alClient);
}

KitGrid::~KitGrid() {
    for (GridLevel* level : levels_)
        level->grid_ = nullptr;
}

void KitGrid::AddLevel(GridLevel* level) {
    level->grid_ = this;
    levels_.push_back(level);
}

GridLevel& KitGrid::CreateLevel(GridTableView* view, std::string name) {
    Component* owner = Owner() != nullptr ? Owner() : this;
    auto* level = Create<GridLevel>(owner, std::move(name));
    level->SetGridView(view);
    AddLevel(level);
    return *level;
}

GridTableView* KitGrid::FocusedView() const {
    if (focusedView_ != nullptr)
        return focusedView_;
    return levels_.empty() ? nullptr : levels_.front()->GridView();
}

void KitGrid::Notification(Component* removed) {
    if (removed == focusedView_)
        focusedView_ = nullptr;
}

}  // namespace velta::ui
