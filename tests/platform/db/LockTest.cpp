// Locks between two connections on one file database: LOCK TABLE and
// SELECT ... FOR UPDATE serialise them; the second waits up to its lock
// time-out and then fails with ORA-00054.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "DbTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::TempFolder;
using Clock = std::chrono::steady_clock;

// Sets two connections on one temporary database file against each other and checks which one
// waits, which one fails, and what the late one reads afterwards. Connection a usually takes the
// lock first, b runs the statements under test, and a's commit or rollback, often from a helper
// thread, lets b go on. The SQL texts below are shared by the tests, and Draw also uses them to
// choose how a number is drawn.
constexpr const char* kLockTable = "lock table velta.numero in exclusive mode";
constexpr const char* kForUpdate = "select ultimo from velta.controle where id = 1 for update";
// The key 1 is also the id of the one row in velta.controle, so an update restricted to the keys
// in this list changes that row.
constexpr const char* kKeyList = "insert into velta.chave (numero) values (1)";
// A key list written and read first, then the plain writes.
constexpr const char* kKeyListFirst = "key list first";

void CreateTables(Database& db) {
    // The primary key makes a number drawn twice fail on insert, so a lock that let two draws
    // overlap would show up as an exception in Draw.
    db.ExecSQL("create table velta.numero (numero number primary key, quem varchar2(10))");
    db.ExecSQL("create table velta.controle (id number primary key, ultimo number)");
    // FOR UPDATE needs this row to lock, and ultimo starts at 0 so that the first number drawn
    // from it is 1.
    db.ExecSQL("insert into velta.controle values (1, 0)");
    // A key list, as the screens hand one to another's SQL.
    db.ExecSQL("create global temporary table velta.chave (numero number) on commit preserve rows");
}

// Goes through RowsText so that queries and plain statements can stand in one list; the rows are
// dropped. The first statement that throws ends the run, and the exception reaches the caller's
// ErrorOf.
void RunAll(Database& db, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        RowsText(db, text);
}

