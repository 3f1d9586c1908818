#pragma once

#include <string>
#include <vector>

#include "platform/db/dataset/Dataset.h"

namespace velta::db {

// The in-memory dataset (in place of the in-memory tables and client datasets
// of the screens): columns from field definitions (or from its persistent
// data fields when it has no definitions), rows added with Append / Insert,
// changed with Edit, removed with Delete, ordered by IndexFieldNames. Its rows
// live while it is open.
class MemTable : public Dataset {
public:
    struct FieldDef {
        std::string name;
        FieldType type = FieldType::String;
        int size = 0;
        bool required = false;
    };

    explicit MemTable(std::string name = {}) : Dataset(std::move(name)) {}
    ~MemTable() override;

    void AddFieldDef(std::string name, FieldType type, int size = 0, bool required = false);
    void ClearFieldDefs() { defs_.clear(); }
    const std::vector<FieldDef>& FieldDefs() const { return defs_; }

    // Opens the table empty (as Open does).
    void CreateDataSet() { Open(); }
    // Removes every row; the table stays open.
    void EmptyTable();

    // Order of the rows: field names separated by ';', each optionally
    // followed by ":D" for descending order (texts compare in the locale's
    // order). Empty: the order in which rows were added.
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(std::string names);

protected:
    std::vector<ColumnInfo> OpenData() override;
    void SortView(std::vector<Record*>& view) override;
    bool HasOrder() const override { return !indexFieldNames_.empty(); }
    bool KeepsPlace(const RowValues& before, const RowValues& after) const override;

private:
    struct SortKey {
        const Field* field;
        bool descending;
    };
    // The fields of IndexFieldNames in order.
    std::vector<SortKey> sortKeys() const;
    std::vector<FieldDef> defs_;
    std::string indexFieldNames_;
};

}  // namespace velta::db
