// Database functions called inside SQL on a PostgreSQL server: computed in
// the client by the same C++ routines as on a file, wherever the call
// stands (select list, WHERE, nested, a view, a statement that writes).
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/db/FunctionKinds.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

// Runs one fixed list of statements on a file database and then on a server, and compares both
// with the same expected list. The routines are registered once, before either database is filled,
// and serve both. Results are compared by position, so a statement added to the list needs its
// expected text at the same place. The statements change the tables they read, so each database is
// filled anew and runs the list once.
RoutineParam callInput(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}

void registerCallRoutines() {
    auto& r = RoutineRegistry::Instance();
    r.Register({"VELTA.PKG_PG_FN.DOBRO", {callInput("X")}, true, [](RoutineCall& c) {
                    // Null or empty input gives Null, so the doubling is done only on a real
                    // value.
                    const rtl::Variant& x = c.Arg("X");
                    return x.IsNullOrEmpty() ? rtl::Variant::Null() : rtl::Variant(x.AsFloat() * 2);
                }});
    // P_PREFIXO has a default, so a call may leave it out: rotulo(1) gives "item 1", while
    // rotulo(1, 'nº') gives "nº 1".
    r.Register({"VELTA.PKG_PG_FN.ROTULO",
                {callInput("P_ID"), {"P_PREFIXO", ParamDirection::Input, rtl::Variant("item")}},
                true,
                [](RoutineCall& c) {
                    return rtl::Variant(c.Arg("P_PREFIXO").AsString() + " " +
                                        rtl::VarToStr(c.Arg("P_ID")));
                }});
    // The one routine here that returns text, and the one whose result kind is declared.
    DeclareFunctionKind("VELTA.PKG_PG_FN.ROTULO", FieldType::String);
    // A function of the schema itself (no package).
    r.Register({"VELTA.PG_FN_METADE", {callInput("X")}, true, [](RoutineCall& c) {
                    return rtl::Variant(c.Arg("X").AsFloat() / 2);
                }});
    // Reads the calling connection, as the packages do.
    r.Register({"VELTA.PKG_PG_FN.LOGS", {}, true, [](RoutineCall& c) {
                    Statement st = c.Db().Prepare("select count(*) from velta.pg_fn_log");
                    st.Bind({});
                    // A count always gives one row, so the result of Step needs no test before the
                    // value is read.
                    st.Step();
                    return st.Value(0);
                }});
    // Fails whatever its argument. The message has to reach the caller of the SQL statement
    // unchanged, as the expected list shows.
    r.Register({"VELTA.PKG_PG_FN.FALHA", {callInput("X")}, true, [](RoutineCall&) -> rtl::Variant {
                    throw rtl::EDatabaseError("ORA-20002: Falha pedida");
                }});
}

// The view holds function calls in its own text, so a query that names only the view must still
// reach the C++ routines, the default prefix included.
void fillCallTables(Database& db) {
    for (const char* sql :
         {"create table velta.pg_fn_item (id number primary key, valor number not null)",
          "create table velta.pg_fn_log (texto varchar2(40) not null)",
          "insert into velta.pg_fn_item values (1, 2.5)",
          "insert into velta.pg_fn_item values (2, 4)",
          "create view velta.v_pg_fn_item as select id, velta.pkg_pg_fn.dobro(valor) dobro, "
          "velta.pkg_pg_fn.rotulo(id) rotulo from velta.pg_fn_item"})
        db.ExecSQL(sql);
}

