// Kinds of result columns through derived tables, *, alias.*, compound
// queries, WITH and the expressions over them: a DATE column stays a date
// however deep the query that reads it.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace velta::db {
namespace {

using testing::RowsText;

// Load 1 has two orders, one of them billed and dated; load 2 has a single order without a date,
// and its own SITUACAO and OBSERVACOES are null. The nulls matter: a column's kind has to hold on
// rows where there is no value to tell it from. Both loads carry a time of day, so that TRUNC has
// something to remove.
class ColumnKinds : public ::testing::Test {
protected:
    void SetUp() override {
        testing::OpenDatabase(db, ":memory:", {{"USER NAME", "teste"}});
        for (const char* sql :
             {"CREATE TABLE VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, "
              "DATA DATE, CODIGO_EMPRESA NUMBER(4), SITUACAO VARCHAR2(1), OBSERVACOES "
              "VARCHAR2(200))",
              "CREATE TABLE VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) PRIMARY KEY, "
              "SEQUENCIAL_ROMANEIO NUMBER(10), SITUACAO VARCHAR2(1), DATA_SAIDA DATE)",
              "INSERT INTO VELTA_VEN.ROMANEIO VALUES (1, TO_DATE('15/03/2024 08:30', 'DD/MM/YYYY "
              "HH24:MI'), 1, 'A', 'primeiro')",
              "INSERT INTO VELTA_VEN.ROMANEIO VALUES (2, TO_DATE('16/03/2024 17:00', 'DD/MM/YYYY "
              "HH24:MI'), 1, NULL, NULL)",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (10, 1, 'F', TO_DATE('15/03/2024', "
              "'DD/MM/YYYY'))",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (11, 1, 'A', NULL)",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (12, 2, 'A', NULL)"})
            db.ExecSQL(sql);
    }

    // "NAME:Kind" of each result column, joined by blanks.
    std::string Kinds(const std::string& sql, const Params& params = {}) {
        // Steps to the first row before asking for the kinds, without requiring that there is one.
        // The parameters have to be bound before the step.
        Statement st = db.Prepare(sql);
        st.Bind(params);
        st.Step();
        std::string out;
        for (int i = 0; i < st.ColumnCount(); ++i)
            out += (i ? " " : "") + st.ColumnName(i) + ":" + FieldTypeName(st.ColumnType(i));
        return out;
    }

    Database db;
};

// The billing console's load list: the load's columns through R.*, Y.* and
// X.*, beside its own items over them.
TEST_F(ColumnKinds, TheLoadListKeepsItsDatesThroughEveryLevel) {
    // The innermost query counts orders per load: load 1 has 2 with 1 billed, load 2 has 1 with 0
    // billed. Both counts fall short, so TIPO_ROMANEIO is 'A' for both and the :APTOS half of the
    // filter lets them through. Load 2 has a null SITUACAO and passes only thanks to the NVL,
    // since a null compared with 'C' is not true. Ordering by DATA puts load 1 first.
    const std::string sql =
        "SELECT X.*, NVL(X.POSSUI_TRANSBORDO, 0) POSSUI, 0 SELECAO_EDOC,"
        "       DECODE(X.MULTI_CTE, 'I', 'Integrado', 'Pendente') SITUACAO_MULTI_CTE"
        "  FROM (SELECT Y.*,"
        "               CASE WHEN Y.PEDIDOS_FATURADOS < Y.PEDIDOS THEN 'A'"
        "                    WHEN Y.PEDIDOS_FATURADOS >= Y.PEDIDOS THEN 'F' ELSE 'P' END "
        "TIPO_ROMANEIO"
        "          FROM (SELECT R.*, A.PEDIDOS, A.PEDIDOS_FATURADOS,"
        "                       CASE WHEN R.SITUACAO = 'X' THEN"
        "                              (SELECT MAX(P.SITUACAO) FROM VELTA_VEN.PEDIDO P"
        "                                WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"
        "                            ELSE SUBSTR(R.OBSERVACOES, 1, 100) END OBSERVACOES_ROMANEIO,"
        "                       TRUNC(R.DATA) DATA_ROMANEIO,"
        "                       (SELECT CASE WHEN COUNT(1) > 0 THEN 'I' ELSE 'P' END"
        "                          FROM VELTA_VEN.PEDIDO IM"
        "                         WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) MULTI_CTE,"
        "                       (SELECT MAX(NSF.DATA_SAIDA) FROM VELTA_VEN.PEDIDO NSF"
        "                         WHERE NSF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
        "DATA_FATURAMENTO,"
        "                       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO RF"
        "                                          WHERE RF.SEQUENCIAL_ROMANEIO = 0)"
        "                            THEN 1 ELSE 0 END POSSUI_TRANSBORDO"
        "                  FROM VELTA_VEN.ROMANEIO R"
        "                  JOIN (SELECT P.SEQUENCIAL_ROMANEIO, COUNT(1) PEDIDOS,"
        "                               SUM(CASE WHEN P.SITUACAO = 'F' THEN 1 ELSE 0 END) "
        "PEDIDOS_FATURADOS"
        "                          FROM VELTA_VEN.PEDIDO P GROUP BY P.SEQUENCIAL_ROMANEIO) A"
        "                    ON A.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
        "                 WHERE NVL(R.SITUACAO, 'A') <> 'C'"
        "                   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"
        "                   AND A.PEDIDOS > 0) Y) X"
        " WHERE (:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P') OR (:APTOS = 1 AND X.TIPO_ROMANEIO = "
        "'A')"
        " ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC";
    Params p;
    // The upper bound is midnight at the start of 31 March; both loads fall well before it.
    p.CreateParam("DATA_INICIAL").SetAsDateTime(rtl::EncodeDate(2024, 3, 1));
    p.CreateParam("DATA_FINAL").SetAsDateTime(rtl::EncodeDate(2024, 3, 31));
    p.CreateParam("PENDENTES").SetAsInteger(1);
    p.CreateParam("APTOS").SetAsInteger(1);
    // The stars expand in place: the table's five columns come first, then those added at each
    // level going outwards. The positions read below follow from this order: 8 is DATA_ROMANEIO,
    // 10 is DATA_FATURAMENTO and 12 is TIPO_ROMANEIO.
    EXPECT_EQ(Kinds(sql, p),
              "SEQUENCIAL_ROMANEIO:Float DATA:DateTime CODIGO_EMPRESA:Float SITUACAO:String "
              "OBSERVACOES:String PEDIDOS:Float PEDIDOS_FATURADOS:Float "
              "OBSERVACOES_ROMANEIO:String DATA_ROMANEIO:DateTime MULTI_CTE:String "
              "DATA_FATURAMENTO:DateTime POSSUI_TRANSBORDO:Float TIPO_ROMANEIO:String "
              "POSSUI:Float SELECAO_EDOC:Float SITUACAO_MULTI_CTE:String");
    // The dates read as dates (a Null one too), not as day numbers.
    Statement st = db.Prepare(sql);
    st.Bind(p);
    ASSERT_TRUE(st.Step());
    // The load was stored with 08:30; the text has no time because the query truncated the date.
    EXPECT_EQ(rtl::VarToStr(st.Value(8)), "15/03/2024");
    // MAX passes over the order without a date and returns that of the billed one.
    EXPECT_EQ(rtl::VarToStr(st.Value(10)), "15/03/2024");
    EXPECT_EQ(st.Value(12).AsString(), "A");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(rtl::VarToStr(st.Value(8)), "16/03/2024");
    // The only order of load 2 has no date, so MAX gives null, although the column as a whole is
    // still of kind DateTime.
    EXPECT_TRUE(st.Value(10).IsNull());
    EXPECT_EQ(st.Value(12).AsString(), "A");
    EXPECT_FALSE(st.Step());
}

TEST_F(ColumnKinds, KindsFlowThroughEveryShapeOfQuery) {
    // A derived table with one date and one number, placed inside each query shape below, so that
    // a lost kind shows up as DIA turning into something other than DateTime.
    const char* dias =
        "(SELECT TRUNC(R.DATA) DIA, R.SEQUENCIAL_ROMANEIO N FROM VELTA_VEN.ROMANEIO R)";
    // Puts the derived table between the two pieces of text: "SELECT * FROM" and "X" become a
    // select over it under the alias X, and "WITH W AS" turns it into a named query. The tail may
    // be empty.
    auto with = [&](std::string head, std::string tail = "") {
        return head + " " + dias + " " + tail;
    };
    // Each pair holds a query and the kinds expected of it. A NULL has no kind of its own, so in
    // CASE, DECODE, COALESCE or a union the kind comes from the other branches, even when the NULL
    // stands first. In arithmetic a date plus a number stays a date, while a date minus a date is
    // a number of days. A column list after the name in WITH renames the columns and leaves their
    // kinds alone.
    const std::string cases[][2] = {
        {with("SELECT * FROM", "X"), "DIA:DateTime N:Float"},
        {with("SELECT X.DIA, DIA D2 FROM", "X"), "DIA:DateTime D2:DateTime"},
        {with("SELECT Z.* FROM (SELECT * FROM", "X) Z"), "DIA:DateTime N:Float"},
        {with("SELECT X.*, P.* FROM", "X JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = X.N"),
         "DIA:DateTime N:Float SEQUENCIAL_PEDIDO:Float SEQUENCIAL_ROMANEIO:Float "
         "SITUACAO:String DATA_SAIDA:DateTime"},
        {with("SELECT CASE WHEN X.N > 1 THEN NULL ELSE X.DIA END C, NVL(X.DIA, X.DIA) V, "
              "COALESCE(NULL, X.DIA) K, DECODE(X.N, 1, NULL, X.DIA) D, NVL2(X.N, X.DIA, NULL) "
              "N2, GREATEST(X.DIA, X.DIA) G FROM",
              "X"),
         "C:DateTime V:DateTime K:DateTime D:DateTime N2:DateTime G:DateTime"},
        {with("SELECT X.DIA + 1 AMANHA, X.DIA - X.DIA ZERO, -X.N MENOS, (X.DIA) P, X.N || 'x' T "
              "FROM",
              "X"),
         "AMANHA:DateTime ZERO:Float MENOS:Float P:DateTime T:String"},
        {with("SELECT (SELECT MAX(Y.DIA) FROM", "Y) ULTIMO FROM DUAL"), "ULTIMO:DateTime"},
        {with("SELECT NULL DIA FROM DUAL UNION ALL SELECT DIA FROM", "X"), "DIA:DateTime"},
        {with("SELECT U.* FROM (SELECT NULL DIA FROM DUAL UNION SELECT X.DIA FROM", "X) U"),
         "DIA:DateTime"},
        {with("WITH W (QUANDO, QUAL) AS", "SELECT W.* FROM W"), "QUANDO:DateTime QUAL:Float"},
        {with("WITH W AS", "SELECT DIA FROM W"), "DIA:DateTime"},
        {with("SELECT T.DIA FROM (SELECT MAX(DIA) DIA FROM", "X) T"), "DIA:DateTime"},
        // A derived table's name shadows a table's column of the same name.
        {"SELECT X.DATA FROM (SELECT 'texto' DATA FROM DUAL) X, VELTA_VEN.ROMANEIO R",
         "DATA:String"},
    };
    for (const auto& [sql, kinds] : cases)
        EXPECT_EQ(Kinds(sql), kinds) << sql;
}

TEST_F(ColumnKinds, DerivedDatesTurnIntoTextAndTakeTextParametersAsDates) {
    // DIA is an expression inside a derived table and not a stored DATE column, so the conversions
    // below depend on its kind having been carried outwards.
    const std::string x =
        "(SELECT TRUNC(R.DATA) DIA, R.SEQUENCIAL_ROMANEIO N FROM "
        "VELTA_VEN.ROMANEIO R) X";
    // Neither TO_CHAR without a format nor || says how to write the date; both must use the
    // day/month/year form, and not the number behind it.
    EXPECT_EQ(RowsText(db, "SELECT TO_CHAR(X.DIA), X.DIA || '!' FROM " + x + " ORDER BY X.N"),
              "15/03/2024|15/03/2024!;16/03/2024|16/03/2024!");
    Params p;
    // The parameter is bound as text, and has to be read as a date because of what it is compared
    // with.
    p.CreateParam("D").SetAsString("16/03/2024");
    // Load 2 is stored at 17:00, but DIA is truncated to midnight, so equality with the bare day
    // finds it.
    EXPECT_EQ(RowsText(db, "SELECT X.N FROM " + x + " WHERE X.DIA = :D", p), "2");
    // The parameter now stands on the left, so the conversion may not depend on which side the
    // date is; load 1, a day earlier, drops out.
    EXPECT_EQ(RowsText(db, "SELECT X.N FROM " + x + " WHERE :D <= X.DIA", p), "2");
    // One parameter serves as both bounds, and each use has to be converted. The range is a single
    // moment, midnight of the 16th, which matches only the truncated date.
    EXPECT_EQ(RowsText(db, "SELECT X.N FROM " + x + " WHERE X.DIA BETWEEN :D AND :D", p), "2");
}

}  // namespace
}  // namespace velta::db
