#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace velta::testing {

class ServerTestDatabase;

// The build's schema template: a database file with the real schema applied,
// made once per build (velta-schema-template); every test program is told
// where it is.
inline const char* SchemaTemplate() {
    return VELTA_SCHEMA_TEMPLATE;
}

// A database with the real schema applied, for the tests of every layer: a
// copy of the schema template.
//
// By default it lives in memory (one connection). With `onFile` it is a new
// file in a temporary folder, removed afterwards, so that further
// connections (OpenAnother) can share it. With VELTA_TEST_ENGINE=postgresql
// it is a database of its own on the run's PostgreSQL cluster, a copy of the
// schema template there (ServerDatabases.h), in either case.
//
// The connection is named "Data_Base", logged in as the test user
// (kUser / kPassword, an account of the database) and has run the library's
// after-connect steps (national settings, company 1).
class TestDatabase {
public:
    static constexpr const char* kUser = "TESTE";
    static constexpr const char* kPassword = "teste";

    explicit TestDatabase(bool onFile = false);
    // The same, holding what the SQL `scripts` write when they run on it in
    // order, as kUser, once it is made. On a server it is a copy of a
    // database of the cluster that they were run on once today for every
    // test (the program's clock fixed: on the test's own database).
    TestDatabase(bool onFile, const std::vector<std::string>& scripts);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    db::Database& Db() { return *db_; }
    // The database file ("" in memory and on a server).
    const std::string& Path() const { return path_; }
    // What a second connection's SERVER NAME is: the file, or the server
    // database's address ("" in memory).
    const std::string& Address() const;
    // A second connection to the same file (onFile, or on a server), logged in as
    // `user` (an account created on the way when it is not kUser).
    std::unique_ptr<db::Database> OpenAnother(const std::string& name = "Database_Teste",
                                              const std::string& user = kUser,
                                              const std::string& password = kPassword);

private:
    std::unique_ptr<ServerTestDatabase> server_;
    std::string dir_;
    std::string path_;
    std::unique_ptr<db::Database> db_;
};

}  // namespace velta::testing
