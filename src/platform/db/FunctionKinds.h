#pragma once

#include <string_view>

#include "platform/db/FieldType.h"

namespace velta::db {

// The kind of the value a database function returns, for an engine that
// must know it before the function runs: a PostgreSQL server settles the
// types of a query (and of a view) before it calls anything. A function of
// the registry returns a number unless declared here (String, DateTime).
// Names compare without regard to case; declaring again replaces the kind.
void DeclareFunctionKind(std::string_view qualifiedName, FieldType kind);
FieldType FunctionKind(std::string_view qualifiedName);

}  // namespace velta::db
