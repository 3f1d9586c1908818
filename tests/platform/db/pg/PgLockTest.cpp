// Locks between workstations on one server: the server's own table and row
// locks, waits up to LOCK TIMEOUT, then ORA-00054; writers of different
// tables do not wait for each other.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "../DbTestSupport.h"
#include "PgTestServer.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;
using PgClock = std::chrono::steady_clock;

// Matched with rfind(kBusy, 0) == 0, so an error must begin with this text but may carry more
// after it.
constexpr const char* kBusy = "ORA-00054: resource busy and acquire with NOWAIT specified";

class PgLocks : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        server_ = std::make_unique<ServerDatabase>();
        // The value counts in milliseconds: the row-lock test expects a blocked statement to take
        // at least 250 ms before it fails.
        server_->Open(first_, {{"LOCK TIMEOUT", "300"}});
        server_->Open(second_, {{"LOCK TIMEOUT", "300"}});
        first_.ExecSQL("create table velta.numero (numero number primary key, quem varchar2(10))");
        first_.ExecSQL("create table velta.controle (id number primary key, ultimo number)");
        first_.ExecSQL("insert into velta.controle values (1, 0)");
        first_.ExecSQL("insert into velta.controle values (2, 0)");
    }
    // Declared before the connections because members are destroyed in reverse order: both
    // databases go before the server database they are open on.
    std::unique_ptr<ServerDatabase> server_;
    Database first_;
    Database second_;
};

TEST_F(PgLocks, TableAndRowLocksRefuseOrWaitThenRaiseOra00054) {
    // Both locks taken in this transaction last until its Commit, so everything second_ tries
    // before then meets them.
    first_.StartTransaction();
    first_.ExecSQL("lock table velta.numero in exclusive mode");
    first_.ExecSQL("select ultimo from velta.controle where id = 1 for update");
    second_.StartTransaction();
    EXPECT_EQ(ErrorOf(second_, "lock table velta.numero in exclusive mode nowait").rfind(kBusy, 0),
              0u);
    // The other row is free: the server locks rows, not the table.
    EXPECT_EQ(RowsText(second_, "select ultimo from velta.controle where id = 2 for update nowait"),
              "0");
    const auto start = PgClock::now();
    EXPECT_EQ(ErrorOf(second_, "select ultimo from velta.controle where id = 1 for update")
                  .rfind(kBusy, 0),
              0u);
    EXPECT_GE(PgClock::now() - start, std::chrono::milliseconds(250));  // waited its time-out
    // PostgreSQL by itself refuses further statements in a transaction after an error; the two
    // locks taken below, in this same transaction, need it still usable.
    EXPECT_TRUE(second_.InTransaction());  // the failed statement undid itself only
    first_.Commit();
    EXPECT_EQ(RowsText(second_, "select ultimo from velta.controle where id = 1 for update nowait"),
              "0");
    second_.ExecSQL("lock table velta.numero in exclusive mode nowait");
    second_.Rollback();
}

TEST_F(PgLocks, WritersOfDifferentTablesDoNotWait) {
    first_.StartTransaction();
    first_.ExecSQL("insert into velta.numero (numero, quem) values (1, 'A')");
    // The file would make this wait for the first transaction; the server does not.
    second_.ExecSQL("update velta.controle set ultimo = 5 where id = 2");
    // second_ updated outside an explicit transaction, so its 5 is already committed. first_ sees
    // it although its own transaction began earlier, which a snapshot fixed at the start would not
    // allow.
    EXPECT_EQ(RowsText(first_, "select ultimo from velta.controle where id = 2"), "5");
    first_.Commit();
}

TEST_F(PgLocks, TwoWorkstationsNumberUnderTheTableLockWithoutRepeating) {
    auto draw = [this](Database& db, const std::string& who, std::vector<double>& got) {
        for (int i = 0; i < 15; ++i) {
            db.StartTransaction();
            // The lock must come before max(numero) is read and last until Commit. Otherwise both
            // workstations could read 7 and both try to insert 8. On the empty table, nvl turns
            // the Null maximum into 0, so the first number is 1.
            db.ExecSQL("lock table velta.numero in exclusive mode");
            Statement max = db.Prepare("select nvl(max(numero), 0) + 1 from velta.numero");
            max.Bind({});
            max.Step();
            const double next = max.AsDouble(0);
            max.Reset();
            Params p;
            p.CreateParam("n").SetAsFloat(next);
            p.CreateParam("quem").SetAsString(who);
            db.ExecSQL("insert into velta.numero (numero, quem) values (:n, :quem)", p);
            db.Commit();
            got.push_back(next);
        }
    };
    std::vector<double> a, b;
    // Each thread has its own connection and its own vector; b is read only after the join.
    std::thread other([&] { draw(second_, "B", b); });
    draw(first_, "A", a);
    other.join();
    // The set drops repeats: 2 x 15 draws give 30 only if no number came twice.
    std::set<double> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), 30u);
    // With numero unique and counted up from 1, 30 rows and a maximum of 30 also mean no gaps.
    EXPECT_EQ(RowsText(first_, "select count(*), max(numero) from velta.numero"), "30|30");
}

}  // namespace
}  // namespace velta::db
