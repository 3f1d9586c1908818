#pragma once

// A host's open connection to a PostgreSQL server (libpq's PGconn) shared
// with a Database, as Database::AdoptHandle shares a file's engine handle.

#include <string_view>

struct pg_conn;

namespace velta::db {

class Database;

// Closes `db`'s connection, then adopts `handle`, owned by someone else (the
// host), which `db` never closes. The connection must be between
// transactions (ORA-01453 otherwise). USER NAME and LOCK TIMEOUT of `db`'s
// parameters hold for the session; no account is checked (the host logged
// in) and AfterConnect does not run. What the session sets on the
// connection (search path, date style, lock time-out, prepared statements)
// is set back when it is detached or `db` closes; an open transaction of
// `db`'s is rolled back then. Autonomous writes open a second connection to
// the same address with the same login.
void AdoptServerHandle(Database& db, pg_conn* handle);
// Gives an adopted connection back (nullptr when none) and disconnects.
pg_conn* DetachServerHandle(Database& db);

// True when `serverName` (a SERVER NAME) names a database on a PostgreSQL
// server (a libpq URI or connection string) rather than a file.
bool NamesServer(std::string_view serverName);

}  // namespace velta::db
