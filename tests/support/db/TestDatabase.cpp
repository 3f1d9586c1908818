#include "support/db/TestDatabase.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "database/Accounts.h"
#include "database/packages/Packages.h"
#include "database/schema/Schema.h"
#include "platform/db/Script.h"
#include "platform/rtl/ClockOverride.h"
#include "platform/rtl/DateTime.h"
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

void runScripts(db::Database& d, const std::vector<std::string>& scripts) {
    for (const std::string& script : scripts)
        for (const std::string& statement : db::SplitScript(script))
            d.ExecSQL(statement);
}

// The day of the program's clock and the scripts: a seed made another day
// would hold other dates.
std::string seedKey(const std::vector<std::string>& scripts) {
    std::string key = std::to_string(static_cast<long>(rtl::Now()));
    for (const std::string& script : scripts)
        key += '\n' + std::to_string(script.size()) + '\n' + script;
    return key;
}

// A test writes rows dated today and reads them back as today's (a
// console lists the day's loads). One that starts in the last minute and a
// half of a day waits for the next one, so that its own rows do not turn
// yesterday's half-way through it. A fixed clock needs no wait.
void waitPastTheDaysEnd() {
    if (rtl::HasClockOverride())
        return;
    constexpr double kMargin = 90.0 / 86400.0;
    const rtl::TDateTime now = rtl::Now();
    const rtl::TDateTime next = rtl::DateOf(now) + 1.0;
    if (next - now > kMargin)
        return;
    const double seconds = (next - now) * 86400.0 + 1.0;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

TestDatabase::TestDatabase(bool onFile) : TestDatabase(onFile, {}) {}

TestDatabase::TestDatabase(bool onFile, const std::vector<std::string>& scripts)
    : db_(std::make_unique<db::Database>("Data_Base")) {
    waitPastTheDaysEnd();
    if (OnServer()) {
        database::RegisterPackages();
        // What the scripts write is made once, not for every test (with the
        // program's clock fixed, SYSDATE is the test's own).
        const bool seeded = !scripts.empty() && !rtl::HasClockOverride();
        if (seeded) {
            const std::string seed = SeedDatabase(seedKey(scripts), [&](const std::string& uri) {
                db::Database d("SeedDatabase");
                d.Params().SetValue("SERVER NAME", uri);
                d.Open();
                database::CreateAccount(d, kUser, kPassword, kTestIterations);
                d.Close();
                d.Params().SetValue("USER NAME", kUser);
                d.Params().SetValue("PASSWORD", kPassword);
                d.Open();
                afterConnect(d);
                runScripts(d, scripts);
            });
            server_ = std::make_unique<ServerTestDatabase>(seed);
        } else {
            server_ = std::make_unique<ServerTestDatabase>();
        }
        db_->Params().SetValue("SERVER NAME", server_->Uri());
        db_->Params().SetValue("USER NAME", kUser);
        db_->Params().SetValue("PASSWORD", kPassword);
        db_->CreateFrom(server_->Template());
        if (!seeded)
            database::CreateAccount(*db_, kUser, kPassword, kTestIterations);
        afterConnect(*db_);
        db_->AfterConnect = afterConnect;
        if (!seeded)
            runScripts(*db_, scripts);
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
    runScripts(*db_, scripts);
}

TestDatabase::~TestDatabase() {
    db_.reset();
    server_.reset();
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

const std::string& TestDatabase::Address() const {
    return server_ ? server_->Uri() : path_;
}

std::unique_ptr<db::Database> TestDatabase::OpenAnother(const std::string& name,
                                                        const std::string& user,
                                                        const std::string& password) {
    if (path_.empty() && !server_)
        throw rtl::EDatabaseError("OpenAnother needs a TestDatabase on a file");
    if (user != kUser)
        database::CreateAccount(*db_, user, password, kTestIterations);
    auto other = std::make_unique<db::Database>(name);
    other->Params().SetValue("SERVER NAME", Address());
    other->Params().SetValue("USER NAME", user);
    other->Params().SetValue("PASSWORD", password);
    other->AfterConnect = afterConnect;
    other->Open();
    return other;
}

}  // namespace velta::testing