// Draws the next number under the lock `form` takes, in one transaction.
double Draw(Database& db, const std::string& form, const std::string& who) {
    // Reading the last number and inserting the next must share one transaction: if the lock were
    // released in between, the other connection could read the same value.
    db.StartTransaction();
    try {
        double next = 0;
        // kKeyListFirst is a label and not SQL, so it has to be picked out before the last branch,
        // which prepares form as a statement.
        if (form == kKeyListFirst) {
            // The table keeps its rows on commit, so without this delete the list would grow by
            // one row with every draw on the same connection.
            db.ExecSQL("delete from velta.chave");
            db.ExecSQL(kKeyList);
            // Puts a read of an ordinary table between the list and the first write to one; the
            // count itself is not used.
            RowsText(db, "select count(*) from velta.numero");
            db.ExecSQL(
                "update velta.controle set ultimo = ultimo + 1 where id in (select numero from "
                "velta.chave)");
            // Reads back the transaction's own update: with ultimo at 0 before it, this gives 1,
            // and the other connection cannot change it until the commit.
            Statement max = db.Prepare("select ultimo from velta.controle where id = 1");
            max.Bind({});
            max.Step();
            next = max.AsDouble(0);
        } else if (form == kLockTable) {
            db.ExecSQL(form);
            // On an empty table max is null and nvl turns it into 0, so the first draw gives 1;
            // with 40 rows numbered 1 to 40 it gives 41. This form leaves velta.controle alone.
            Statement max = db.Prepare("select nvl(max(numero), 0) + 1 from velta.numero");
            max.Bind({});
            max.Step();
            next = max.AsDouble(0);
        } else {
            Statement lock = db.Prepare(form);
            lock.Bind({});
            // The step both takes the lock and delivers ultimo, so the value read next cannot be
            // changed by the other connection before this transaction ends.
            lock.Step();
            next = lock.AsDouble(0) + 1;
            // The value has already been copied into next, so the query can be closed before the
            // same row is updated.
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
        // Gives up the lock as well as the changes, so a failed draw neither uses up a number nor
        // blocks the other connection.
        db.Rollback();
        throw;
    }
}

TEST(Lock, TheSecondConnectionWaitsUpToItsTimeOutThenFails) {
    struct Case {
        const char* what;
        std::vector<std::string> work;
        // The cases expected to fail at once get 5000 ms, so a NOWAIT that waited after all would
        // overrun their 1000 ms limit. The waiting cases get 300 ms and must last at least 280.
        int timeoutMs;
        int atLeastMs, atMostMs;
    };
    const std::string nowait = std::string(kLockTable) + " nowait";
    const Case cases[] = {
        {"lock table waits", {kLockTable}, 300, 280, 2000},
        {"for update waits", {kForUpdate}, 300, 280, 2000},
        {"nowait fails at once", {nowait}, 5000, 0, 1000},
        {"for update nowait fails at once", {std::string(kForUpdate) + " nowait"}, 5000, 0, 1000},
        {"a plain write waits too", {"update velta.controle set ultimo = 5"}, 300, 280, 2000},
        {"a write after a key list waits",
         {kKeyList, "update velta.controle set ultimo = 5"},
         300,
         280,
         2000},
        {"lock table after a key list waits", {kKeyList, kLockTable}, 300, 280, 2000},
        {"nowait after a key list fails at once", {kKeyList, nowait}, 5000, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the connections, so it is destroyed after them; a new folder per case
        // also keeps rows and locks from reaching the next one.
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        testing::OpenDatabase(a, dir.File("base.db"));
        CreateTables(a);
        testing::OpenDatabase(b, dir.File("base.db"),
                              {{"LOCK TIMEOUT", std::to_string(c.timeoutMs)}});
        a.StartTransaction();
        a.ExecSQL(kLockTable);
        b.StartTransaction();
        EXPECT_EQ(RowsText(b, "select ultimo from velta.controle"), "0");  // reads go on
        // Started after the plain read, so that the measured time covers the statements under test
        // and nothing else.
        const auto start = Clock::now();
        const std::string error = ErrorOf([&] { RunAll(b, c.work); });
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // rfind with position 0 can match at the start alone, which makes this a prefix test that
        // ignores whatever text follows.
        EXPECT_EQ(error.rfind("ORA-00054: resource busy", 0), 0u) << error;
        EXPECT_GE(waited, c.atLeastMs);
        EXPECT_LE(waited, c.atMostMs);
        // The waiting transaction is still there, and gets the lock later.
        EXPECT_TRUE(b.InTransaction());
        // Must come before the retry: both connections run on this thread, so nothing else could
        // release the lock while b waited.
        a.Rollback();
        // Repeats just the last statement, in the transaction that met the error; a key list
        // written earlier in the case is not written again.
        EXPECT_EQ(ErrorOf([&] { RowsText(b, c.work.back()); }), "no error");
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
    // The lock has to be released from another thread because b's call blocks this one. Until the
    // join, a belongs to that thread and b to this one.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        a.ExecSQL("update velta.controle set ultimo = 7");
        a.Commit();
    });
    // The answer must be 7 although the same transaction read 0 before: the locking read shows
    // what a committed during the wait, not the earlier state.
    EXPECT_EQ(RowsText(b, kForUpdate), "7");
    other.join();
    b.ExecSQL("update velta.controle set ultimo = 8");
    b.Commit();
    EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "8");
}

