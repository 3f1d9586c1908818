// Locks between two connections on one file database: LOCK TABLE and
// SELECT ... FOR UPDATE serialise them; the second waits up to its lock
// time-out and then fails with ORA-00054.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "DbTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::TempFolder;
using Clock = std::chrono::steady_clock;

constexpr const char* kLockTable = "lock table velta.numero in exclusive mode";
constexpr const char* kForUpdate = "select ultimo from velta.controle where id = 1 for update";

void CreateTables(Database& db) {
    db.ExecSQL("create table velta.numero (numero number primary key, quem varchar2(10))");
    db.ExecSQL("create table velta.controle (id number primary key, ultimo number)");
    db.ExecSQL("insert into velta.controle values (1, 0)");
}

// Draws the next number under the lock `form` takes, in one transaction.
double Draw(Database& db, const std::string& form, const std::string& who) {
    db.StartTransaction();
    try {
        double next = 0;
        if (form == kLockTable) {
            db.ExecSQL(form);
            Statement max = db.Prepare("select nvl(max(numero), 0) + 1 from velta.numero");
            max.Bind({});
            max.Step();
            next = max.AsDouble(0);
        } else {
            Statement lock = db.Prepare(form);
            lock.Bind({});
            lock.Step();
            next = lock.AsDouble(0) + 1;
            lock.Reset();
            Params p;
            p.CreateParam("n").SetAsFloat(next);
            db.ExecSQL("update velta.controle set ultimo = :n where id = 1", p);
        }
        Params p;
        p.CreateParam("n").SetAsFloat(next);
        p.CreateParam("quem").SetAsString(who);
        db.ExecSQL("insert into velta.numero (numero, quem) values (:n, :quem)", p);
        db.Commit();
        return next;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

TEST(Lock, TheSecondConnectionWaitsUpToItsTimeOutThenFails) {
    struct Case {
        const char* what;
        std::string sql;
        int timeoutMs;
        int atLeastMs, atMostMs;
    };
    const Case cases[] = {
        {"lock table waits", kLockTable, 300, 280, 2000},
        {"for update waits", kForUpdate, 300, 280, 2000},
        {"nowait fails at once", std::string(kLockTable) + " nowait", 5000, 0, 1000},
        {"for update nowait fails at once", std::string(kForUpdate) + " nowait", 5000, 0, 1000},
        {"a plain write waits too", "update velta.controle set ultimo = 5", 300, 280, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        testing::OpenDatabase(a, dir.File("base.db"));
        testing::OpenDatabase(b, dir.File("base.db"),
                              {{"LOCK TIMEOUT", std::to_string(c.timeoutMs)}});
        CreateTables(a);
        a.StartTransaction();
        a.ExecSQL(kLockTable);
        b.StartTransaction();
        EXPECT_EQ(RowsText(b, "select ultimo from velta.controle"), "0");  // reads go on
        const auto start = Clock::now();
        const std::string error = ErrorOf([&] { RowsText(b, c.sql); });
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(error.rfind("ORA-00054: resource busy", 0), 0u) << error;
        EXPECT_GE(waited, c.atLeastMs);
        EXPECT_LE(waited, c.atMostMs);
        // The waiting transaction is still there, and gets the lock later.
        EXPECT_TRUE(b.InTransaction());
        a.Rollback();
        EXPECT_EQ(ErrorOf([&] { RowsText(b, c.sql); }), "no error");
        b.Commit();
    }
}

TEST(Lock, AWaitingTransactionGetsTheLockAndReadsWhatTheOtherCommitted) {
    TempFolder dir;
    Database a("Database_A"), b("Database_B");
    testing::OpenDatabase(a, dir.File("base.db"));
    testing::OpenDatabase(b, dir.File("base.db"));
    CreateTables(a);
    a.StartTransaction();
    a.ExecSQL(kLockTable);
    b.StartTransaction();
    EXPECT_EQ(RowsText(b, "select ultimo from velta.controle"), "0");  // b has read already
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        a.ExecSQL("update velta.controle set ultimo = 7");
        a.Commit();
    });
    EXPECT_EQ(RowsText(b, kForUpdate), "7");
    other.join();
    b.ExecSQL("update velta.controle set ultimo = 8");
    b.Commit();
    EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "8");
}

TEST(Lock, TwoConnectionsNeverDrawOneNumberTwice) {
    for (const std::string form : {kLockTable, kForUpdate}) {
        SCOPED_TRACE(form);
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        testing::OpenDatabase(a, dir.File("base.db"));
        testing::OpenDatabase(b, dir.File("base.db"));
        CreateTables(a);
        // Alternating on one thread, then on two threads at once.
        std::set<double> drawn;
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(drawn.insert(Draw(a, form, "a")).second);
            EXPECT_TRUE(drawn.insert(Draw(b, form, "b")).second);
        }
        constexpr int kEach = 150;
        std::atomic<int> failures{0};
        auto drawMany = [&](Database& db, const char* who) {
            for (int i = 0; i < kEach; ++i) {
                try {
                    Draw(db, form, who);
                } catch (const std::exception& e) {
                    ++failures;
                    ADD_FAILURE() << who << ": " << e.what();
                }
            }
        };
        std::thread ta(drawMany, std::ref(a), "a");
        std::thread tb(drawMany, std::ref(b), "b");
        ta.join();
        tb.join();
        EXPECT_EQ(failures, 0);
        const int total = 40 + 2 * kEach;
        EXPECT_EQ(RowsText(a,
                           "select count(distinct numero), min(numero), max(numero) from "
                           "velta.numero"),
                  std::to_string(total) + "|1|" + std::to_string(total));
    }
}

}  // namespace
}  // namespace velta::db
