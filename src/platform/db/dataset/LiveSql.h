#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dataset/RowValues.h"
#include "platform/db/dataset/UpdateSQL.h"

namespace velta::db {

class Field;

// For a live query without an update object: the table of a plain
// "SELECT ... FROM table [alias] [WHERE ...] [ORDER BY ...]" (one table, no
// join, grouping, DISTINCT or set operator); nullopt for any other text.
std::optional<std::string> LiveTableOf(std::string_view sql);

// The statement that writes one row of such a query to its table, as BDE
// writes a live result: UPDATE sets the fields that changed, INSERT the
// fields that have a value, and UPDATE and DELETE find the row by the old
// values of all its fields (large objects left out). Fields whose names are
// not plain column names are left out. Empty when there is nothing to write.
std::string LiveStatement(const std::string& table, UpdateKind kind,
                          const std::vector<const Field*>& fields, const RowValues& values,
                          const RowValues& old);

}  // namespace velta::db
