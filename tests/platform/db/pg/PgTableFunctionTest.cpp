// Pipelined table functions (TABLE(...)) and ROWID on a PostgreSQL server:
// the same texts give the file's rows.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

// VELTA_TST.PKG_PG_SERIE.PPL_SERIE(P_INICIO, P_QTDE [, P_PREFIXO]): P_QTDE
// rows (N, TEXTO, DIA) at noon; a negative count fails. TEXTO holds a quote
// and a backslash for the odd numbers, and is Null for the multiples of 4.
void registerServerSeries() {
    testing::RegisterSeriesFunction("velta_tst.pkg_pg_serie.ppl_serie", true, 12);
}

// The row (3, 'c') goes in twice on purpose, so that nothing but ROWID can tell the two apart.
// Each database is filled once, just before its cases run.
void fillSeriesTables(Database& db) {
    for (const char* sql : {"create table velta_tst.pg_limite (n number, nome varchar2(10))",
                            "insert into velta_tst.pg_limite values (2, 'b')",
                            "insert into velta_tst.pg_limite values (3, 'c')",
                            "insert into velta_tst.pg_limite values (3, 'c')"})
        db.ExecSQL(sql);
}

// Gives one text per case, in the order of the caller's expected list, so a new case needs its
// entry at the same place there. It must run on freshly filled tables, and once, since the DELETE
// halfway removes the duplicate row that the cases before it count on.
std::vector<std::string> runSeriesCases(Database& db) {
    std::vector<std::string> out;
    Params p;
    p.CreateParam("INICIO").SetAsFloat(5);
    // A query that fails leaves its message in its own slot, so the later results keep their
    // places and the comparison shows which case broke. The DELETE and the block further down run
    // outside this guard, and their errors end the test.
    auto rows = [&](const char* sql) {
        try {
            out.push_back(RowsText(db, sql, p));
        } catch (const std::exception& e) {
            out.push_back(std::string("error: ") + e.what());
        }
    };
    rows("select * from table(velta_tst.pkg_pg_serie.ppl_serie(1, 3))");
    rows(
        "SELECT T.TEXTO FROM TABLE(VELTA_TST.PKG_PG_SERIE.PPL_SERIE(:INICIO, 2, 'x')) T "
        "ORDER BY T.N DESC");
    // A count of 0 gives no rows, yet an aggregate without GROUP BY still returns one: COUNT is 0
    // and SUM is Null, hence "0|<null>".
    rows("select count(*), sum(n) from table(velta_tst.pkg_pg_serie.ppl_serie(10, 0))");
    // Days start at 01/03/2024 for N = 1. Of the rows 1 to 5, N < 5 keeps four, so the latest day
    // is "04/03 12:00".
    rows(
        "select to_char(max(dia), 'dd/mm hh24:mi') from "
        "table(velta_tst.pkg_pg_serie.ppl_serie(1, 5)) where n < :INICIO");
    // joined to a table, the arguments taken from it
    rows(
        "select l.n, s.texto from velta_tst.pg_limite l, "
        "table(velta_tst.pkg_pg_serie.ppl_serie(l.n, 1)) s where l.nome = 'b' order by l.n");
    // The series gives 1 and 2, the table 2, 3 and 3. UNION ALL keeps the repeats and ORDER BY 1
    // sorts the joined result: "1;2;2;3;3".
    rows(
        "select n from table(velta_tst.pkg_pg_serie.ppl_serie(1, 2)) union all select n from "
        "velta_tst.pg_limite order by 1");
    // ROWID names one row of several equal ones
    rows(
        "select count(*) from velta_tst.pg_limite l where l.rowid = (select min(rowid) from "
        "velta_tst.pg_limite where n = 3)");
    // Keeps the row with the lowest ROWID for each N: the row with N = 2 is its own minimum and
    // stays, while one of the two with N = 3 goes.
    db.ExecSQL(
        "delete from velta_tst.pg_limite l where rowid > (select min(x.rowid) from "
        "velta_tst.pg_limite x where x.n = l.n)");
    rows("select n, nome from velta_tst.pg_limite order by n");
    // The same function as the source of a cursor loop inside a block: 1 + 2 + 3 + 4 comes back
    // through the output parameter as "10".
    Params total;
    total.CreateParam("TOTAL", FieldType::Float, ParamDirection::Output);
    db.ExecSQL(
        "DECLARE V NUMBER := 0; BEGIN FOR R IN (SELECT N FROM "
        "TABLE(VELTA_TST.PKG_PG_SERIE.PPL_SERIE(1, 4))) LOOP V := V + R.N; END LOOP; :TOTAL := "
        "V; END;",
        total);
    out.push_back(total.ParamByName("TOTAL").AsString());
    for (const char* sql : {"select * from table(velta_tst.pkg_pg_serie.ppl_serie(1, -1))",
                            "select * from table(velta_tst.pkg_pg_serie.ppl_serie(1))",
                            "select * from table(velta_tst.pkg_pg_nada.ppl_nada(1))"}) {
        // Compares the code before the first colon and leaves the wording out. The three texts
        // fail for a negative count, a missing argument and an undeclared package.
        const std::string error = ErrorOf(db, sql);
        out.push_back(error.substr(0, error.find(':')));
    }
    return out;
}

