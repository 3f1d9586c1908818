// The data grid's column filters: the texts each column lets through, put
// into effect through the dataset's filter handler.

#include <algorithm>

#include "platform/db/dataset/Dataset.h"
#include "platform/ui/DBGrid.h"

namespace velta::ui {

void DBGrid::SetColumnFilters(bool on) {
    if (on == columnFilters_)
        return;
    columnFilters_ = on;
    if (!on && !filters_.empty()) {
        filters_.clear();
        ApplyColumnFilters();
    }
    Changed("ColumnFilters");
}

void DBGrid::SetColumnFilter(int column, std::vector<std::string> texts) {
    const std::string field = Columns(column).FieldName;
    if (!columnFilters_)
        throw EInvalidOperation("Os filtros das colunas estão desligados");
    if (texts.empty())
        filters_.erase(field);
    else
        filters_[field] = std::set<std::string>(texts.begin(), texts.end());
    ApplyColumnFilters();
}

std::vector<std::string> DBGrid::ColumnFilter(int column) const {
    const std::string field = const_cast<DBGrid*>(this)->Columns(column).FieldName;
    const auto it = filters_.find(field);
    return it == filters_.end() ? std::vector<std::string>{}
                                : std::vector<std::string>(it->second.begin(), it->second.end());
}

bool DBGrid::FilterAccepts() const {
    for (int c = 0; c < ColumnCount(); ++c) {
        const DBGridColumn& col = const_cast<DBGrid*>(this)->Columns(c);
        if (col.FieldName == ignoredFilter_)
            continue;
        const auto it = filters_.find(col.FieldName);
        if (it != filters_.end() && it->second.count(CellText(c)) == 0)
            return false;
    }
    return true;
}

void DBGrid::ApplyColumnFilters() {
    db::Dataset* ds = DataSet();
    if (filteredSet_ != nullptr && (filteredSet_ != ds || filters_.empty()))
        RemoveColumnFilters();
    if (ds == nullptr || filters_.empty())
        return;
    if (filteredSet_ == nullptr) {
        filteredSet_ = ds;
        previousFilter_ = ds->OnFilterRecord;
        previousFiltered_ = ds->Filtered();
        ds->OnFilterRecord = [this](db::Dataset& set, bool& accept) {
            if (previousFilter_)
                previousFilter_(set, accept);
            if (accept)
                accept = FilterAccepts();
        };
    }
    if (ds->Filtered())
        ds->SetFilter(ds->Filter());  // filters again with the new choices
    else
        ds->SetFiltered(true);
}

void DBGrid::RemoveColumnFilters() {
    db::Dataset* ds = std::exchange(filteredSet_, nullptr);
    if (ds == nullptr || ds != DataSet())
        return;
    ds->OnFilterRecord = std::move(previousFilter_);
    previousFilter_ = nullptr;
    if (ds->Filtered() && previousFiltered_)
        ds->SetFilter(ds->Filter());
    else
        ds->SetFiltered(previousFiltered_);
}

std::vector<std::string> DBGrid::FilterChoices(int column) {
    const std::string field = Columns(column).FieldName;
    db::Dataset* ds = DataSet();
    if (ds == nullptr || !ds->Active())
        return {};
    // The column's own choice is left out while its choices are listed.
    const bool own = filters_.count(field) != 0;
    ignoredFilter_ = field;
    std::set<std::string> texts;
    ds->DisableControls();
    try {
        if (own)
            ds->SetFilter(ds->Filter());
        for (ds->First(); !ds->Eof(); ds->Next())
            texts.insert(CellText(column));
    } catch (...) {
        ignoredFilter_.clear();
        ds->EnableControls();
        throw;
    }
    ignoredFilter_.clear();
    if (own)
        ds->SetFilter(ds->Filter());
    ds->First();
    ds->EnableControls();
    return {texts.begin(), texts.end()};
}

}  // namespace velta::ui
