#pragma once

namespace velta::db::engine {

// The table function behind Oracle's ALL_TAB_COLUMNS / USER_TAB_COLUMNS.
constexpr const char* kTabColumnsFunction = "SYS.DICTIONARY.TAB_COLUMNS";

// Registers the data dictionary's table functions (once per process).
void RegisterDictionary();

}  // namespace velta::db::engine
