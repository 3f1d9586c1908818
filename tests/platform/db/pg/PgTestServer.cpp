/*
 * Gives tests PostgreSQL databases of their own on a running cluster. The cluster's address comes
 * from the environment or from a file in the build tree, and each new database gets a unique name
 * put into that address. The constructor creates the database and its schemas, Open points a
 * Database at it, and the destructor goes back through the cluster's address to drop it.
 */
#include "PgTestServer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/db/engine/pg/PgConnection.h"

namespace velta::db::testing {

std::string ClusterUri() {
    if (const char* uri = std::getenv("VELTA_TEST_PG_URI"); uri && *uri)
        return uri;
    // With no file the read fails and `uri` stays empty, which callers take as no cluster.
    std::ifstream in(std::string(VELTA_BINARY_DIR) + "/pg-test/uri");
    std::string uri;
    std::getline(in, uri);
    return uri;
}

bool ServerRequired() {
    const char* engine = std::getenv("VELTA_TEST_ENGINE");
    return engine && std::string(engine) == "postgresql";
}

namespace {

// The cluster's address with its database replaced by `name`.
std::string withDatabase(const std::string& uri, const std::string& name) {
    const auto slash = uri.find("///");
    const auto query = uri.find('?');
    if (slash == std::string::npos || query == std::string::npos)
        return uri + " dbname=" + name;
    return uri.substr(0, slash + 3) + name + uri.substr(query);
}

}  // namespace

ServerDatabase::ServerDatabase() {
    // The process id keeps test programs running side by side apart, and the counter does so for
    // databases within one program.
    static std::atomic<int> serial{0};
    name_ = "velta_t" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    uri_ = withDatabase(ClusterUri(), name_);
    Database db;
    db.Params().SetValue("SERVER NAME", uri_);
    db.Create();
    db.Close();
    // The schemas the tests' tables live in.
    engine::pg::Connection server(uri_, "");
    server.Exec("CREATE SCHEMA velta; CREATE SCHEMA velta_ven");
}

ServerDatabase::~ServerDatabase() {
    try {
        // PostgreSQL cannot drop the database a session is connected to, hence the cluster's own
        // address. FORCE ends sessions still open on it.
        engine::pg::Connection server(ClusterUri(), "", "postgres");
        server.Exec("DROP DATABASE IF EXISTS " + server.QuoteName(name_) + " WITH (FORCE)");
    } catch (...) {
        // the cluster goes at the end of the run all the same
    }
}

void OpenServerDatabase(Database& db,
                        const std::vector<std::pair<std::string, std::string>>& params) {
    // Held by pointer because a ServerDatabase can be neither copied nor moved when the vector
    // grows.
    static std::vector<std::unique_ptr<ServerDatabase>> made;
    if (ClusterUri().empty())
        throw std::runtime_error("no PostgreSQL cluster (VELTA_TEST_ENGINE=postgresql)");
    made.push_back(std::make_unique<ServerDatabase>());
    made.back()->Open(db, params);
}

void ServerDatabase::Open(Database& db,
                          const std::vector<std::pair<std::string, std::string>>& params) const {
    db.Params().SetValue("SERVER NAME", uri_);
    for (const auto& [name, value] : params)
        db.Params().SetValue(name, value);
    db.Open();
}

}  // namespace velta::db::testing
