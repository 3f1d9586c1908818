#pragma once

#include <functional>
#include <string>

namespace velta::testing {

// With VELTA_TEST_ENGINE=postgresql every TestDatabase is a database of its
// own on the run's PostgreSQL cluster (scripts/pg-cluster, the CTest fixture
// velta_pg_cluster; VELTA_TEST_PG_URI names another server).
bool OnServer();

// True when a cluster runs for the tests (the fixture started one, or
// VELTA_TEST_PG_URI names a server): the tests of the server's side run.
bool ClusterRuns();

// A new database on the cluster, a copy of the schema template there, dropped
// with the object. The template is the database velta_schema_<fingerprint>:
// the first test program that needs it applies the schema to it (the others
// wait for it); CREATE DATABASE ... TEMPLATE copies it.
class ServerTestDatabase {
public:
    ServerTestDatabase();
    // A copy of the cluster's database `seed` instead (SeedDatabase).
    explicit ServerTestDatabase(const std::string& seed);
    ~ServerTestDatabase();
    ServerTestDatabase(const ServerTestDatabase&) = delete;
    ServerTestDatabase& operator=(const ServerTestDatabase&) = delete;

    // Its address (SERVER NAME), and the name of the template it copies.
    const std::string& Uri() const { return uri_; }
    const std::string& Template() const { return template_; }

private:
    std::string name_;
    std::string uri_;
    std::string template_;
};

// The name of a database of the cluster that holds the schema template and
// what `make` writes into it (given its address: it is a new copy of the
// schema template), made once for `key` by the first test program that
// needs it (the others wait for it), then kept for the run.
std::string SeedDatabase(const std::string& key,
                         const std::function<void(const std::string&)>& make);

}  // namespace velta::testing