// A transaction begun that has not read or written anything yet waits for the
// other connection's lock (or, with NOWAIT, fails at once and goes on), and
// once it holds the lock it reads what the other committed.
TEST(Lock, ATransactionThatHasNotReadYetWaitsForTheLockAndReadsWhatTheOtherCommitted) {
    struct Case {
        const char* what;
        std::string lock;
        // True expects the lock to be granted after a's commit, false expects an immediate error
        // and a second attempt that succeeds.
        bool waits;
    };
    const Case cases[] = {
        {"lock table", kLockTable, true},
        {"for update", kForUpdate, true},
        {"lock table nowait", std::string(kLockTable) + " nowait", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        testing::OpenDatabase(a, dir.File("base.db"));
        CreateTables(a);
        // 5000 ms is far more than the 150 ms for which a keeps the lock, so the waiting cases end
        // by a's commit and not by the time-out.
        testing::OpenDatabase(b, dir.File("base.db"), {{"LOCK TIMEOUT", "5000"}});
        a.StartTransaction();
        a.ExecSQL(kLockTable);
        b.StartTransaction();
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            a.ExecSQL("update velta.controle set ultimo = 7");
            a.Commit();
        });
        const auto start = Clock::now();
        const std::string error = ErrorOf([&] { RowsText(b, c.lock); });
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // After the join a has committed, so the second attempt of the NOWAIT case finds the lock
        // free, and a can be used on this thread again.
        other.join();
        if (c.waits) {
            EXPECT_EQ(error, "no error");
            // The helper's 150 ms sleep may begin shortly before the clock is read, so the limit
            // is set 50 ms lower.
            EXPECT_GE(waited, 100);
            EXPECT_EQ(RowsText(b, "select ultimo from velta.controle"), "7");
        } else {
            EXPECT_EQ(error.rfind("ORA-00054: resource busy", 0), 0u) << error;
            // Below the 150 ms sleep, so the error must have come while a still held the lock.
            EXPECT_LE(waited, 100);
            EXPECT_TRUE(b.InTransaction());
            EXPECT_EQ(ErrorOf([&] { RowsText(b, kLockTable); }), "no error");
        }
        b.ExecSQL("update velta.controle set ultimo = 8");
        b.Commit();
        EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "8");
    }
}

// A transaction that wrote a key list first waits for the other connection's
// lock like any other write, whatever it read or locked after the list.
TEST(Lock, AfterAKeyListTheFirstWriteOrLockWaitsForTheOtherConnection) {
    const std::string list = kKeyList;
    // The final value shows whether both halves worked: 7 from a plus 10 gives 17. Had b's list
    // been lost, no row would match and 7 would stay; had b built on the old 0, the result would
    // be 10.
    const std::string write =
        "update velta.controle set ultimo = ultimo + 10 where id in (select numero from "
        "velta.chave)";
    const std::string read = "select count(*) from velta.numero";
    struct Case {
        const char* what;
        std::vector<std::string> work;
    };
    // Every case ends with the same write, so one expected result serves them all, wherever the
    // wait takes place.
    const Case cases[] = {
        {"key list, write", {list, write}},
        {"key list, read, write", {list, read, write}},
        {"read, key list, write", {read, list, write}},
        {"key list, lock table", {list, kLockTable, write}},
        {"key list, read, lock table", {list, read, kLockTable, write}},
        {"key list, read, for update", {list, read, kForUpdate, write}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        testing::OpenDatabase(a, dir.File("base.db"));
        CreateTables(a);  // before b connects: b has the key list's table
        testing::OpenDatabase(b, dir.File("base.db"));
        a.StartTransaction();
        a.ExecSQL(kLockTable);
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            a.ExecSQL("update velta.controle set ultimo = 7");
            a.Commit();
        });
        b.StartTransaction();
        const auto start = Clock::now();
        const std::string error = ErrorOf([&] { RunAll(b, c.work); });
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        other.join();
        EXPECT_EQ(error, "no error");
        EXPECT_GE(waited, 150);
        // It wrote on what the other connection committed, its list kept.
        EXPECT_EQ(RowsText(b, "select count(*) from velta.chave"), "1");
        b.Commit();
        EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "17");
    }
}

// Without another connection in the way the key list stays part of the
// transaction: a rollback undoes it with the rest.
TEST(Lock, AKeyListWrittenBeforeTheLockIsUndoneByTheRollback) {
    TempFolder dir;
    Database a("Database_A");
    testing::OpenDatabase(a, dir.File("base.db"));
    CreateTables(a);
    // The three passes share one database: each rollback must restore the empty list and ultimo 0,
    // which the next pass then starts from.
    for (const std::string& lock : {std::string(kLockTable), std::string(kForUpdate),
                                    std::string("update velta.controle set ultimo = 3")}) {
        SCOPED_TRACE(lock);
        a.StartTransaction();
        RunAll(a, {kKeyList, "select count(*) from velta.numero", lock});
        a.Rollback();
        // Preserving rows on commit does not protect them from a rollback, so the inserted key
        // must be gone.
        EXPECT_EQ(RowsText(a, "select count(*) from velta.chave"), "0");
        EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "0");
    }
}

