#pragma once

namespace velta::db::engine::pg {

// The SQL that makes the server's forms of Oracle's functions given a text
// (or a value of no type) where they want a number or a date: Oracle reads
// the text as a number under the session's separators, or as a date in the
// session's format, and so do these (PgTextArguments.cpp); installed with the
// stand-ins of the database functions (InstallCallStandIns).
const char* TextArgumentFormsSql();

}  // namespace velta::db::engine::pg
