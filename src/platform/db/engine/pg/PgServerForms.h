#pragma once

namespace velta::db::engine::pg {

// The SQL that makes the server's forms of Oracle's date arithmetic,
// SYSTIMESTAMP, TO_CHAR of dates, comparisons and arithmetic of numbers with
// texts, and GROUP_CONCAT (PgServerForms.cpp); installed with the stand-ins
// of the database functions (InstallCallStandIns).
const char* ServerFormsSql();

}  // namespace velta::db::engine::pg
