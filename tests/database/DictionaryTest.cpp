// The data dictionary (ALL_TAB_COLUMNS, USER_TAB_COLUMNS) over the real
// schema.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"

namespace velta::database {
namespace {

// Flattens a whole result set into one string so a query can be checked with a single comparison:
// columns are joined by "|", rows by ";", and a null reads "<null>". Two rows (1, null) and (2,
// 'A') give "1|<null>;2|A"; no rows give an empty string. Row order shows in the result, so a
// query returning several rows needs an ORDER BY.
std::string linhas(db::Database& db, const std::string& sql) {
    db::Statement st = db.Prepare(sql);
    st.Bind({});
    std::string out;
    while (st.Step()) {
        if (!out.empty())
            out += ";";
        for (int i = 0; i < st.ColumnCount(); ++i) {
            const rtl::Variant v = st.Value(i);
            out += (i ? "|" : "") + (v.IsNull() ? std::string("<null>") : rtl::VarToStr(v));
        }
    }
    return out;
}

TEST(Dictionary, TabColumnsDescribeTheDeclaredColumnsInUpperCase) {
    testing::TestDatabase t(true);
    auto& db = t.Db();
    // Names are declared in mixed and lower case, while the queries below look them up in upper
    // case. The three number columns cover precision with no scale, precision with scale, and
    // neither.
    db.ExecSQL(
        "CREATE TABLE VELTA_TST.Tipos (id number(10) not null, valor number(12,2), qtde number, "
        "nome varchar2(40), uf char(2), criado date, foto blob, CONSTRAINT pk_tipos PRIMARY KEY "
        "(id))");
    struct Case {
        const char* sql;
        // The expected rows, in the format linhas builds.
        const char* rows;
    };
    // number(10) must report scale 0, but a bare number reports null for both precision and scale.
    // The owner count is turned into a fixed text, so adding schemas does not break the case;
    // fewer than five would give "<null>".
    const Case cases[] = {
        {"select owner, table_name, column_name, data_type, data_length, data_precision, "
         "data_scale, nullable from all_tab_columns where owner = 'VELTA_TST' and table_name = "
         "'TIPOS' order by column_id",
         "VELTA_TST|TIPOS|ID|NUMBER|22|10|0|N;"
         "VELTA_TST|TIPOS|VALOR|NUMBER|22|12|2|Y;"
         "VELTA_TST|TIPOS|QTDE|NUMBER|22|<null>|<null>|Y;"
         "VELTA_TST|TIPOS|NOME|VARCHAR2|40|<null>|<null>|Y;"
         "VELTA_TST|TIPOS|UF|CHAR|2|<null>|<null>|Y;"
         "VELTA_TST|TIPOS|CRIADO|DATE|7|<null>|<null>|Y;"
         "VELTA_TST|TIPOS|FOTO|BLOB|4000|<null>|<null>|Y"},
        // the real schema
        {"select column_name, data_type, data_length, nullable from all_tab_columns where owner "
         "= 'VELTA_FIS' and table_name = 'EMPRESA' and column_name in ('CODIGO_EMPRESA', 'CNPJ') "
         "order by column_name",
         "CNPJ|VARCHAR2|18|Y;CODIGO_EMPRESA|NUMBER|22|N"},
        {"select count(*) from user_tab_columns c where c.table_name = 'EMPRESA' and c.owner = "
         "'VELTA_FIS' and c.column_name = 'RAZAO_SOCIAL'",
         "1"},
        {"select count(*) from all_tab_columns where owner = 'VELTA_FIS' and table_name = "
         "'EMPRESA' and column_name = 'NAO_EXISTE'",
         "0"},
        {"select case when count(distinct owner) >= 5 then 'every schema' end from "
         "all_tab_columns where owner <> 'VELTA_TST'",
         "every schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // A query that throws is recorded as a failure under its traced SQL, and the remaining
        // cases still run.
        try {
            EXPECT_EQ(linhas(db, c.sql), c.rows);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // The screens' look-up: a column of a table, the name a quoted literal.
    db::Params p;
    p.CreateParam("CAMPO").SetAsString("CNPJ");
    db::Statement st = db.Prepare(
        "SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = 'VELTA_FIS' AND TABLE_NAME = "
        "'EMPRESA' AND COLUMN_NAME = :CAMPO");
    st.Bind(p);
    // Fatal on purpose: the checks after it read the current row.
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnName(0), "COLUMN_NAME");
    EXPECT_EQ(st.Value(0).AsString(), "CNPJ");
}

}  // namespace
}  // namespace velta::database
