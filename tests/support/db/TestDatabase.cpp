#include "support/db/TestDatabase.h"

#include <unistd.h>

#include <filesystem>

#include "database/Accounts.h"
#include "database/packages/Packages.h"
#include "database/schema/Schema.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/ServerDatabases.h"

namespace velta::testing {

namespace {

// Test accounts hash cheaply: the tests open many connections.
constexpr int kTestIterations = 1000;

void afterConnect(db::Database& d) {
    d.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    d.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
}

}  // namespace

TestDatabase::TestDatabase(bool onFile) : db_(std::make_unique<db::Database>("Data_Base")) {
    if (OnServer()) {
        server_ = std::make_unique<ServerTestDatabase>();
        db_->Params().SetValue("SERVER NAME", server_->Uri());
        db_->Params().SetValue("USER NAME", kUser);
        db_->Params().SetValue("PASSWORD", kPassword);
        database::RegisterPackages();
        db_->CreateFrom(server_->Template());
        database::CreateAccount(*db_, kUser, kPassword, kTestIterations);
        afterConnect(*db_);
        db_->AfterConnect = afterConnect;
        return;
    }
    if (onFile) {
        char pattern[] = "/tmp/velta-testdb-XXXXXX";
        if (!mkdtemp(pattern))
            throw rtl::EDatabaseError("Cannot create a temporary folder");
        dir_ = pattern;
        path_ = dir_ + "/velta.db";
    }
    db_->Params().SetValue("SERVER NAME", onFile ? path_ : ":memory:");
    db_->Params().SetValue("USER NAME", kUser);
    db_->Params().SetValue("PASSWORD", kPassword);
    // A copy of the build's schema template (the schema is applied once per
    // build, not per test); a new database has no accounts yet.
    database::CreateFromSchemaTemplate(*db_, SchemaTemplate());
    database::CreateAccount(*db_, kUser, kPassword, kTestIterations);
    afterConnect(*db_);
    db_->AfterConnect = afterConnect;
}

TestDatabase::~TestDatabase() {
    db_.reset();
    server_.reset();
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

std::unique_ptr<db::Database> TestDatabase::OpenAnother(const std::string& name,
                                                        const std::string& user,
                                                        const std::string& password) {
    if (path_.empty() && !server_)
        throw rtl::EDatabaseError("OpenAnother needs a TestDatabase on a file");
    if (user != kUser)
        database::CreateAccount(*db_, user, password, kTestIterations);
    auto other = std::make_unique<db::Database>(name);
    other->Params().SetValue("SERVER NAME", server_ ? server_->Uri() : path_);
    other->Params().SetValue("USER NAME", user);
    other->Params().SetValue("PASSWORD", password);
    other->AfterConnect = afterConnect;
    other->Open();
    return other;
}

}  // namespace velta::testing
