#pragma once

// What a host on a PostgreSQL server does around the library: a database of
// its own on the test cluster, a copy of the schema template there, opened
// on its own libpq connection, and the session rows written on it.

#include <libpq-fe.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "support/db/ServerDatabases.h"

namespace velta::host_test {

class HostServerSession {
public:
    HostServerSession() {
        {
            db::Database made("HostServer");
            made.Params().SetValue("SERVER NAME", server.Uri());
            made.CreateFrom(server.Template());
        }
        handle = PQconnectdb(server.Uri().c_str());
        if (PQstatus(handle) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(handle));
    }
    ~HostServerSession() { PQfinish(handle); }
    HostServerSession(const HostServerSession&) = delete;
    HostServerSession& operator=(const HostServerSession&) = delete;

    // The first value of the first row (empty when none).
    std::string Query(const std::string& sql, const std::vector<std::string>& values = {}) {
        std::vector<const char*> texts;
        for (const std::string& v : values)
            texts.push_back(v.c_str());
        PGresult* r = PQexecParams(handle, sql.c_str(), static_cast<int>(texts.size()), nullptr,
                                   texts.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        std::string first;
        if (status == PGRES_TUPLES_OK && PQntuples(r) > 0)
            first = PQgetvalue(r, 0, 0);
        PQclear(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw std::runtime_error(std::string(PQerrorMessage(handle)) + " in " + sql);
        return first;
    }

    // The session rows as the host writes them, in its session's own copy
    // of the table: (name, text value, order).
    void WriteSessionRows(const std::vector<std::pair<std::string, std::string>>& rows) {
        Query(
            "create temporary table if not exists velta__velta_session (like "
            "velta.velta_session including defaults) on commit preserve rows");
        int order = 1;
        for (const auto& [name, value] : rows)
            Query(
                "insert into pg_temp.velta__velta_session (name, c_value, n_value) values ($1, "
                "$2, $3)",
                {name, value, std::to_string(order++)});
    }

    // Names of the session rows left, in order, comma-separated.
    std::string SessionRowNames() {
        return Query(
            "select coalesce(string_agg(name, ',' order by n_value), '') from "
            "pg_temp.velta__velta_session");
    }

    testing::ServerTestDatabase server;
    PGconn* handle = nullptr;
};

}  // namespace velta::host_test
