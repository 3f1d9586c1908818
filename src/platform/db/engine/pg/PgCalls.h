#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Variant.h"

namespace velta::db::engine::pg {

class Connection;

// The database functions called inside SQL run in the client, as on a file
// (they are the C++ database packages). On the server each call is one of
// the stand-ins installed here, by the kind of its value (VELTA_CALL_N a
// number, _T a text, _D a date), with the function's name and its arguments
// as a JSON array. A stand-in answers from the connection's table of values
// (pg_temp.velta_call_cache); for a value it lacks it sends the notice
// VELTA_CALL and answers Null, and the client runs the statement again once
// it has computed what was asked (Session::settleCalls). A statement that
// writes checks before it ends that nothing was asked (VELTA_CALL_CHECK):
// one that was is undone and run again.
//
// The mark of the stand-ins' version (the comment of VELTA_CALL_CHECK), made
// from the text of everything installed: a database whose mark differs has
// them installed again.
std::string CallStandInsMark();
// The connection's table of values, made when the session starts, and the
// drop of the values it holds.
inline constexpr const char* kCallTable =
    "CREATE TEMPORARY TABLE IF NOT EXISTS velta_call_cache (name text, args text, value text, "
    "PRIMARY KEY (name, args)) ON COMMIT PRESERVE ROWS";
inline constexpr const char* kForgetCalls = "DELETE FROM pg_temp.velta_call_cache";
// Installs (or replaces) the stand-ins in the database, and the server's
// forms of SYSDATE (the connection's clock when it has one), UID,
// ALL_TAB_COLUMNS, numbers as text under the session's separators and the
// other forms of PgServerForms.h and PgTextArguments.h.
void InstallCallStandIns(Connection& conn);

// The arguments of one call (its JSON array) as values: numbers, texts,
// dates (the server's ISO form of a date), Null.
std::vector<rtl::Variant> CallArguments(std::string_view json);

}  // namespace velta::db::engine::pg
