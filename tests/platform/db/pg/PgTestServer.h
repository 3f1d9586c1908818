#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"

namespace velta::db::testing {

// The address of the private cluster of this test run (scripts/pg-cluster,
// started by the CTest fixture velta_pg_cluster; VELTA_TEST_PG_URI names
// another); "" when none runs.
std::string ClusterUri();
// True with VELTA_TEST_ENGINE=postgresql: the tests must run on the server,
// and a missing cluster is a failure, not a skip.
bool ServerRequired();

// A new database of the test's own on the cluster, dropped with the object.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const std::string& Uri() const { return uri_; }
    // Opens `db` on the database with the parameters given.
    void Open(Database& db,
              const std::vector<std::pair<std::string, std::string>>& params = {}) const;

private:
    std::string name_;
    std::string uri_;
};

// Opens `db` on a new database of its own on the cluster, kept to the end of
// the test program (dropped then).
void OpenServerDatabase(Database& db,
                        const std::vector<std::pair<std::string, std::string>>& params = {});

}  // namespace velta::db::testing

// Skips the test when no cluster runs (fails when the server is required).
#define VELTA_NEED_SERVER()                                                       \
    do {                                                                          \
        if (::velta::db::testing::ClusterUri().empty()) {                         \
            if (::velta::db::testing::ServerRequired())                           \
                FAIL() << "no PostgreSQL cluster (VELTA_TEST_ENGINE=postgresql)"; \
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";         \
        }                                                                         \
    } while (false)
