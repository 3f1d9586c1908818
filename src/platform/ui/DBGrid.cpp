#include "platform/ui/DBGrid.h"

#include <algorithm>

namespace velta::ui {

int DBGridColumn::Index() const {
    for (int i = 0; i < grid_.ColumnCount(); ++i) {
        if (&grid_.Columns(i) == this)
            return i;
    }
    return -1;
}

db::Field* DBGridColumn::Field() const {
    db::Dataset* ds = grid_.DataSet();
    if (ds == nullptr || !ds->Active() || FieldName.empty())
        return nullptr;
    return ds->FindField(FieldName);
}

std::string DBGridColumn::Caption() const {
    if (!TitleCaption.empty())
        return TitleCaption;
    db::Field* field = Field();
    return field != nullptr ? field->DisplayLabel() : FieldName;
}

DBGrid::DBGrid(Component* owner, std::string name)
    : WinControl(owner, std::move(name)), link_([this] { DataChanged(); }) {
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultSize(320, 120);
}

DBGrid::~DBGrid() {
    try {
        RemoveColumnFilters();
    } catch (...) {
    }
}

void DBGrid::SetDataSource(db::DataSource* source) {
    link_.SetDataSource(source);
    DataChanged();
}

void DBGrid::DataChanged() {
    fieldColumnsValid_ = false;
    Changed("Data");
}

int DBGrid::ColumnCount() const {
    if (persistent_)
        return static_cast<int>(columns_.size());
    if (!fieldColumnsValid_) {
        fieldColumns_.clear();
        db::Dataset* ds = DataSet();
        if (ds != nullptr && ds->Active()) {
            for (db::Field* field : ds->FieldList()) {
                if (!field->Visible())
                    continue;
                auto column = std::make_unique<DBGridColumn>(const_cast<DBGrid&>(*this));
                column->FieldName = field->FieldName();
                fieldColumns_.push_back(std::move(column));
            }
        }
        fieldColumnsValid_ = true;
    }
    return static_cast<int>(fieldColumns_.size());
}

DBGridColumn& DBGrid::Columns(int index) {
    const int count = ColumnCount();
    if (index < 0 || index >= count)
        throw EInvalidOperation("Grid index out of range (" + std::to_string(index) + ")");
    return persistent_ ? *columns_[index] : *fieldColumns_[index];
}

DBGridColumn& DBGrid::AddColumn(std::string fieldName, std::string caption, int width) {
    persistent_ = true;
    auto column = std::make_unique<DBGridColumn>(*this);
    column->FieldName = std::move(fieldName);
    column->TitleCaption = std::move(caption);
    column->Width = width;
    columns_.push_back(std::move(column));
    return *columns_.back();
}

void DBGrid::ClearColumns() {
    columns_.clear();
    persistent_ = false;
    fieldColumnsValid_ = false;
}

void DBGrid::SetSelectedIndex(int index) {
    const int count = ColumnCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (index == selectedIndex_)
        return;
    if (OnColExit)
        OnColExit(this);
    selectedIndex_ = index;
    Changed("SelectedIndex");
    if (OnColEnter)
        OnColEnter(this);
}

db::Field* DBGrid::SelectedField() const {
    auto* self = const_cast<DBGrid*>(this);
    return selectedIndex_ < ColumnCount() ? self->Columns(selectedIndex_).Field() : nullptr;
}

std::string DBGrid::CellText(int column) const {
    DBGridColumn& col = const_cast<DBGrid*>(this)->Columns(column);
    db::Field* field = col.Field();
    return field != nullptr ? FormatCellText(*field, col.DisplayFormat) : std::string();
}

CellStyle DBGrid::CellStyleOf(int column) {
    CellStyle style;
    DBGridColumn& col = Columns(column);
    style.Background = col.ColumnColor;
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, col, style);
    return style;
}

bool DBGrid::CurrentRowSelected() const {
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return false;
    const db::Bookmark current = ds->GetBookmark();
    return std::any_of(selectedRows_.begin(), selectedRows_.end(),
                       [&current](const db::Bookmark& b) { return b.id == current.id; });
}

void DBGrid::SetCurrentRowSelected(bool selected) {
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    const db::Bookmark current = ds->GetBookmark();
    selectedRows_.erase(
        std::remove_if(selectedRows_.begin(), selectedRows_.end(),
                       [&current](const db::Bookmark& b) { return b.id == current.id; }),
        selectedRows_.end());
    if (selected)
        selectedRows_.push_back(current);
}

