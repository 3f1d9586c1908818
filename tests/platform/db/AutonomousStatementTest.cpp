// Autonomous statements on a file database: written to the database's store
// before the call returns, run after the caller's transaction (whatever its
// end) as the session that wrote them, and run once by the next connection
// when the program that wrote them was killed in the middle of its
// transaction.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "DbTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::TempFolder;

constexpr const char* kLog =
    "insert into velta.log (texto, quem, quando) values (:texto, user, sysdate)";
constexpr const char* kLogged =
    "select texto, quem, to_char(quando, 'dd/mm/yyyy hh24:mi') from "
    "velta.log order by texto";

void CreateTables(const std::string& path) {
    Database db("Setup");
    testing::OpenDatabase(db, path);
    db.ExecSQL("create table velta.t (id number primary key)");
    db.ExecSQL("create table velta.log (texto varchar2(10), quem varchar2(30), quando date)");
}

// Statements the store of database `path` keeps, read apart from the library.
int Kept(const std::string& path) {
    sqlite3* store = nullptr;
    int count = -1;
    if (sqlite3_open_v2((path + "-autonomous").c_str(), &store, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(store, "SELECT COUNT(*) FROM AUTONOMOUS_WORK", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            count = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(store);
    return count;
}

void Log(Database& db, const std::string& texto) {
    Params p;
    p.CreateParam("texto").SetAsString(texto);
    db.RunAutonomous(kLog, p);
}

void OpenAs(Database& db, const std::string& path, const std::string& user) {
    testing::OpenDatabase(db, path, {{"USER NAME", user}});
    db.SetServerClock([] { return rtl::EncodeDateTime(2030, 1, 2, 3, 4, 0, 0); });
}

TEST(AutonomousStatement, IsKeptUntilTheCallersTransactionEndsThenRunsAsWritten) {
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        TempFolder dir;
        const std::string path = dir.File("base.db");
        CreateTables(path);
        Database db;
        OpenAs(db, path, "VENDAS");
        db.StartTransaction();
        db.ExecSQL("insert into velta.t values (1)");  // holds the write lock
        Log(db, "um");
        EXPECT_EQ(Kept(path), 1);
        db.SetServerClock([] { return rtl::EncodeDateTime(2031, 5, 6, 7, 8, 0, 0); });
        if (commit)
            db.Commit();
        else
            db.Rollback();
        EXPECT_EQ(RowsText(db, kLogged), "um|VENDAS|02/01/2030 03:04");
        EXPECT_EQ(RowsText(db, "select count(*) from velta.t"), commit ? "1" : "0");
        EXPECT_EQ(Kept(path), 0);
        // Without a transaction it runs at once.
        Log(db, "dois");
        EXPECT_EQ(RowsText(db, "select count(*) from velta.log"), "2");
    }
}

TEST(AutonomousStatement, AKilledProgramsStatementsRunOnceWhenTheDatabaseOpensAgain) {
    TempFolder dir;
    const std::string path = dir.File("base.db");
    CreateTables(path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        char answer = 'x';
        try {
            Database db("Child");
            OpenAs(db, path, "VENDAS");
            db.StartTransaction();
            db.ExecSQL("insert into velta.t values (1)");
            Log(db, "um");
            Log(db, "dois");
            answer = 'r';
            if (write(ready[1], &answer, 1) == 1)
                pause();  // killed here, in the middle of its transaction
        } catch (...) {
        }
        if (write(ready[1], &answer, 1) != 1)
            _exit(1);
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    const auto got = read(ready[0], &answer, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(answer, 'r');
    EXPECT_EQ(Kept(path), 2);

    Database later("Later");
    OpenAs(later, path, "CAIXA");
    EXPECT_EQ(RowsText(later, kLogged), "dois|VENDAS|02/01/2030 03:04;um|VENDAS|02/01/2030 03:04");
    EXPECT_EQ(RowsText(later, "select count(*) from velta.t"), "0");  // its transaction is lost
    EXPECT_EQ(Kept(path), 0);
    later.Close();
    Database again("Again");
    OpenAs(again, path, "CAIXA");
    EXPECT_EQ(RowsText(again, "select count(*) from velta.log"), "2");
}

TEST(AutonomousStatement, AFailureIsToldAndTheStatementKeptForTheNextConnection) {
    TempFolder dir;
    const std::string path = dir.File("base.db");
    CreateTables(path);
    Database db;
    OpenAs(db, path, "VENDAS");
    // A text that cannot be read fails at the call.
    EXPECT_NE(ErrorOf([&] { db.RunAutonomous("insert into velta.nada values (:x)", {}); }),
              "no error");
    db.ExecSQL("create unique index velta.log_texto on velta.log (texto)");
    db.ExecSQL("insert into velta.log (texto) values ('um')");
    db.StartTransaction();
    Log(db, "um");  // a duplicate when it runs
    const std::string error = ErrorOf([&] { db.Rollback(); });
    EXPECT_NE(error.find("ORA-00001"), std::string::npos) << error;
    EXPECT_EQ(Kept(path), 1);
    db.ExecSQL("drop index velta.log_texto");
    db.Close();
    Database later("Later");
    OpenAs(later, path, "CAIXA");
    EXPECT_EQ(RowsText(later, "select texto, quem from velta.log order by quem"),
              "um|VENDAS;um|<null>");
    EXPECT_EQ(Kept(path), 0);
}

// A store an earlier program left (its values in rows of their own, the
// statement released after a failure) is still run, once, with its values.
TEST(AutonomousStatement, AStoreOfTheEarlierLayoutIsRunWithItsValues) {
    TempFolder dir;
    const std::string path = dir.File("base.db");
    CreateTables(path);
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open((path + "-autonomous").c_str(), &store), SQLITE_OK);
    const std::string moment = std::to_string(rtl::EncodeDateTime(2029, 3, 4, 5, 6, 0, 0));
    const std::string earlier =
        "CREATE TABLE AUTONOMOUS_WORK (ID INTEGER PRIMARY KEY, MARK TEXT NOT NULL UNIQUE, OWNER "
        "INTEGER NOT NULL, SQL_TEXT TEXT NOT NULL, SESSION_USER TEXT, MOMENT REAL NOT NULL, "
        "FAILURE TEXT);"
        "CREATE TABLE AUTONOMOUS_PARAM (WORK_ID INTEGER NOT NULL, POSITION INTEGER NOT NULL, NAME "
        "TEXT NOT NULL, FIELD_TYPE INTEGER NOT NULL, DIRECTION INTEGER NOT NULL, KIND INTEGER NOT "
        "NULL, VALUE, PRIMARY KEY (WORK_ID, POSITION));"
        "INSERT INTO AUTONOMOUS_WORK VALUES (7, 'antiga', 0, '" +
        std::string(kLog) + "', 'ESTOQUE', " + moment +
        ", 'ORA-00001');"
        "INSERT INTO AUTONOMOUS_PARAM VALUES (7, 0, 'texto', 1, 1, 4, 'velho');";
    ASSERT_EQ(sqlite3_exec(store, earlier.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(store);

    Database db;
    OpenAs(db, path, "CAIXA");
    EXPECT_EQ(RowsText(db, kLogged), "velho|ESTOQUE|04/03/2029 05:06");
    EXPECT_EQ(Kept(path), 0);
    // New statements go on in the same file.
    db.StartTransaction();
    Log(db, "novo");
    EXPECT_EQ(Kept(path), 1);
    db.Commit();
    EXPECT_EQ(RowsText(db, "select count(*) from velta.log"), "2");
    EXPECT_EQ(Kept(path), 0);
}

}  // namespace
}  // namespace velta::db
