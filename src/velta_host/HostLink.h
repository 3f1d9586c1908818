#pragma once

// The host's own session on the database, on either engine: an SQLite file
// (sqlite3) or a database on a PostgreSQL server (libpq's PGconn). The host
// opens it, hands it to the library and closes it at the end.

#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct pg_conn;

namespace velta::host_program {

// A text or a number given to a statement.
using HostValue = std::variant<std::string, int>;

class HostLink {
public:
    virtual ~HostLink() = default;
    // Runs one statement with its values bound in order (?1, ?2, ...); the
    // rows it changed. Tables are named as the file names them
    // (VELTA_MAT__INTEGRACAO_API for VELTA_MAT.INTEGRACAO_API). Raises
    // std::runtime_error with the engine's text.
    virtual int Run(const std::string& sql, std::initializer_list<HostValue> values) = 0;
    // The whole number a query of one row and one column answers.
    virtual long long Count(const std::string& sql) = 0;
    // True when the database has the table VELTA.VELTA_SESSION.
    virtual bool HasSessionTable() = 0;
    // Makes this session's own VELTA.VELTA_SESSION, whose rows no other
    // session sees (another workstation starting at the same moment writes
    // and empties its own), and returns the name to write them through.
    virtual std::string PrivateSessionTable() = 0;
    // The handle the library adopts: one of the two is set.
    virtual sqlite3* FileHandle() const { return nullptr; }
    virtual pg_conn* ServerHandle() const { return nullptr; }
};

// Opens `database`: a libpq connection string or URI opens the server's
// database (its password from PGPASSWORD or the password file, never from
// the address: one written into it is refused), anything else is the path
// of an existing file. Raises std::runtime_error with a clear text.
std::unique_ptr<HostLink> OpenHostLink(const std::string& database);

// Raises std::runtime_error when a server's address cannot be read or holds
// a password (which never comes from the command line).
void CheckServerAddress(const std::string& address);

// The database a server's address names, to name it in messages (never the
// whole address); "" when the address cannot be read.
std::string ServerDatabaseName(const std::string& address);

std::unique_ptr<HostLink> OpenFileLink(const std::string& path);
std::unique_ptr<HostLink> OpenServerLink(const std::string& address);

}  // namespace velta::host_program
