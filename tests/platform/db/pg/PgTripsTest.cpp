// The round trips of the engine on a server: the frames it wraps around the
// caller's statements (a block's savepoint and its release, the transaction
// a block's COMMIT starts again, a caller's savepoint) go with the next
// statement sent, and a frame nothing was sent under costs nothing; errors
// under those frames undo what they did before, as ever.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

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

// The trips the client makes on `conn` while `action` runs: every Sync ends
// one, and so does every simple Query.
template <typename Action>
int TripsOf(PGconn* conn, Action action) {
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* trace = open_memstream(&buffer, &size);
    PQtrace(conn, trace);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    action();
    PQuntrace(conn);
    std::fclose(trace);
    int trips = 0;
    const std::string_view text(buffer, size);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (line.rfind("F\t", 0) == 0 && (line.find("\tSync") != std::string_view::npos ||
                                          line.find("\tQuery\t") != std::string_view::npos))
            ++trips;
        at = end + 1;
    }
    std::free(buffer);
    return trips;
}

class PgTrips : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        server_ = std::make_unique<ServerDatabase>();
        host_ = std::make_unique<engine::pg::Connection>(server_->Uri(), "");
        host_->Exec("create table velta.pg_trip (id numeric primary key, texto varchar(20))");
        AdoptServerHandle(db_, host_->Handle());
    }
    void TearDown() override {
        if (db_.Connected())
            DetachServerHandle(db_);
    }
    // Runs `sql` with :A = `id`.
    void Run(const std::string& sql, int id) {
        Params p;
        p.CreateParam("A").SetValue(rtl::Variant(id));
        db_.ExecSQL(sql, p);
    }
    std::unique_ptr<ServerDatabase> server_;
    std::unique_ptr<engine::pg::Connection> host_;
    Database db_;
};

constexpr const char* kTwoInserts =
    "begin insert into velta.pg_trip (id, texto) values (:A, 'um'); "
    "insert into velta.pg_trip (id, texto) values (:A + 1, 'dois'); end;";
constexpr const char* kInsertAndCommit =
    "begin insert into velta.pg_trip (id, texto) values (:A, 'feito'); commit; end;";

TEST_F(PgTrips, ABlocksFramesGoWithItsStatements) {
    // Each text met once before, so that none is prepared under the count.
    db_.StartTransaction();
    Run(kTwoInserts, 1);
    Run(kInsertAndCommit, 3);
    db_.Commit();
    Run(kInsertAndCommit, 4);

    // Inside a transaction: the block's savepoint and its release ride with
    // its two statements and the statement after it.
    db_.StartTransaction();
    Run("insert into velta.pg_trip (id, texto) values (:A, 'antes')", 10);
    EXPECT_EQ(TripsOf(host_->Handle(),
                      [&] {
                          Run(kTwoInserts, 11);
                          Run("insert into velta.pg_trip (id, texto) values (:A, 'antes')", 13);
                      }),
              3);
    // A block's COMMIT: the commit is a trip, the transaction after it none
    // when nothing runs in it.
    EXPECT_EQ(TripsOf(host_->Handle(), [&] { Run(kInsertAndCommit, 14); }), 2);
    EXPECT_EQ(TripsOf(host_->Handle(), [&] { db_.Commit(); }), 0);
    // On its own, the block's transaction is one with its statement.
    EXPECT_EQ(TripsOf(host_->Handle(), [&] { Run(kInsertAndCommit, 15); }), 2);
    // A caller's savepoint kept or rolled back with nothing under it: none.
    db_.StartTransaction();
    Run("insert into velta.pg_trip (id, texto) values (:A, 'antes')", 16);
    EXPECT_EQ(TripsOf(host_->Handle(),
                      [&] {
                          {
                              Database::Savepoint kept(db_);
                              kept.Keep();
                          }
                          { Database::Savepoint undone(db_); }
                      }),
              0);
    db_.Commit();
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.pg_trip"), "11");
    EXPECT_FALSE(host_->InTransaction());
}

