// A Database sharing a connection its host opened (AdoptServerHandle): the
// same statements, transactions and autonomous writes on the host's
// session, which the host finds open and as it was after the hand-back.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

class PgAdopt : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        server_ = std::make_unique<ServerDatabase>();
        host_ = std::make_unique<engine::pg::Connection>(server_->Uri(), "");
        host_->Exec("create table velta.nota (id numeric primary key, quem varchar(30))");
        host_->Exec("SET search_path = velta, public; SET lock_timeout = '7s'");
        db_.Params().SetValue("USER NAME", "faturista");
        db_.Params().SetValue("LOCK TIMEOUT", "1500");
    }
    // The host's view of one setting of its session.
    std::string HostSetting(const std::string& name) {
        return std::string(host_->Run("SELECT current_setting($1)", {{name, 0, false}}).Text(0, 0));
    }
    std::unique_ptr<ServerDatabase> server_;
    std::unique_ptr<engine::pg::Connection> host_;
    Database db_;
};

TEST_F(PgAdopt, TheLibraryWorksOnTheHostsSessionAndGivesItBackAsItWas) {
    AdoptServerHandle(db_, host_->Handle());
    EXPECT_TRUE(db_.Connected());
    EXPECT_TRUE(db_.SharedHandle());
    EXPECT_EQ(RowsText(db_, "select user, nvl(null, 'x') from dual"), "FATURISTA|x");
    // A transaction of the library's, and an autonomous write beside it on a
    // second connection of the same address, which outlives the rollback.
    db_.StartTransaction();
    db_.ExecSQL("insert into velta.nota (id, quem) values (1, user)");
    db_.RunAutonomous("insert into velta.nota (id, quem) values (2, 'log')", Params{});
    db_.Rollback();
    EXPECT_EQ(RowsText(db_, "select id, quem from velta.nota order by id"), "2|log");
    db_.ExecSQL("insert into velta.nota (id, quem) values (3, user)");

    EXPECT_EQ(DetachServerHandle(db_), host_->Handle());
    EXPECT_FALSE(db_.Connected());
    EXPECT_EQ(DetachServerHandle(db_), nullptr);
    // The host's session is open, between transactions, with its own
    // settings and none of the library's prepared statements.
    EXPECT_FALSE(host_->InTransaction());
    EXPECT_EQ(HostSetting("search_path"), "velta, public");
    EXPECT_EQ(HostSetting("lock_timeout"), "7s");
    EXPECT_EQ(HostSetting("plan_cache_mode"), "auto");
    EXPECT_EQ(host_->Exec("SELECT count(*) FROM pg_prepared_statements").Text(0, 0), "0");
    EXPECT_EQ(host_
                  ->Exec("SELECT string_agg(id || ':' || quem, ',' ORDER BY id) FROM "
                         "velta.nota")
                  .Text(0, 0),
              "2:log,3:FATURISTA");
}

TEST_F(PgAdopt, AConnectionClosedWithTheDatabaseStaysTheHostsAndLosesTheOpenTransaction) {
    AdoptServerHandle(db_, host_->Handle());
    db_.StartTransaction();
    db_.ExecSQL("insert into velta.nota (id, quem) values (1, 'meio')");
    db_.Close();
    EXPECT_FALSE(host_->InTransaction());
    EXPECT_EQ(host_->Exec("SELECT count(*) FROM velta.nota").Text(0, 0), "0");
    EXPECT_EQ(HostSetting("search_path"), "velta, public");
}

TEST_F(PgAdopt, AConnectionInsideATransactionOrNoneIsRefused) {
    host_->Exec("BEGIN");
    host_->Exec("insert into velta.nota (id, quem) values (9, 'do host')");
    EXPECT_NE(ErrorOf([&] { AdoptServerHandle(db_, host_->Handle()); }).find("ORA-01453"),
              std::string::npos);
    EXPECT_FALSE(db_.Connected());
    // The host's transaction is its own still.
    EXPECT_TRUE(host_->InTransaction());
    host_->Exec("COMMIT");
    EXPECT_EQ(host_->Exec("SELECT quem FROM velta.nota").Text(0, 0), "do host");
    EXPECT_EQ(HostSetting("search_path"), "velta, public");
    EXPECT_THROW(AdoptServerHandle(db_, nullptr), rtl::EDatabaseError);
}

TEST(PgAddress, ServerNamesAreToldFromFileNames) {
    struct Case {
        const char* name;
        bool server;
    };
    const Case cases[] = {
        {"postgresql:///velta?host=/run/velta-pg&port=5499", true},
        {"postgres://plant-db/velta", true},
        {"host=plant-db dbname=velta", true},
        {"/var/lib/velta/velta.db", false},
        {":memory:", false},
        {"dbname.db", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesServer(c.name), c.server) << c.name;
}

}  // namespace
}  // namespace velta::db
