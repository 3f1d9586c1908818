#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset/MemTable.h"

namespace velta::db::testing {

// A table ID (integer), NAME (text of 20), PRICE (float) with one row per
// entry of `rows`.
struct Row {
    int id;
    std::string name;
    double price;
};

inline std::unique_ptr<MemTable> MakeTable(const std::vector<Row>& rows) {
    auto t = std::make_unique<MemTable>("T");
    t->AddFieldDef("ID", FieldType::Integer);
    t->AddFieldDef("NAME", FieldType::String, 20);
    t->AddFieldDef("PRICE", FieldType::Float);
    t->CreateDataSet();
    for (const Row& r : rows) {
        t->Append();
        t->FieldByName("ID").SetAsInteger(r.id);
        t->FieldByName("NAME").SetAsString(r.name);
        t->FieldByName("PRICE").SetAsFloat(r.price);
        t->Post();
    }
    t->First();
    return t;
}

// The values of `field` over all rows, in the dataset's order.
inline std::vector<std::string> Column(Dataset& d, const std::string& field) {
    std::vector<std::string> out;
    for (d.First(); !d.Eof(); d.Next())
        out.push_back(d.FieldByName(field).AsString());
    return out;
}

}  // namespace velta::db::testing