TEST_F(PgTrips, ErrorsUnderHeldFramesUndoTheirOwnWorkOnly) {
    // Each case in a transaction of its own, after a row of the caller's.
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* error;
    };
    const Case cases[] = {
        // The block's first statement fails on the server, sent with the
        // block's savepoint.
        {"first statement refused",
         [&] { Run("begin insert into velta.pg_trip (id, texto) values (:A, 'x'); end;", 1); },
         "ORA-00001"},
        // Its second fails: the first is undone with it.
        {"second statement refused", [&] { Run(kTwoInserts, 0); }, "ORA-00001"},
        // A failure in the client before anything of the block was sent.
        {"no statement sent",
         [&] { db_.ExecSQL("begin insert into velta.pg_trip (id, texto) values (:B, 'x'); end;"); },
         "No value for parameter"},
        // A caller's savepoint rolled back after its statements ran.
        {"caller's savepoint",
         [&] {
             Database::Savepoint point(db_);
             Run("insert into velta.pg_trip (id, texto) values (:A, 'x')", 20);
             throw rtl::EDatabaseError("ORA-20001: desfeito");
         },
         "ORA-20001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db_.StartTransaction();
        Run("insert into velta.pg_trip (id, texto) values (:A, 'antes')", 1);
        const std::string error = ErrorOf(c.fail);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        Run("insert into velta.pg_trip (id, texto) values (:A, 'depois')", 2);
        db_.Commit();
        EXPECT_EQ(RowsText(db_, "select id, texto from velta.pg_trip order by id"),
                  "1|antes;2|depois");
        db_.ExecSQL("delete from velta.pg_trip");
    }
}

// A read that fails inside a transaction undoes nothing the transaction
// did before it, under any frame.
TEST_F(PgTrips, AReadThatFailsKeepsWhatTheTransactionDidBeforeIt) {
    const auto fails = [&] {
        const std::string error = ErrorOf([&] { RowsText(db_, "select 1 / 0 from dual"); });
        EXPECT_NE(error, "");
    };
    const auto insert = [&](int id) {
        Run("insert into velta.pg_trip (id, texto) values (:A, 'x')", id);
    };
    struct Case {
        const char* name;
        std::function<void()> work;
        const char* rows;  // besides the transaction's first and last
    };
    const Case cases[] = {
        {"after reads",
         [&] {
             RowsText(db_, "select count(*) from velta.pg_trip");
             fails();
             fails();
         },
         ""},
        {"after a write that followed reads",
         [&] {
             RowsText(db_, "select count(*) from velta.pg_trip");
             insert(3);
             fails();
         },
         "3|x;"},
        {"after a block's write",
         [&] {
             Run("begin insert into velta.pg_trip (id, texto) values (:A, 'x'); end;", 4);
             fails();
         },
         "4|x;"},
        {"inside a block that handles it",
         [&] {
             Run("declare v number; begin insert into velta.pg_trip (id, texto) values (:A, "
                 "'x'); select count(*) into v from velta.pg_trip; select 1 / 0 into v from dual; "
                 "exception when others then null; end;",
                 5);
             fails();
         },
         "5|x;"},
        {"under a caller's savepoint undone after it",
         [&] {
             fails();
             {
                 Database::Savepoint point(db_);
                 insert(6);
                 fails();
             }
             insert(7);
             fails();
         },
         "7|x;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db_.StartTransaction();
        Run("insert into velta.pg_trip (id, texto) values (:A, 'antes')", 1);
        c.work();
        Run("insert into velta.pg_trip (id, texto) values (:A, 'depois')", 9);
        db_.Commit();
        EXPECT_EQ(RowsText(db_, "select id, texto from velta.pg_trip order by id"),
                  std::string("1|antes;") + c.rows + "9|depois");
        db_.ExecSQL("delete from velta.pg_trip");
    }
}

}  // namespace
}  // namespace velta::db