TEST(PgTableFunctions, TableFunctionsAndRowidGiveTheFilesRows) {
    VELTA_NEED_SERVER();
    registerServerSeries();
    const std::vector<std::string> expected = {
        "1|n1'\\\"|01/03/2024 12:00:00;2|n2|02/03/2024 12:00:00;3|n3'\\\"|03/03/2024 12:00:00",
        "x6;x5'\\\"",
        "0|<null>",
        "04/03 12:00",
        "2|n2",
        "1;2;2;3;3",
        "1",
        "2|b;3|c",
        "10",
        "ORA-20001",
        "PLS-00306",
        "PLS-00201"};
    // Declared before the database, so that it is destroyed after it, when the file in it is no
    // longer open.
    const testing::TempFolder folder;
    Database file;
    testing::OpenDatabase(file, folder.File("series.db"));
    fillSeriesTables(file);
    EXPECT_EQ(runSeriesCases(file), expected);
    // The same order matters here: `db` is destroyed first, then the server database it was
    // connected to is dropped.
    ServerDatabase server;
    Database db;
    server.Open(db);
    fillSeriesTables(db);
    EXPECT_EQ(runSeriesCases(db), expected);
}

TEST(PgTableFunctions, ColumnsKeepTheirNamesAndKindsAndRowidItsName) {
    VELTA_NEED_SERVER();
    registerServerSeries();
    ServerDatabase server;
    Database db;
    server.Open(db);
    fillSeriesTables(db);
    Statement st = db.Prepare("select * from table(velta_tst.pkg_pg_serie.ppl_serie(1, 1))");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    ASSERT_EQ(st.ColumnCount(), 3);
    EXPECT_EQ(st.ColumnName(0), "N");
    EXPECT_EQ(st.ColumnName(1), "TEXTO");
    EXPECT_EQ(st.ColumnName(2), "DIA");
    EXPECT_EQ(st.ColumnType(0), FieldType::Float);
    EXPECT_EQ(st.ColumnType(1), FieldType::String);
    EXPECT_EQ(st.ColumnType(2), FieldType::DateTime);
    Statement r = db.Prepare("select e.rowid, e.nome from velta_tst.pg_limite e order by e.n");
    r.Bind({});
    ASSERT_TRUE(r.Step());
    // ROWID's name is compared through SameText and its value just for being there, since the
    // value is the engine's own and cannot be written down as an expected text.
    EXPECT_TRUE(rtl::SameText(r.ColumnName(0), "ROWID"));
    EXPECT_FALSE(r.Value(0).IsNullOrEmpty());
}

}  // namespace
}  // namespace velta::db