// A transaction that had read the database and then met the other
// connection's lock begins again with the lock: the key list it wrote before
// goes with it, and its rollback still undoes it.
TEST(Lock, AKeyListIsUndoneByTheRollbackAfterTheTransactionBeganAgain) {
    // Has no key list condition, so it changes the row whatever the list holds; the list is
    // checked separately.
    const std::string write = "update velta.controle set ultimo = ultimo + 10";
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "the lock busy, the wait given up" : "the other committed since");
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        // Both connections run on this thread, so while a waited b could not commit; a time-out of
        // 0 avoids a pointless delay.
        testing::OpenDatabase(a, dir.File("base.db"), {{"LOCK TIMEOUT", "0"}});
        CreateTables(a);
        testing::OpenDatabase(b, dir.File("base.db"));
        a.StartTransaction();
        // The count makes a read the database before b changes it, so a's view is out of date by
        // the time it writes.
        RunAll(a, {kKeyList, "insert into velta.chave (numero) values (2)",
                   "select count(*) from velta.numero"});
        b.StartTransaction();
        // Succeeds although a has an open transaction with a written key list, and holds the lock
        // until b commits.
        b.ExecSQL("update velta.controle set ultimo = 7");
        if (busy) {
            EXPECT_EQ(ErrorOf([&] { a.ExecSQL(write); }).rfind("ORA-00054: resource busy", 0), 0u);
            b.Commit();
        } else {
            b.Commit();
            a.ExecSQL(write);  // on what the other committed, its list still there
            EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "17");
        }
        EXPECT_EQ(RowsText(a, "select numero from velta.chave order by numero"), "1;2");
        a.Rollback();
        EXPECT_EQ(RowsText(a, "select count(*) from velta.chave"), "0");
        // Just b's committed 7 remains: a's write either failed or, having made 17, was undone.
        EXPECT_EQ(RowsText(a, "select ultimo from velta.controle"), "7");
    }
}

TEST(Lock, TwoConnectionsNeverDrawOneNumberTwice) {
    for (const std::string form : {kLockTable, kForUpdate, kKeyListFirst}) {
        SCOPED_TRACE(form);
        TempFolder dir;
        Database a("Database_A"), b("Database_B");
        testing::OpenDatabase(a, dir.File("base.db"));
        CreateTables(a);
        testing::OpenDatabase(b, dir.File("base.db"));
        // Alternating on one thread, then on two threads at once.
        std::set<double> drawn;
        for (int i = 0; i < 20; ++i) {
            // insert reports false in second when the number is already in the set, so a repeated
            // draw fails here at once.
            EXPECT_TRUE(drawn.insert(Draw(a, form, "a")).second);
            EXPECT_TRUE(drawn.insert(Draw(b, form, "b")).second);
        }
        constexpr int kEach = 150;
        // Atomic because both threads may count a failure at the same moment.
        std::atomic<int> failures{0};
        auto drawMany = [&](Database& db, const char* who) {
            for (int i = 0; i < kEach; ++i) {
                // An exception that left the thread's function would end the whole program, so it
                // is recorded here and the loop goes on.
                try {
                    Draw(db, form, who);
                } catch (const std::exception& e) {
                    ++failures;
                    ADD_FAILURE() << who << ": " << e.what();
                }
            }
        };
        // std::thread copies its arguments, so std::ref is needed to hand over the connection
        // itself. Each connection is used by one thread.
        std::thread ta(drawMany, std::ref(a), "a");
        std::thread tb(drawMany, std::ref(b), "b");
        ta.join();
        tb.join();
        EXPECT_EQ(failures, 0);
        // 20 rounds of two draws and 150 draws on each of two threads make 340.
        const int total = 40 + 2 * kEach;
        // 340 distinct numbers with minimum 1 and maximum 340 leave no room for a gap, so the
        // expected text is 340|1|340.
        EXPECT_EQ(RowsText(a,
                           "select count(distinct numero), min(numero), max(numero) from "
                           "velta.numero"),
                  std::to_string(total) + "|1|" + std::to_string(total));
    }
}

}  // namespace
}  // namespace velta::db
