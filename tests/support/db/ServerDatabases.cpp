/*
 * Gives tests databases on a PostgreSQL cluster and shares the costly ones between test programs.
 * The cluster's address comes from the environment or a file; madeOnce builds the schema template
 * and the seeds under one lock, and function-local statics spare a process the second lookup. A
 * ServerTestDatabase only settles a template, a name and an address: creating the database is left
 * to its user, dropping it to the destructor.
 */
#include "support/db/ServerDatabases.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/Exceptions.h"

namespace velta::testing {

namespace {

using db::engine::pg::Connection;

// A variable set to an empty text counts as unset. A missing file leaves the line empty, which
// ClusterRuns takes as no cluster.
std::string clusterAddress() {
    if (const char* uri = std::getenv("VELTA_TEST_PG_URI"); uri && *uri)
        return uri;
    std::ifstream in(std::string(VELTA_BINARY_DIR) + "/pg-test/uri");
    std::string uri;
    std::getline(in, uri);
    return uri;
}

std::string clusterUri() {
    const std::string uri = clusterAddress();
    if (uri.empty())
        throw rtl::EDatabaseError(
            "VELTA_TEST_ENGINE=postgresql: no PostgreSQL cluster runs for the tests (configure "
            "with VELTA_TEST_ENGINE=postgresql so that CTest starts one, or set "
            "VELTA_TEST_PG_URI)");
    return uri;
}

// A database of the cluster named `name`, made by `make` (given its
// address) when the cluster lacks it: under an advisory lock of the cluster,
// so that one test program makes it and the others wait; built under a work
// name and renamed when complete.
void madeOnce(const std::string& cluster, const std::string& name,
              const std::function<void(const std::string&)>& make) {
    // Advisory locks are local to one database, so all programs must take this one from the same
    // database, postgres.
    Connection server(cluster, "", "postgres");
    server.Exec("SELECT pg_advisory_lock(7305901)");
    try {
        const db::engine::pg::Result found =
            server.Run("SELECT 1 FROM pg_database WHERE datname = $1",
                       {db::engine::pg::BoundValue{name, 0, false}});
        if (found.Rows() == 0) {
            const std::string work = name + "_work";
            // Under the lock nobody else is building, so a work database found here is left from a
            // build that did not finish.
            server.Exec("DROP DATABASE IF EXISTS " + server.QuoteName(work) + " WITH (FORCE)");
            make(Connection::WithDatabase(cluster, work));
            // PostgreSQL refuses to rename a database with open sessions, so make must have closed
            // its connections by now.
            server.Exec("ALTER DATABASE " + server.QuoteName(work) + " RENAME TO " +
                        server.QuoteName(name));
        }
    } catch (...) {
        server.Exec("SELECT pg_advisory_unlock(7305901)");
        throw;
    }
    server.Exec("SELECT pg_advisory_unlock(7305901)");
}

// The schema template on the cluster, made once per schema.
std::string serverTemplate(const std::string& cluster) {
    static std::string made;
    if (!made.empty())
        return made;
    const std::string name = database::ServerSchemaTemplateName();
    madeOnce(cluster, name, [](const std::string& uri) {
        db::Database d("SchemaTemplate");
        d.Params().SetValue("SERVER NAME", uri);
        d.Create();
        database::ApplySchema(d);
    });
    // Set only after success, so that the next call tries a failed build again.
    made = name;
    return made;
}

}  // namespace

bool ClusterRuns() {
    return !clusterAddress().empty();
}

bool OnServer() {
    const char* engine = std::getenv("VELTA_TEST_ENGINE");
    return engine && std::string(engine) == "postgresql";
}

ServerTestDatabase::ServerTestDatabase() {
    static std::atomic<int> serial{0};
    const std::string cluster = clusterUri();
    template_ = serverTemplate(cluster);
    // For process 4242 the names run velta_test_4242_1, velta_test_4242_2, so programs running
    // side by side do not collide.
    name_ = "velta_test_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    uri_ = Connection::WithDatabase(cluster, name_);
}

ServerTestDatabase::ServerTestDatabase(const std::string& seed) : ServerTestDatabase() {
    template_ = seed;
}

std::string SeedDatabase(const std::string& key,
                         const std::function<void(const std::string&)>& make) {
    static std::map<std::string, std::string> made;
    if (auto it = made.find(key); it != made.end())
        return it->second;
    const std::string cluster = clusterUri();
    // Has to come before madeOnce: called from its callback, this could ask for the same lock from
    // a second session and wait for ever.
    const std::string schema = serverTemplate(cluster);
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the schema and the key
    for (const char c : schema + '\n' + key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Keys hold whole scripts, but PostgreSQL cuts names at 63 bytes; the hashed name has 27
    // characters, 32 with _work.
    char name[64];
    std::snprintf(name, sizeof name, "velta_seed_%016llx", static_cast<unsigned long long>(hash));
    madeOnce(cluster, name, [&](const std::string& uri) {
        Connection server(cluster, "", "postgres");
        server.Exec("CREATE DATABASE " + server.QuoteName(Connection::DatabaseOf(uri)) +
                    " TEMPLATE " + server.QuoteName(schema));
        make(uri);
    });
    return made[key] = name;
}

ServerTestDatabase::~ServerTestDatabase() {
    try {
        Connection server(clusterUri(), "", "postgres");
        // FORCE ends sessions still connected; IF EXISTS covers an object whose database was never
        // created.
        server.Exec("DROP DATABASE IF EXISTS " + server.QuoteName(name_) + " WITH (FORCE)");
    } catch (...) {
        // the cluster goes at the end of the run all the same
    }
}

}  // namespace velta::testing
