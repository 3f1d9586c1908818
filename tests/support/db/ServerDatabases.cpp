#include "support/db/ServerDatabases.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/Exceptions.h"

namespace velta::testing {

namespace {

using db::engine::pg::Connection;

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

// The schema template on the cluster, made once per schema: under an
// advisory lock of the cluster, so that one test program makes it and the
// others wait; built under a work name and renamed when complete.
std::string serverTemplate(const std::string& cluster) {
    static std::string made;
    if (!made.empty())
        return made;
    const std::string name = database::ServerSchemaTemplateName();
    Connection server(cluster, "", "postgres");
    server.Exec("SELECT pg_advisory_lock(7305901)");
    try {
        const db::engine::pg::Result found =
            server.Run("SELECT 1 FROM pg_database WHERE datname = $1",
                       {db::engine::pg::BoundValue{name, 0, false}});
        if (found.Rows() == 0) {
            const std::string work = name + "_work";
            server.Exec("DROP DATABASE IF EXISTS " + server.QuoteName(work) + " WITH (FORCE)");
            {
                db::Database d("SchemaTemplate");
                d.Params().SetValue("SERVER NAME", Connection::WithDatabase(cluster, work));
                d.Create();
                database::ApplySchema(d);
            }
            server.Exec("ALTER DATABASE " + server.QuoteName(work) + " RENAME TO " +
                        server.QuoteName(name));
        }
    } catch (...) {
        server.Exec("SELECT pg_advisory_unlock(7305901)");
        throw;
    }
    server.Exec("SELECT pg_advisory_unlock(7305901)");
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
    name_ = "velta_test_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    uri_ = Connection::WithDatabase(cluster, name_);
}

ServerTestDatabase::~ServerTestDatabase() {
    try {
        Connection server(clusterUri(), "", "postgres");
        server.Exec("DROP DATABASE IF EXISTS " + server.QuoteName(name_) + " WITH (FORCE)");
    } catch (...) {
        // the cluster goes at the end of the run all the same
    }
}

}  // namespace velta::testing
