#include "platform/db/dataset/MemTable.h"

#include <algorithm>

#include "platform/db/dataset/NameKey.h"
#include "platform/db/dataset/ValueCompare.h"

namespace velta::db {

MemTable::~MemTable() {
    CloseNoEvents();
}

void MemTable::AddFieldDef(std::string name, FieldType type, int size, bool required) {
    if (Active())
        Error("Cannot perform this operation on an open dataset");
    defs_.push_back(FieldDef{std::move(name), type, size, required});
}

std::vector<Dataset::ColumnInfo> MemTable::OpenData() {
    std::vector<ColumnInfo> columns;
    if (defs_.empty()) {
        columns = PersistentColumns();
        if (columns.empty())
            Error("Missing field definitions");
    }
    for (const FieldDef& d : defs_)
        columns.push_back(ColumnInfo{d.name, d.type, d.size, d.required});
    return columns;
}

void MemTable::EmptyTable() {
    CheckActive();
    Cancel();
    ClearRows();
    RebuildView();
    First();
}

void MemTable::SetIndexFieldNames(std::string names) {
    indexFieldNames_ = std::move(names);
    if (!Active())
        return;
    CheckBrowseMode();
    RebuildView();
    Notify(DataEvent::DataSetChange);
}

std::vector<MemTable::SortKey> MemTable::sortKeys() const {
    std::vector<SortKey> keys;
    std::size_t start = 0;
    while (start <= indexFieldNames_.size()) {
        std::size_t end = indexFieldNames_.find(';', start);
        if (end == std::string::npos)
            end = indexFieldNames_.size();
        std::string part = indexFieldNames_.substr(start, end - start);
        bool descending = false;
        if (const std::size_t colon = part.find(':'); colon != std::string::npos) {
            descending = NameKey(part.substr(colon + 1)).find('D') != std::string::npos;
            part.erase(colon);
        }
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            keys.push_back(SortKey{&FieldByName(part), descending});
        start = end + 1;
    }
    return keys;
}

bool MemTable::KeepsPlace(const RowValues& before, const RowValues& after) const {
    // Calculated and look-up columns are worked out again on the row: only
    // data columns that compare equal keep the row where it is.
    for (const SortKey& k : sortKeys())
        if (k.field->Kind() != FieldKind::Data ||
            CompareValues(FieldValueIn(*k.field, before), FieldValueIn(*k.field, after), false) !=
                0)
            return false;
    return true;
}

void MemTable::SortView(std::vector<Record*>& view) {
    if (indexFieldNames_.empty())
        return;
    const std::vector<SortKey> keys = sortKeys();
    std::stable_sort(view.begin(), view.end(), [&](const Record* a, const Record* b) {
        for (const SortKey& k : keys) {
            const int c = CompareValues(FieldValueIn(*k.field, a->values),
                                        FieldValueIn(*k.field, b->values), false);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

}  // namespace velta::db
