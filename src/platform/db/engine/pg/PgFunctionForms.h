#pragma once

#include <string_view>

namespace velta::db::engine::pg {

// Database functions that the server computes itself instead of asking the
// client (PgCalls.h): a call of one costs no round of the statement (nor,
// for one that reads a table, a statement of the client's routine), and the
// server may compute it only where its value is read. Each gives what the
// client's routine gives; arguments of a type the form does not read are
// passed to the routine through the stand-in, as before.
struct ServerFunction {
    const char* name;  // in the schema public
    // The form takes the arguments as the stand-in does (one JSON array),
    // not as they stand.
    bool argumentArray;
};
// The server's own form of the database function `qualified` (such as
// "VELTA.SO_NUMERO"), or nullptr when the client computes it.
const ServerFunction* ServerFunctionOf(std::string_view qualified);
// The SQL that makes those forms (installed with the stand-ins).
const char* FunctionFormsSql();

}  // namespace velta::db::engine::pg