// The same texts give the same rows on a file and on the server.
std::vector<std::string> runCallCases(Database& db) {
    std::vector<std::string> out;
    auto rows = [&](const char* sql) { out.push_back(RowsText(db, sql)); };
    rows("select id, velta.pkg_pg_fn.dobro(valor) from velta.pg_fn_item order by id");
    // Doubled, the values are 5 and 8, so only item 2 passes the filter.
    rows("select id from velta.pg_fn_item where velta.pkg_pg_fn.dobro(valor) > 6");
    // The inner result feeds the outer call: 2.5 becomes 5 and then 10, 4 becomes 8 and then 16.
    rows(
        "select velta.pkg_pg_fn.dobro(velta.pkg_pg_fn.dobro(valor)) from velta.pg_fn_item "
        "order by 1");
    rows("select velta.pkg_pg_fn.rotulo(id, 'nº') || '!' from velta.pg_fn_item order by id");
    rows("select dobro, rotulo from velta.v_pg_fn_item order by id");
    // The halves are 1.25 and 2. Item 1 looks for 2.5 - 0.5 = 2 and finds item 2; item 2 looks for
    // 3.5 and finds none, so the join gives the single row 1|2.
    rows(
        "select a.id, b.id from velta.pg_fn_item a join velta.pg_fn_item b on "
        "velta.pg_fn_metade(b.valor) = a.valor - 0.5 order by 1");
    rows("select velta.pkg_pg_fn.logs from dual");
    // A statement that writes what the function returns, one row for each item. The log goes from
    // 0 rows to 2.
    db.ExecSQL(
        "insert into velta.pg_fn_log (texto) select velta.pkg_pg_fn.rotulo(id) from "
        "velta.pg_fn_item");
    rows("select velta.pkg_pg_fn.logs from dual");  // the count of now, not of before
    // One update runs in an explicit transaction and the other on its own. Either way 2.5 must
    // become 5 and 4 become 8; a routine applied twice to a row would show as 10 or 16.
    db.StartTransaction();
    db.ExecSQL("update velta.pg_fn_item set valor = velta.pkg_pg_fn.dobro(valor) where id = 1");
    db.Commit();
    db.ExecSQL("update velta.pg_fn_item set valor = velta.pkg_pg_fn.dobro(valor) where id = 2");
    rows("select valor from velta.pg_fn_item order by id");  // doubled once each
    // A rolled back transaction brings back no value of a statement before it.
    rows("select velta.pkg_pg_fn.logs from dual");
    // The log holds 2 rows, 3 inside the transaction, 2 again after the rollback and 3 after the
    // last insert. An answer kept from the query before the transaction would still say 2.
    db.StartTransaction();
    db.ExecSQL("insert into velta.pg_fn_log (texto) values ('desfeito')");
    db.Rollback();
    db.ExecSQL("insert into velta.pg_fn_log (texto) values ('mantido')");
    rows("select velta.pkg_pg_fn.logs from dual");
    out.push_back(ErrorOf(db, "select velta.pkg_pg_fn.falha(id) from velta.pg_fn_item"));
    // A query of one call with the statement's values, each kind of value.
    Params p;
    p.CreateParam("X").SetAsFloat(21);
    p.CreateParam("ID").SetAsFloat(7);
    p.CreateParam("P").SetAsString("lote");
    // The second pass repeats the same texts and values right after a failed call, and must give
    // the same four answers. With X = 21 they are 42, "lote 7", 10,5 with the session's decimal
    // comma, and the error.
    for (int vez = 0; vez < 2; ++vez) {
        out.push_back(RowsText(db, "select velta.pkg_pg_fn.dobro(:X) as d from dual", p));
        out.push_back(RowsText(db, "select velta.pkg_pg_fn.rotulo(:ID, :P) r from dual", p));
        out.push_back(RowsText(db, "select velta.pg_fn_metade(:X) from dual", p));
        out.push_back(ErrorOf(db, "select velta.pkg_pg_fn.falha(:X) from dual", p));
    }
    return out;
}

TEST(PgCalls, DatabaseFunctionsInsideSqlGiveTheFilesResults) {
    VELTA_NEED_SERVER();
    registerCallRoutines();
    const std::vector<std::string> expected = {"1|5;2|8",
                                               "2",
                                               "10;16",
                                               "nº 1!;nº 2!",
                                               "5|item 1;8|item 2",
                                               "1|2",
                                               "0",
                                               "2",
                                               "5;8",
                                               "2",
                                               "3",
                                               "ORA-20002: Falha pedida",
                                               "42",
                                               "lote 7",
                                               "10,5",
                                               "ORA-20002: Falha pedida",
                                               "42",
                                               "lote 7",
                                               "10,5",
                                               "ORA-20002: Falha pedida"};
    // Declared before the database, so the folder is removed only after the file in it is closed.
    const testing::TempFolder folder;
    Database file;
    testing::OpenDatabase(file, folder.File("calls.db"));
    fillCallTables(file);
    EXPECT_EQ(runCallCases(file), expected);
    ServerDatabase server;
    Database db;
    server.Open(db);
    fillCallTables(db);
    EXPECT_EQ(runCallCases(db), expected);
}

}  // namespace
}  // namespace velta::db