void DBGrid::ClickTitle(int column) {
    DBGridColumn& col = Columns(column);
    if (OnTitleClick)
        OnTitleClick(col);
}

void DBGrid::ClickCell(int column, ShiftState shift) {
    SetSelectedIndex(column);
    if ((options_ & dgMultiSelect) != 0) {
        if (shift & ssCtrl) {
            SetCurrentRowSelected(!CurrentRowSelected());
        } else {
            selectedRows_.clear();
            SetCurrentRowSelected(true);
        }
    }
    if (OnCellClick)
        OnCellClick(Columns(column));
}

bool DBGrid::CellEditable(int column) const {
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active() || column < 0 || column >= ColumnCount())
        return false;
    DBGridColumn& shown = const_cast<DBGrid*>(this)->Columns(column);
    db::Field* field = shown.Field();
    return field != nullptr && !readOnly_ && (options_ & dgEditing) != 0 && !shown.ReadOnly &&
           !field->ReadOnly() && !field->Calculated() && ds->CanModify() &&
           (!field->Lookup() || field->LookupDataSet() != nullptr);
}

std::vector<std::string> DBGrid::CellChoices(int column) const {
    std::vector<std::string> choices;
    if (column < 0 || column >= ColumnCount())
        return choices;
    db::Field* field = const_cast<DBGrid*>(this)->Columns(column).Field();
    db::Dataset* list = field != nullptr && field->Lookup() ? field->LookupDataSet() : nullptr;
    if (list == nullptr || !list->Active())
        return choices;
    DatasetWalk walk(*list);
    for (int i = 0; i < list->RecordCount(); ++i) {
        walk.MoveTo(i);
        choices.push_back(list->FieldByName(field->LookupResultField()).AsString());
    }
    return choices;
}

bool DBGrid::EditCell(const std::string& text) {
    db::Dataset* ds = DataSet();
    db::Field* field = SelectedField();
    if (field == nullptr || !CellEditable(selectedIndex_) || !BeginUserEdit())
        return false;
    // A look-up cell: the key of the row chosen in the list.
    rtl::Variant key;
    if (field->Lookup()) {
        db::Dataset* list = field->LookupDataSet();
        if (list == nullptr || !list->Active())
            return false;
        bool found = false;
        {
            DatasetWalk walk(*list);
            for (int i = 0; i < list->RecordCount() && !found; ++i) {
                walk.MoveTo(i);
                if (list->FieldByName(field->LookupResultField()).AsString() == text) {
                    key = list->FieldByName(field->LookupKeyFields()).Value();
                    found = true;
                }
            }
        }
        if (!found)
            return false;
    }
    if (ds->State() != db::DatasetState::Edit && ds->State() != db::DatasetState::Insert) {
        if (!DataSource()->AutoEdit())
            return false;
        DataSource()->Edit();
    }
    if (field->Lookup())
        ds->FieldByName(field->KeyFields()).SetValue(key);
    else
        field->SetAsString(text);
    return true;
}

bool DBGrid::WantsKey(Word key) const {
    return key == VK_TAB && (options_ & dgTabs) != 0;
}

void DBGrid::KeyDown(Word& key, ShiftState shift) {
    WinControl::KeyDown(key, shift);
    db::Dataset* ds = DataSet();
    switch (key) {
        case VK_UP:
            if (ds != nullptr && ds->Active())
                ds->Prior();
            break;
        case VK_DOWN:
            if (ds != nullptr && ds->Active())
                ds->Next();
            break;
        case VK_PRIOR:
            if (ds != nullptr && ds->Active())
                ds->MoveBy(-10);
            break;
        case VK_NEXT:
            if (ds != nullptr && ds->Active())
                ds->MoveBy(10);
            break;
        case VK_LEFT:
            SetSelectedIndex(selectedIndex_ - 1);
            break;
        case VK_RIGHT:
            SetSelectedIndex(selectedIndex_ + 1);
            break;
        case VK_HOME:
            if ((shift & ssCtrl) && ds != nullptr && ds->Active())
                ds->First();
            else
                SetSelectedIndex(0);
            break;
        case VK_END:
            if ((shift & ssCtrl) && ds != nullptr && ds->Active())
                ds->Last();
            else
                SetSelectedIndex(ColumnCount() - 1);
            break;
        case VK_TAB:
            if ((options_ & dgTabs) != 0)
                SetSelectedIndex(selectedIndex_ + ((shift & ssShift) ? -1 : 1));
            break;
        default:
            return;
    }
    key = 0;
}

}  // namespace velta::ui
