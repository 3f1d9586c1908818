#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/Database.h"

namespace velta::db {

// What routines keep for the row a query is producing, per connection.
class RowMemoStore {
public:
    std::map<std::string, std::any, std::less<>> slots;
};

// What a routine reads of `key` for the row a query is producing: a list that
// calls several amount functions of one title per row reads the title once.
// `read()` gives the value when the row or the key changed, or when no
// read-only query is producing a row (Database::RowSerial). The reference
// stays valid until the next call under `name` on this connection.
template <typename Value, typename Key, typename Read>
const Value& ReadForRow(Database& base, std::string_view name, const Key& key, Read&& read) {
    struct Entry {
        std::uint64_t row = 0;
        Key key;
        Value value;
    };
    auto& memos = base.RowMemos().slots;
    auto slot = memos.find(name);
    if (slot == memos.end())
        slot = memos.emplace(std::string(name), std::any()).first;
    const std::uint64_t row = base.RowSerial();
    auto* entry = std::any_cast<Entry>(&slot->second);
    if (row != 0 && entry != nullptr && entry->row == row && entry->key == key)
        return entry->value;
    // The read's own statements do not move the row on.
    Value value = std::forward<Read>(read)();
    if (entry == nullptr)
        entry = &slot->second.emplace<Entry>();
    entry->row = row;
    entry->key = key;
    entry->value = std::move(value);
    return entry->value;
}

}  // namespace velta::db
