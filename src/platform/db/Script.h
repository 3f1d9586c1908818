#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velta::db {

// Splits an SQL script into its statements at each ';' outside quoted text
// and comments. Statements are trimmed; empty ones are dropped. A script
// holds plain statements (DDL, DML), not PL/SQL blocks.
std::vector<std::string> SplitScript(std::string_view script);

}  // namespace velta::db
