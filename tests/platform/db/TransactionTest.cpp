// Transactions of a connection on a file database: COMMIT and ROLLBACK inside
// blocks, blocks that keep the caller's transaction, autonomous writes, a
// transaction the engine ends by itself, savepoints, read snapshots, opening and
// creating.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DbTestSupport.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::TempFolder;

// Two connections on one new file: `a` works, `b` sees what is committed.
struct TwoConnections {
    TempFolder dir;
    Database a{"Database_A"}, b{"Database_B"};
    explicit TwoConnections(const std::string& lockTimeout = "200") {
        testing::OpenDatabase(a, dir.File("base.db"), {{"LOCK TIMEOUT", lockTimeout}});
        testing::OpenDatabase(b, dir.File("base.db"), {{"LOCK TIMEOUT", lockTimeout}});
        a.ExecSQL("create table velta.t (id number primary key)");
        a.ExecSQL("create table velta.log (texto varchar2(40))");
    }
    std::string Committed(const std::string& table = "velta.t") {
        return RowsText(b, "select " + std::string(table == "velta.t" ? "id" : "texto") + " from " +
                               table + " order by 1");
    }
};

TEST(Transaction, CommitAndRollbackInsideABlockEndTheCallersTransaction) {
    struct Case {
        const char* what;
        bool callerTransaction;
        bool keep;  // BlocksKeepTransaction
        const char* block;
        bool commitAfter;  // the caller's end
        const char* committed;
        const char* error;  // of the caller's end ("" none)
    };
    const char* commitThenMore =
        "begin insert into velta.t values (1); commit; insert into velta.t values (2); end;";
    const char* rollbackThenMore =
        "begin insert into velta.t values (1); rollback; insert into velta.t values (2); end;";
    const Case cases[] = {
        {"commit, then the caller rolls back what followed", true, false, commitThenMore, false,
         "0;1", ""},
        {"commit, then the caller commits what followed", true, false, commitThenMore, true,
         "0;1;2", ""},
        {"rollback undoes the caller's work too", true, false, rollbackThenMore, true, "2", ""},
        {"rollback, then the caller rolls back the rest", true, false, rollbackThenMore, false, "",
         ""},
        {"kept: the block's commit does not commit", true, true, commitThenMore, false, "", ""},
        {"kept: the caller's commit commits it all", true, true, commitThenMore, true, "0;1;2", ""},
        {"kept: a block's rollback dooms the action", true, true, rollbackThenMore, true, "",
         "ORA-02091"},
        {"no transaction: the block is one of its own", false, false, commitThenMore, true, "1;2",
         ""},
        {"an error after the commit undoes only what followed", true, false,
         "begin insert into velta.t values (1); commit; insert into velta.t values (2); "
         "raise_application_error(-20001, 'falhou'); end;",
         true, "0;1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoConnections db;
        std::optional<Database::BlocksKeepTransaction> keep;
        if (c.keep)
            keep.emplace(db.a);
        if (c.callerTransaction) {
            db.a.StartTransaction();
            db.a.ExecSQL("insert into velta.t values (0)");
        }
        const std::string blockError = ErrorOf([&] { db.a.ExecSQL(c.block); });
        EXPECT_EQ(db.a.InTransaction(), c.callerTransaction);
        const std::string endError = ErrorOf([&] {
            if (c.commitAfter)
                db.a.Commit();
            else
                db.a.Rollback();
        });
        if (*c.error)
            EXPECT_NE((blockError + endError).find(c.error), std::string::npos)
                << blockError << " / " << endError;
        else
            EXPECT_EQ(endError, "no error");
        EXPECT_FALSE(db.a.InTransaction());
        EXPECT_EQ(db.Committed(), c.committed);
        // The connection goes on normally afterwards.
        db.a.ExecSQL("insert into velta.t values (9)");
        EXPECT_NE(db.Committed().find('9'), std::string::npos);
    }
}

TEST(Transaction, AKeptBlocksRollbackDoomsTheRestOfTheAction) {
    TwoConnections db;
    Database::BlocksKeepTransaction keep(db.a);
    EXPECT_TRUE(db.a.KeepsTransaction());
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (1)");
    db.a.ExecSQL("begin rollback; end;");
    EXPECT_TRUE(db.a.InTransaction());
    EXPECT_NE(ErrorOf([&] { db.a.ExecSQL("insert into velta.t values (2)"); }).find("ORA-02091"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { RowsText(db.a, "select count(*) from velta.t"); }).find("ORA-02091"),
              std::string::npos);
    db.a.Rollback();
    EXPECT_EQ(db.Committed(), "");
    db.a.ExecSQL("insert into velta.t values (3)");
    EXPECT_EQ(db.Committed(), "3");
}

TEST(Transaction, AutonomousWritesSurviveTheCallersRollback) {
    struct Case {
        const char* what;
        bool transaction;  // the caller's transaction is open (and has written)
        bool commit;       // how the caller ends it
        const char* logBeforeEnd;
        const char* log;
        const char* rows;
    };
    const Case cases[] = {
        {"no transaction: written at once", false, true, "ok", "ok", "1"},
        {"caller rolls back", true, false, "", "ok", ""},
        {"caller commits", true, true, "", "ok", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoConnections db;
        if (c.transaction)
            db.a.StartTransaction();
        db.a.ExecSQL("insert into velta.t values (1)");  // holds the write lock in a transaction
        const auto start = std::chrono::steady_clock::now();
        db.a.RunAutonomous(
            [](Database& d) { d.ExecSQL("insert into velta.log (texto) values ('ok')"); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
        EXPECT_EQ(db.Committed("velta.log"), c.logBeforeEnd);
        if (c.commit)
            db.a.Commit();
        else
            db.a.Rollback();
        EXPECT_EQ(db.Committed("velta.log"), c.log);
        EXPECT_EQ(db.Committed(), c.rows);
    }
}

TEST(Transaction, AutonomousWorkRunsInOrderAndReportsItsFailure) {
    TwoConnections db;
    db.a.ExecSQL("create unique index velta.log_texto on velta.log (texto)");
    // At once: a failing work raises and leaves nothing.
    EXPECT_NE(ErrorOf([&] {
                  db.a.RunAutonomous([](Database& d) {
                      d.ExecSQL("insert into velta.log (texto) values ('x')");
                      d.ExecSQL("insert into velta.log (texto) values ('x')");
                  });
              }).find("ORA-00001"),
              std::string::npos);
    EXPECT_EQ(db.Committed("velta.log"), "");
    // Queued: each work is a transaction of its own; the failing one is
    // reported by the rollback after the rest ran.
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (1)");
    for (const char* text : {"1", "2", "2", "3"}) {
        const std::string sql =
            std::string("insert into velta.log (texto) values ('") + text + "')";
        db.a.RunAutonomous([sql](Database& d) { d.ExecSQL(sql); });
    }
    // Work queued by a work runs after it.
    db.a.RunAutonomous([](Database& d) {
        d.RunAutonomous([](Database& e) { e.ExecSQL("insert into velta.log values ('5')"); });
        d.ExecSQL("insert into velta.log values ('4')");
    });
    const std::string error = ErrorOf([&] { db.a.Rollback(); });
    EXPECT_NE(error.find("ORA-00001"), std::string::npos) << error;
    EXPECT_NE(error.find("autonomous"), std::string::npos) << error;
    EXPECT_FALSE(db.a.InTransaction());
    EXPECT_EQ(db.Committed("velta.log"), "1;2;3;4;5");
    EXPECT_EQ(db.Committed(), "");
    // Closing with a transaction open rolls it back and writes the queue.
    db.a.StartTransaction();
    db.a.RunAutonomous([](Database& d) { d.ExecSQL("insert into velta.log values ('6')"); });
    db.a.Close();  // closing rolls back and writes the queue
    EXPECT_EQ(db.Committed("velta.log"), "1;2;3;4;5;6");
}

TEST(Transaction, QueuedWorkRunsAfterTheTransactionAsIfEachRanAlone) {
    // The queue runs in one transaction, each work under its own savepoint:
    // a work whose block ends its transaction itself must not take the
    // others' rows with it, nor be told an error it would not have had.
    TwoConnections db;
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (1)");
    for (const char* sql : {"insert into velta.log (texto) values ('a')",
                            "begin insert into velta.log (texto) values ('b'); rollback; end;",
                            "begin insert into velta.log (texto) values ('c'); commit; "
                            "insert into velta.log (texto) values ('c2'); end;",
                            "insert into velta.log (texto) values ('d')"}) {
        const std::string texto = sql;
        db.a.RunAutonomous([texto](Database& d) { d.ExecSQL(texto); });
    }
    db.a.Commit();
    EXPECT_FALSE(db.a.InTransaction());
    EXPECT_EQ(db.Committed("velta.log"), "a;c;c2;d");
    EXPECT_EQ(db.Committed(), "1");
}

TEST(Transaction, ARoutineLogsAutonomouslyFromInsideAFailingBlock) {
    // A database routine that logs what it was asked, then fails.
    RoutineRegistry::Instance().Register(
        {"VELTA_TESTE.PKG_LOG.REGISTRA_E_FALHA",
         {{"TEXTO", ParamDirection::Input, std::nullopt}},
         false,
         [](RoutineCall& c) -> rtl::Variant {
             const std::string texto = rtl::VarToStr(c.Arg("TEXTO"));
             c.Db().RunAutonomous([texto](Database& d) {
                 Params p;
                 p.CreateParam("t").SetAsString(texto);
                 d.ExecSQL("insert into velta.log (texto) values (:t)", p);
             });
             throw rtl::EDatabaseError("ORA-20001: recusado");
         }});
    for (const bool callerTransaction : {false, true}) {
        SCOPED_TRACE(callerTransaction ? "in the caller's transaction" : "a block of its own");
        TwoConnections db;
        if (callerTransaction)
            db.a.StartTransaction();
        const std::string error = ErrorOf([&] {
            db.a.ExecSQL(
                "begin insert into velta.t values (1); "
                "velta_teste.pkg_log.registra_e_falha('tentou'); end;");
        });
        EXPECT_NE(error.find("ORA-20001"), std::string::npos) << error;
        EXPECT_EQ(db.Committed("velta.log"), callerTransaction ? "" : "tentou");
        db.a.Rollback();
        EXPECT_EQ(db.Committed("velta.log"), "tentou");
        EXPECT_EQ(db.Committed(), "");
    }
}

TEST(Transaction, TheConnectionRemembersATransactionTheEngineEnded) {
    TwoConnections db;
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (1)");
    // An interrupted write ends the whole transaction in the engine.
    sqlite3_progress_handler(
        db.a.Handle(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_NE(ErrorOf([&] { db.a.ExecSQL("insert into velta.t values (2)"); }), "no error");
    sqlite3_progress_handler(db.a.Handle(), 0, nullptr, nullptr);
    EXPECT_TRUE(db.a.InTransaction());
    // Later statements do not run one by one, and Commit says what happened.
    for (const char* sql :
         {"insert into velta.t values (3)", "select count(*) from velta.t", "begin null; end;"}) {
        EXPECT_NE(ErrorOf([&] { RowsText(db.a, sql); }).find("ORA-02091"), std::string::npos)
            << sql;
    }
    EXPECT_NE(ErrorOf([&] { db.a.Commit(); }).find("ORA-02091"), std::string::npos);
    EXPECT_FALSE(db.a.InTransaction());
    EXPECT_EQ(db.Committed(), "");
    // Then the connection works again; a Rollback of the lost one is quiet.
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (4)");
    db.a.Commit();
    EXPECT_EQ(db.Committed(), "4");
}

TEST(Transaction, AFullDatabaseEndsTheTransactionLoudly) {
    TwoConnections db;
    db.a.ExecSQL("create table velta.grande (texto clob)");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.a.Handle(), "PRAGMA page_count", -1, &s, nullptr);
    sqlite3_step(s);
    const int used = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    const std::string limit = "PRAGMA max_page_count = " + std::to_string(used + 3);
    ASSERT_EQ(sqlite3_exec(db.a.Handle(), limit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db.a.Handle(), "PRAGMA cache_size = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (1)");
    Params p;
    p.CreateParam("texto").SetAsString(std::string(64 * 1024, 'x'));
    std::string error;
    for (int i = 0; i < 20 && error.empty(); ++i) {
        const std::string e =
            ErrorOf([&] { db.a.ExecSQL("insert into velta.grande values (:texto)", p); });
        if (e != "no error")
            error = e;
    }
    ASSERT_NE(error, "") << "the database never filled up";
    // With a one-page cache the engine cannot undo only the statement: it
    // ends the whole transaction, and the caller's first row is gone.
    ASSERT_TRUE(sqlite3_get_autocommit(db.a.Handle()));
    EXPECT_NE(ErrorOf([&] { db.a.ExecSQL("insert into velta.t values (2)"); }).find("ORA-02091"),
              std::string::npos);
    const std::string commit = ErrorOf([&] { db.a.Commit(); });
    EXPECT_NE(commit.find("ORA-02091"), std::string::npos) << commit;
    EXPECT_NE(commit.find("full"), std::string::npos) << commit;  // the engine's reason
    EXPECT_EQ(db.Committed(), "");
}

TEST(Transaction, ASavepointUndoesOnlyItsWorkAndKeepsTheTransaction) {
    TwoConnections db;
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (1)");
    {
        Database::Savepoint work(db.a);
        db.a.ExecSQL("insert into velta.t values (2)");
    }  // not kept
    {
        Database::Savepoint work(db.a);
        db.a.ExecSQL("insert into velta.t values (3)");
        work.Keep();
    }
    EXPECT_TRUE(db.a.InTransaction());
    EXPECT_EQ(RowsText(db.a, "select id from velta.t order by 1"), "1;3");
    db.a.Commit();
    EXPECT_EQ(db.Committed(), "1;3");
    // Outside a transaction the savepoint is a transaction of its own.
    {
        Database::Savepoint work(db.a);
        EXPECT_TRUE(db.a.InTransaction());
        db.a.ExecSQL("insert into velta.t values (4)");
    }
    EXPECT_FALSE(db.a.InTransaction());
    {
        Database::Savepoint work(db.a);
        db.a.ExecSQL("insert into velta.t values (5)");
        work.Keep();
    }
    EXPECT_FALSE(db.a.InTransaction());
    EXPECT_EQ(db.Committed(), "1;3;5");
}

// A block that fails inside the caller's transaction undoes its own work
// alone, and so it does again on the connection opened anew.
TEST(Transaction, AFailingBlockUndoesOnlyItsWorkAcrossReconnects) {
    TwoConnections db;
    for (int round = 0; round < 2; ++round) {
        const std::string id = std::to_string(10 * round + 1);
        db.a.StartTransaction();
        db.a.ExecSQL("insert into velta.t values (" + id + ")");
        for (int again = 0; again < 2; ++again) {
            EXPECT_FALSE(ErrorOf([&] {
                             db.a.ExecSQL(
                                 "begin insert into velta.t values (99); insert into "
                                 "velta.t values (" +
                                 id + "); end;");
                         }).empty());
            EXPECT_TRUE(db.a.InTransaction());
        }
        db.a.ExecSQL("begin insert into velta.t values (" + id + " + 1); end;");
        db.a.Commit();
        db.a.Close();
        db.a.Open();
    }
    EXPECT_EQ(db.Committed(), "1;2;11;12");
}

// Each connection takes sequence values in blocks (Oracle's CACHE 20). A
// block whose row the engine undid (a rollback, a rollback to a savepoint, a
// failed statement) is dropped, so the values another connection takes from
// that row are never given twice; a new connection starts after every block
// handed out.
TEST(Transaction, SequenceBlocksAreNeverGivenTwice) {
    TwoConnections db;
    db.a.ExecSQL("create sequence velta.sq_t");
    auto next = [](Database& d) {
        return std::stod(RowsText(d, "select velta.sq_t.nextval from dual"));
    };
    auto drawN = [&](Database& d, int n) {
        double v = 0;
        for (int i = 0; i < n; ++i)
            v = next(d);
        return v;
    };
    EXPECT_EQ(next(db.a), 1);
    EXPECT_EQ(next(db.a), 2);
    EXPECT_EQ(next(db.b), 21);  // a holds 1-20
    EXPECT_EQ(next(db.a), 3);
    EXPECT_EQ(RowsText(db.a, "select velta.sq_t.currval from dual"), "3");

    db.a.StartTransaction();
    EXPECT_EQ(drawN(db.a, 18), 41);  // 4-20, then a block 41-60 not committed
    db.a.Rollback();
    EXPECT_EQ(drawN(db.b, 20), 41);  // 22-40, then 41-60 again, now b's
    EXPECT_EQ(next(db.a), 61);

    db.a.ExecSQL("insert into velta.t values (1)");
    db.a.StartTransaction();
    EXPECT_EQ(drawN(db.a, 19), 80);
    // The failing insert draws a new block, undone with it.
    EXPECT_NE(ErrorOf(db.a, "insert into velta.t select velta.sq_t.nextval * 0 + 1 from dual"),
              "no error");
    double inSavepoint = 0;
    {
        Database::Savepoint work(db.a);
        inSavepoint = next(db.a);
    }  // not kept
    db.a.Commit();
    const double b1 = drawN(db.b, 20);  // 42-60, then a new block
    EXPECT_LE(b1, inSavepoint);         // from the row a's undone blocks left
    const double a1 = next(db.a);
    EXPECT_GT(a1, b1);
    EXPECT_GE(a1, b1 + 19);  // after b's whole block

    // A new connection (a restart) takes a block after every one handed out.
    Database c{"Database_C"};
    testing::OpenDatabase(c, db.dir.File("base.db"));
    EXPECT_EQ(next(c), a1 + 20);
    EXPECT_EQ(RowsText(db.a, "select count(*) from velta.t"), "1");
}

TEST(Transaction, AReadSnapshotReadsOneStateAndKeepsWhatIsWrittenInIt) {
    TwoConnections db;
    db.b.ExecSQL("insert into velta.t values (1)");
    {
        ReadSnapshot leitura(db.a);
        EXPECT_EQ(RowsText(db.a, "select id from velta.t order by 1"), "1");
        db.b.ExecSQL("insert into velta.t values (2)");  // committed meanwhile
        EXPECT_EQ(RowsText(db.a, "select id from velta.t order by 1"), "1");
        EXPECT_NE(ErrorOf([&] { db.a.StartTransaction(); }), "no error");
    }
    EXPECT_FALSE(db.a.InTransaction());
    EXPECT_EQ(RowsText(db.a, "select id from velta.t order by 1"), "1;2");
    // A write inside is kept when the scope ends, as a statement of its own.
    {
        ReadSnapshot leitura(db.a);
        db.a.ExecSQL("insert into velta.log values ('dentro')");
    }
    EXPECT_EQ(db.Committed("velta.log"), "dentro");
    // Inside a transaction it leaves the transaction to its owner.
    db.a.StartTransaction();
    db.a.ExecSQL("insert into velta.t values (3)");
    { ReadSnapshot leitura(db.a); }
    EXPECT_TRUE(db.a.InTransaction());
    db.a.Rollback();
    EXPECT_EQ(db.Committed(), "1;2");
}

TEST(Transaction, OpenNeverCreatesADatabaseFile) {
    TempFolder dir;
    const std::string missing = dir.File("mistyped.db");
    struct Case {
        const char* what;
        std::string path;
        bool create;
        const char* error;  // "" none
    };
    {
        std::ofstream(dir.File("empty.db"));
        Database existing;
        testing::OpenDatabase(existing, dir.File("full.db"));
        existing.ExecSQL("create table velta.t (id number)");
    }
    std::filesystem::create_directory(dir.File("folder.db"));
    const Case cases[] = {
        {"open a missing file", missing, false, "ORA-12154"},
        {"open a folder", dir.File("folder.db"), false, "ORA-12154"},
        {"open in memory", ":memory:", false, ""},
        {"open an existing database", dir.File("full.db"), false, ""},
        {"create over a database", dir.File("full.db"), true, "ORA-01501"},
        {"create an empty file made for it", dir.File("empty.db"), true, ""},
        {"create a new file", dir.File("new.db"), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database db;
        db.Params().SetValue("SERVER NAME", c.path);
        const std::string error = ErrorOf([&] {
            if (c.create)
                db.Create();
            else
                db.Open();
        });
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_FALSE(db.Connected());
        } else {
            EXPECT_EQ(error, "no error");
            EXPECT_TRUE(db.Connected());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace velta::db
