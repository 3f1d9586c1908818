#pragma once

// What a host does around the library: a database file with the schema,
// opened on its own engine handle, and the session rows written on it.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"

// A test of the embedded host's contract (DBSync with the file's engine
// handle) skips on a server: the server's twin is HostServerSession's
// (HostLibraryTest.AHostOnAServerHandsItsConnectionOverTheSameWay).
#define VELTA_EMBEDDED_HOST_ONLY()                                                         \
    do {                                                                                   \
        if (::velta::testing::OnServer())                                                  \
            GTEST_SKIP() << "the embedded host's own engine handle on the file (DBSync); " \
                            "on a server the host hands its libpq connection over";        \
    } while (false)

namespace velta::host_test {

class HostSession {
public:
    HostSession() {
        if (sqlite3_open_v2(schema.Path().c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open " + schema.Path());
        sqlite3_busy_timeout(handle, 5000);
    }
    ~HostSession() {
        if (handle != nullptr)
            sqlite3_close_v2(handle);
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error != nullptr ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text + " in " + sql);
        }
    }

    // The session rows as the host writes them, in its session's own table:
    // (name, text value, order).
    void WriteSessionRows(const std::vector<std::pair<std::string, std::string>>& rows) {
        Exec(
            "create temp table if not exists VELTA__VELTA_SESSION (NAME VARCHAR2(100), "
            "C_VALUE VARCHAR2(4000), N_VALUE NUMBER)");
        int order = 1;
        for (const auto& [name, value] : rows)
            Exec("insert into VELTA__VELTA_SESSION (NAME, C_VALUE, N_VALUE) values ('" + name +
                 "', '" + value + "', " + std::to_string(order++) + ")");
    }

    // Names of the session rows left, in order.
    std::vector<std::string> SessionRowNames() {
        std::vector<std::string> names;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "select NAME from VELTA__VELTA_SESSION order by N_VALUE", -1,
                           &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return names;
    }

    // The server's clock, as the host's database session tells it, set to a
    // fixed date-time (days since 1899-12-30).
    void SetServerClock(double now) {
        serverClock = now;
        sqlite3_create_function(
            handle, "VELTA_SYSDATE", 0, SQLITE_UTF8, &serverClock,
            [](sqlite3_context* context, int, sqlite3_value**) {
                sqlite3_result_double(context, *static_cast<double*>(sqlite3_user_data(context)));
            },
            nullptr, nullptr);
    }

    velta::testing::TestDatabase schema{true};
    sqlite3* handle = nullptr;
    double serverClock = 0;
};

}  // namespace velta::host_test
