#pragma once

#include <string_view>

namespace velta::db::engine::pg {

// Database functions that read nothing and whose value is a plain function
// of their text, which the server computes itself instead of asking the
// client (PgCalls.h): a call of one costs no round of the statement, and
// the server may compute it only where its value is read.
//
// The server's own form of the database function `qualified` (such as
// "VELTA.SO_NUMERO"), or nullptr when the client computes it. The form
// takes a text (a column of texts, a text parameter or a literal); an
// argument of another type is passed to the client's routine through the
// stand-in, as before, so that its value is the routine's.
const char* ServerFunctionOf(std::string_view qualified);
// The SQL that makes those forms (installed with the stand-ins).
const char* FunctionFormsSql();

}  // namespace velta::db::engine::pg
