// Pipelined table functions: TABLE(SCHEMA.PKG.FN(...)) reads the rows a
// registered C++ routine pipes.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "platform/db/Routines.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::RowsText;

// VELTA_TST.PKG_SERIE.PPL_SERIE(P_INICIO, P_QTDE [, P_PREFIXO]): P_QTDE rows
// (N, TEXTO, DIA); a negative count fails.
void registerSeries() {
    testing::RegisterSeriesFunction("velta_tst.pkg_serie.ppl_serie");
}

class TableFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        registerSeries();
        testing::OpenDatabase(db, folder.File("tf.db"));
        db.ExecSQL("CREATE TABLE VELTA_TST.LIMITE (N NUMBER)");
        db.ExecSQL("INSERT INTO VELTA_TST.LIMITE VALUES (2)");
        db.ExecSQL("INSERT INTO VELTA_TST.LIMITE VALUES (3)");
    }
    testing::TempFolder folder;
    Database db;
};

TEST_F(TableFunctions, RowsComeFromTheRegisteredRoutine) {
    struct Case {
        const char* sql;
        const char* rows;
    };
    const Case cases[] = {
        {"select * from table(velta_tst.pkg_serie.ppl_serie(1, 3))",
         "1|n1|01/03/2024;2|n2|02/03/2024;3|n3|03/03/2024"},
        {"SELECT T.TEXTO FROM TABLE(VELTA_TST.PKG_SERIE.PPL_SERIE(:INICIO, 2, 'x')) T "
         "ORDER BY T.N DESC",
         "x6;x5"},
        {"select count(*), sum(n) from table(velta_tst.pkg_serie.ppl_serie(10, 0))", "0|<null>"},
        {"select to_char(max(dia), 'dd/mm') from table(velta_tst.pkg_serie.ppl_serie(1, 5)) "
         "where n < :INICIO",
         "04/03"},
        // joined to a table, the arguments taken from it
        {"select l.n, s.texto from velta_tst.limite l, table(velta_tst.pkg_serie.ppl_serie(l.n, "
         "1)) s order by l.n",
         "2|n2;3|n3"},
        {"select n from table(velta_tst.pkg_serie.ppl_serie(1, 2)) union all select n from "
         "velta_tst.limite order by 1",
         "1;2;2;3"},
    };
    Params p;
    p.CreateParam("INICIO").SetAsFloat(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            EXPECT_EQ(RowsText(db, c.sql, p), c.rows);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(TableFunctions, ColumnsHaveTheirNamesAndKinds) {
    Statement st = db.Prepare("select * from table(velta_tst.pkg_serie.ppl_serie(1, 1))");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    ASSERT_EQ(st.ColumnCount(), 3);
    EXPECT_EQ(st.ColumnName(0), "N");
    EXPECT_EQ(st.ColumnName(1), "TEXTO");
    EXPECT_EQ(st.ColumnName(2), "DIA");
    EXPECT_EQ(st.ColumnType(0), FieldType::Float);
    EXPECT_EQ(st.ColumnType(1), FieldType::String);
    EXPECT_EQ(st.ColumnType(2), FieldType::DateTime);
}

TEST_F(TableFunctions, ABlockLoopsOverTheRows) {
    Params p;
    p.CreateParam("TOTAL", FieldType::Float, ParamDirection::Output);
    db.ExecSQL(
        "DECLARE V NUMBER := 0; BEGIN FOR R IN (SELECT N FROM "
        "TABLE(VELTA_TST.PKG_SERIE.PPL_SERIE(1, 4))) LOOP V := V + R.N; END LOOP; :TOTAL := V; "
        "END;",
        p);
    EXPECT_EQ(p.ParamByName("TOTAL").AsFloat(), 10);
}

TEST_F(TableFunctions, FailuresNameTheirCause) {
    struct Case {
        const char* sql;
        const char* error;
    };
    const Case cases[] = {
        {"select * from table(velta_tst.pkg_serie.ppl_serie(1, -1))",
         "ORA-20001: quantidade negativa"},
        {"select * from table(velta_tst.pkg_serie.ppl_serie(1))", "PLS-00306"},
        {"select * from table(velta_tst.pkg_nada.ppl_nada(1))", "PLS-00201"},
        {"select * from table(velta_tst.pkg_serie.ppl_serie(1, 2, 'a', 'b'))", "PLS-00306"},
    };
    for (const Case& c : cases)
        EXPECT_NE(testing::ErrorOf(db, c.sql).find(c.error), std::string::npos) << c.sql;
}

}  // namespace
}  // namespace velta::db
