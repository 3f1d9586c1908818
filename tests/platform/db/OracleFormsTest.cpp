// Oracle forms the business screens use, each with the rows it must give,
// run on a file database.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;

struct FormsCase {
    const char* sql;
    const char* rows;
};

class OracleForms : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::SetClockOverride(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
        testing::OpenDatabase(db, folder.File("forms.db"));
        for (const char* sql : {
                 "CREATE TABLE VELTA_VEN.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE "
                 "VARCHAR2(10), VALOR NUMBER(12,2), DATA DATE, UF CHAR(2))",
                 "CREATE TABLE VELTA_VEN.ITEM (ID NUMBER PRIMARY KEY, ID_PEDIDO NUMBER, QTDE "
                 "NUMBER)",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (1, 'Ana', 10.5, TO_DATE('15/03/2024 "
                 "08:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'SP')",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (2, 'Bruno', 20, TO_DATE('01/02/2024', "
                 "'DD/MM/YYYY'), 'RS')",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (3, 'Carla', NULL, TO_DATE('31/01/2024', "
                 "'DD/MM/YYYY'), 'PR')",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (4, 'Dora', 5, TO_DATE('20/01/2024', "
                 "'DD/MM/YYYY'), 'SP')",
                 "INSERT INTO VELTA_VEN.ITEM VALUES (1, 1, 2)",
                 "INSERT INTO VELTA_VEN.ITEM VALUES (2, 1, 3)",
                 "INSERT INTO VELTA_VEN.ITEM VALUES (3, 2, 1)",
             })
            db.ExecSQL(sql);
    }
    void TearDown() override { rtl::ClearClockOverride(); }

    void expectRows(const FormsCase* begin, const FormsCase* end, const Params& params = {}) {
        for (const FormsCase* c = begin; c != end; ++c) {
            SCOPED_TRACE(c->sql);
            try {
                EXPECT_EQ(RowsText(db, c->sql, params), c->rows);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    void expectErrors(const FormsCase* begin, const FormsCase* end) {
        for (const FormsCase* c = begin; c != end; ++c) {
            const std::string error = ErrorOf(db, c->sql);
            EXPECT_NE(error.find(c->rows), std::string::npos) << c->sql << "\n  " << error;
        }
    }

    testing::TempFolder folder;
    Database db;
};

TEST_F(OracleForms, RownumNumbersRowsAndLimitsOrderedSubqueriesAndCompoundMembers) {
    const FormsCase cases[] = {
        {"select rownum, cliente from velta_ven.pedido where id > 1 order by id",
         "1|Bruno;2|Carla;3|Dora"},
        {"select rownum * 10 n, nvl(rownum, 0) from velta_ven.pedido where id < 3", "10|1;20|2"},
        {"select * from (select id, valor from velta_ven.pedido order by valor desc) where "
         "rownum <= 2",
         "3|<null>;2|20"},
        {"select id from (select id from velta_ven.pedido order by data) where rownum = 1", "4"},
        {"select id from (select id from velta_ven.pedido order by id desc) where rownum < :N",
         "4;3"},
        {"select x.* from (select rownum r, cliente from (select cliente from velta_ven.pedido "
         "order by cliente desc)) x where r = 2",
         "2|Carla"},
        // compound queries: ROWNUM belongs to its own member
        {"select id from velta_ven.pedido where rownum <= 1 union all select id from "
         "velta_ven.item where id > 1 order by 1",
         "1;2;3"},
        {"select 0 from dual union all select id from velta_ven.pedido where id > 1 and rownum "
         "<= 2 order by 1 desc",
         "3;2;0"},
        {"select id from velta_ven.pedido where rownum = 1 minus select id_pedido from "
         "velta_ven.item where rownum = 1",
         ""},
        {"select rownum, id from velta_ven.item where id > 1 union all select rownum, id from "
         "velta_ven.pedido where id = 4",
         "1|2;2|3;1|4"},
    };
    Params p;
    p.CreateParam("N").SetAsFloat(3);
    expectRows(std::begin(cases), std::end(cases), p);
}

TEST_F(OracleForms, NumericForLoopsCountUpAndDown) {
    struct Loop {
        const char* block;
        const char* result;
    };
    const Loop loops[] = {
        {"declare s varchar2(100); begin for i in 1..4 loop s := s || i; end loop; :R := s; "
         "end;",
         "1234"},
        {"declare s varchar2(100); begin for i in reverse 1 .. 3 loop s := s || i; end loop; "
         ":R := s; end;",
         "321"},
        {"declare s varchar2(100) := 'x'; begin for i in 3..1 loop s := s || i; end loop; :R := "
         "s; end;",
         "x"},
        {"declare n number := 0; begin for i in 1..:N loop insert into velta_ven.item (id, "
         "id_pedido, qtde) values (100 + i, 4, i); end loop; select sum(qtde) into n from "
         "velta_ven.item where id_pedido = 4; :R := n; end;",
         "6"},
        {"declare i number := 7; s varchar2(10); begin for i in 1..2 loop null; end loop; s := "
         "i; :R := s; end;",
         "7"},
    };
    for (const Loop& l : loops) {
        Params p;
        p.CreateParam("N").SetAsFloat(3);
        p.CreateParam("R", FieldType::String, ParamDirection::Output);
        try {
            db.ExecSQL(l.block, p);
            EXPECT_EQ(p.ParamByName("R").AsString(), l.result) << l.block;
        } catch (const std::exception& e) {
            ADD_FAILURE() << l.block << ": " << e.what();
        }
    }
    EXPECT_NE(ErrorOf(db, "begin for i in 1..null loop null; end loop; end;").find("ORA-06502"),
              std::string::npos);
}

TEST_F(OracleForms, ClockWordsReadTheConnectionsServerClock) {
    const FormsCase cases[] = {
        {"select to_char(current_date, 'dd/mm/yyyy hh24:mi:ss'), to_char(systimestamp, "
         "'dd/mm/yyyy hh24:mi') from dual",
         "15/03/2024 10:30:00|15/03/2024 10:30"},
        {"select count(*) from dual where sysdate = current_date and length(sessiontimezone) = 6",
         "1"},
        {"select trunc(sysdate) - trunc(data) from velta_ven.pedido where id = 2", "43"},
    };
    expectRows(std::begin(cases), std::end(cases));
    db.SetServerClock([] { return rtl::EncodeDateTime(2030, 1, 2, 3, 4, 5, 600); });
    const FormsCase server[] = {
        {"select to_char(sysdate, 'dd/mm/yyyy hh24:mi:ss'), to_char(current_date, 'yyyy'), "
         "to_char(systimestamp, 'hh24:mi:ss') from dual",
         "02/01/2030 03:04:06|2030|03:04:05"},
    };
    expectRows(std::begin(server), std::end(server));
    Statement st = db.Prepare("select systimestamp, current_date from dual");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnName(0), "SYSTIMESTAMP");
    EXPECT_EQ(st.ColumnType(0), FieldType::DateTime);
    EXPECT_NEAR(st.Value(0).AsFloat(), rtl::EncodeDateTime(2030, 1, 2, 3, 4, 5, 600), 1e-9);
    db.SetServerClock(nullptr);
    EXPECT_EQ(RowsText(db, "select to_char(sysdate, 'yyyy') from dual"), "2024");
}

TEST_F(OracleForms, AScalarSubqueryGivesOneRowOrFails) {
    const FormsCase cases[] = {
        {"select (select cliente from velta_ven.pedido where id = 2) from dual", "Bruno"},
        {"select (select cliente nome from velta_ven.pedido where id = 9) from dual", "<null>"},
        {"select p.id, (select count(*) from velta_ven.item i where i.id_pedido = p.id) n from "
         "velta_ven.pedido p order by p.id",
         "1|2;2|1;3|0;4|0"},
        {"select id from velta_ven.pedido p where (select sum(qtde) from velta_ven.item i where "
         "i.id_pedido = p.id) > 2",
         "1"},
        {"select id from velta_ven.pedido where id = (select max(id_pedido) from "
         "velta_ven.item) and exists (select 1 from velta_ven.item) and id in (select id_pedido "
         "from velta_ven.item)",
         "2"},
        {"select nvl((select i.qtde from velta_ven.item i where i.id = 3), 0) + 1 from dual", "2"},
        {"update velta_ven.pedido p set valor = (select sum(qtde) from velta_ven.item i where "
         "i.id_pedido = p.id) where id = 1",
         ""},
        {"select valor from velta_ven.pedido where id = 1", "5"},
        {"select x.id from (select id from velta_ven.pedido) x where x.id = 1", "1"},
        // In a list of values a sub-query is one value; alone it gives its rows.
        {"select id from velta_ven.pedido where id in (9, (select id_pedido from velta_ven.item "
         "where id = 3)) order by id",
         "2"},
        {"select id from velta_ven.pedido where id in ((select id_pedido from velta_ven.item)) "
         "order by id",
         "1;2"},
        {"select count(*) from velta_ven.pedido where id not in (9, (select max(id_pedido) from "
         "velta_ven.item))",
         "3"},
    };
    expectRows(std::begin(cases), std::end(cases));
    const FormsCase errors[] = {
        {"select (select id from velta_ven.item where id_pedido = 1) from dual", "ORA-01427"},
        {"select id from velta_ven.pedido where id = (select id_pedido from velta_ven.item)",
         "ORA-01427: single-row subquery returns more than one row"},
        {"select p.id, (select i.qtde from velta_ven.item i where i.id_pedido = p.id) from "
         "velta_ven.pedido p",
         "ORA-01427"},
        {"update velta_ven.pedido set valor = (select qtde from velta_ven.item)", "ORA-01427"},
        {"select id from velta_ven.pedido where id in (9, (select id_pedido from velta_ven.item))",
         "ORA-01427"},
        {"select id from velta_ven.pedido where id not in ((select id from velta_ven.item where "
         "id = 1), (select id_pedido from velta_ven.item))",
         "ORA-01427"},
    };
    expectErrors(std::begin(errors), std::end(errors));
    Params p;
    p.CreateParam("R", FieldType::Float, ParamDirection::Output);
    EXPECT_NE(
        ErrorOf(db, "begin :R := (select qtde from velta_ven.item); end;", p).find("ORA-01427"),
        std::string::npos);
}

TEST_F(OracleForms, OutOfRangeArgumentsAreClampedOrRefusedClearly) {
    const FormsCase clamped[] = {
        {"SELECT INSTR('banana', 'an', -1e41), INSTR('banana', 'an', 1e41), INSTR('banana', "
         "'an', 1, 1e41), INSTR('banana', 'an', -2) FROM DUAL",
         "0|0|0|4"},
        {"select substr('abc', -1e41), substr('abc', 1e41), substr('abc', 2, 1e41), "
         "substr('abc', 1, -1e41) from dual",
         "<null>|<null>|bc|<null>"},
        {"select round(2.5, 1e41), round(1234, -1e41), trunc(1.99, 1e10), trunc(15, -400), "
         "round(2.45, 1) from dual",
         "2,5|0|1,99|0|2,5"},
        {"select count(*) from velta_ven.pedido where rownum < 1e30", "4"},
        {"select id from velta_ven.pedido where rownum <= 2.5 order by id", "1;2"},
        {"select chr(65) || chr(231) from dual", "Aç"},
    };
    expectRows(std::begin(clamped), std::end(clamped));
    const FormsCase refused[] = {
        {"select chr(1e41) from dual", "ORA-01428"},
        {"select chr(-1) from dual", "ORA-01428"},
        {"select chr(55296) from dual", "ORA-01428"},
        {"select add_months(sysdate, 1e41) from dual", "ORA-01841"},
        {"select add_months(sysdate, -1e41) from dual", "ORA-01841"},
        {"select add_months(to_date('01/01/9999', 'dd/mm/yyyy'), 12) from dual", "ORA-01841"},
        {"select to_char(1e41, 'J') from dual", "ORA-01841"},
        {"select to_char(-1e41, 'DDD') from dual", "ORA-01841"},
        {"select to_char(1e300, 'WW') from dual", "ORA-01841"},
        {"select last_day(1e41), trunc(1e41, 'MM') from dual", "ORA-01841"},
        {"begin raise_application_error(-1e41, 'x'); end;",
         "ORA-21000: error number argument to raise_application_error of"},
        {"begin raise_application_error(-19999, 'x'); end;", "ORA-21000"},
        {"begin raise_application_error(-20001.5, 'x'); end;", "ORA-21000"},
        {"begin raise_application_error(-20001, 'Falta'); end;", "ORA-20001: Falta"},
        {"select lpad('x', 1e9) from dual", "ORA-01489"},
        {"select rpad('x', 1e20, 'ab') from dual", "ORA-01489"},
        {"select replace(lpad('a', 100000, 'a'), 'a', lpad('b', 2000, 'b')) from dual",
         "ORA-01489"},
        {"select 1 from dual where rownum = 2", "ROWNUM = n"},
        {"create sequence velta.sq_x start with 1e999", "ORA-01426"},
    };
    expectErrors(std::begin(refused), std::end(refused));
}

TEST_F(OracleForms, SubstrCountsCharactersAndGivesAWholeTextBack) {
    const FormsCase cases[] = {
        {"select substr('ação', 1, 40), substr('ação', 0, 6), substr('ação', 1, 3), "
         "substr('ação', 2, 40), substr('abc', 1, 2), substr(12345, 1, 40), "
         "substr('', 1, 5) from dual",
         "ação|ação|açã|ção|ab|12345|<null>"},
    };
    expectRows(std::begin(cases), std::end(cases));
}

TEST_F(OracleForms, DoubleQuotedNamesAreNamesNeverTexts) {
    const FormsCase refused[] = {
        {"select id from velta_ven.pedido where \"NOEXISTE\" = 'NOEXISTE'", "ORA-00904"},
        {"select id from velta_ven.pedido order by \"NOMEX\"", "ORA-00904"},
        {"select \"SEM FIM from dual", "ORA-01740"},
        {"select 1 \"\" from dual", "ORA-01741"},
    };
    expectErrors(std::begin(refused), std::end(refused));
    const FormsCase rows[] = {
        {"select \"CLIENTE\" from velta_ven.pedido where \"ID\" = 2", "Bruno"},
        {"select p.\"CLIENTE\" \"Nome \"\"X\"\"\" from velta_ven.pedido p where id = 1", "Ana"},
    };
    expectRows(std::begin(rows), std::end(rows));
    Statement st = db.Prepare("select cliente \"Nome \"\"X\"\"\" from velta_ven.pedido");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnName(0), "Nome \"X\"");
}

TEST_F(OracleForms, TextColumnsKeepTheirDeclaredLengthInCharacters) {
    const FormsCase rows[] = {
        {"insert into velta_ven.pedido (id, cliente, uf) values (5, 'Çãéíõúâêôà', 'S')", ""},
        {"select cliente, uf || '|', length(uf) from velta_ven.pedido where id = 5",
         "Çãéíõúâêôà|S ||2"},
        {"select id from velta_ven.pedido where uf = 'S' and uf = 'S ' and uf like 'S%'", "5"},
        {"update velta_ven.pedido p set p.uf = 'R', cliente = substr(cliente, 1, 3) where id = 5",
         ""},
        {"select cliente || uf from velta_ven.pedido where id = 5", "ÇãéR "},
        {"insert into velta_ven.pedido values (6, 'Fábio', 1, sysdate, 'M')", ""},
        {"insert into velta_ven.pedido (id, cliente, uf) select 7, cliente || '2', uf u from "
         "velta_ven.pedido where id = 6",
         ""},
        {"select id, cliente, uf || '|' from velta_ven.pedido where id >= 6 order by id",
         "6|Fábio|M |;7|Fábio2|M |"},
        {"select count(*) from velta_ven.pedido group by uf having uf = 'M'", "2"},
    };
    expectRows(std::begin(rows), std::end(rows));
    const FormsCase refused[] = {
        {"insert into velta_ven.pedido (id, cliente) values (8, 'Abcdefghijk')",
         "ORA-12899: value too large for column \"VELTA_VEN\".\"PEDIDO\".\"CLIENTE\" (actual: "
         "11, maximum: 10)"},
        {"insert into velta_ven.pedido values (8, 'x', 1, sysdate, 'SPX')",
         "ORA-12899: value too large for column \"VELTA_VEN\".\"PEDIDO\".\"UF\" (actual: 3, "
         "maximum: 2)"},
        {"update velta_ven.pedido set cliente = cliente || 'abcdefghij' where id = 1",
         "(actual: 13, maximum: 10)"},
        {"insert into velta_ven.pedido (id, cliente) select 9, cliente || 'abcdefghij' from "
         "velta_ven.pedido where id = 1",
         "ORA-12899"},
    };
    expectErrors(std::begin(refused), std::end(refused));
    Params p;
    p.CreateParam("ID").SetAsFloat(10);
    p.CreateParam("NOME").SetAsString("Çãéíõúâêôàx");
    EXPECT_NE(ErrorOf(db, "insert into velta_ven.pedido (id, cliente) values (:ID, :NOME)", p)
                  .find("(actual: 11, maximum: 10)"),
              std::string::npos);
    EXPECT_EQ(RowsText(db, "select count(*) from velta_ven.pedido where id >= 8"), "0");
}

// A statement executed row after row with its values as parameters: each
// value is checked against its column as it is stored (the same refusal as
// for a literal), a refused row leaves the statement ready for the next one.
TEST_F(OracleForms, ParametersStoredIntoTextColumnsTakeTheLengthCheckRowByRow) {
    struct Row {
        int id;
        rtl::Variant nome, uf;
        const char* error;  // "" when the row is stored
    };
    const Row rows[] = {
        {30, rtl::Variant("Çãéíõúâêôà"), rtl::Variant("S"), ""},  // 10 characters, 20 bytes
        {31, rtl::Variant(""), rtl::Variant(""), ""},             // empty text is Null
        {32, rtl::Variant(12345), rtl::Variant(7), ""},           // numbers as they are
        {33, rtl::Variant("Abcdefghijk"), rtl::Variant("R"),
         "ORA-12899: value too large for column \"VELTA_VEN\".\"PEDIDO\".\"CLIENTE\" (actual: "
         "11, maximum: 10)"},
        {34, rtl::Variant("ok"), rtl::Variant("SPX"),
         "ORA-12899: value too large for column \"VELTA_VEN\".\"PEDIDO\".\"UF\" (actual: 3, "
         "maximum: 2)"},
        {35, rtl::Variant("Çãéíõúâêôàx"), rtl::Variant("Çã"),
         "ORA-12899: value too large for column \"VELTA_VEN\".\"PEDIDO\".\"CLIENTE\" (actual: "
         "11, maximum: 10)"},
        {36, rtl::Variant("fim"), rtl::Variant("ã"), ""},
    };
    Statement st =
        db.Prepare("insert into velta_ven.pedido (id, cliente, uf) values (:ID, :NOME, :UF)");
    Params p;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        p.CreateParam("ID").SetValue(rtl::Variant(r.id));
        p.CreateParam("NOME").SetValue(r.nome);
        p.CreateParam("UF").SetValue(r.uf);
        EXPECT_EQ(ErrorOf([&] { st.Execute(p); }), *r.error ? r.error : "no error");
    }
    EXPECT_EQ(RowsText(db,
                       "select id, nvl(cliente, '-'), nvl(uf, '-') || '|', length(uf) from "
                       "velta_ven.pedido where id >= 30 order by id"),
              "30|Çãéíõúâêôà|S ||2;31|-|-||<null>;32|12345|7||1;36|fim|ã ||2");

    // A parameter stored twice, an UPDATE and a block's variable: checked as
    // they are stored (an UPDATE of no row refuses nothing).
    Params two;
    two.CreateParam("N").SetAsString("ABC");
    const FormsCase refused[] = {
        {"insert into velta_ven.pedido (id, cliente, uf) values (40, :N, :N)",
         "\"UF\" (actual: 3, maximum: 2)"},
        {"update velta_ven.pedido set uf = :N where id = 1", "\"UF\" (actual: 3, maximum: 2)"},
        {"declare v varchar2(20) := 'SPX'; begin insert into velta_ven.pedido (id, uf) values "
         "(41, v); end;",
         "\"UF\" (actual: 3, maximum: 2)"},
    };
    for (const FormsCase& c : refused)
        EXPECT_NE(ErrorOf(db, c.sql, two).find(c.rows), std::string::npos) << c.sql;
    EXPECT_EQ(ErrorOf(db, "update velta_ven.pedido set uf = :N where id = -1", two), "no error");
    two.CreateParam("N").SetAsString("AB");
    db.ExecSQL("insert into velta_ven.pedido (id, cliente, uf) values (42, :N, :N)", two);
    EXPECT_EQ(RowsText(db, "select cliente, uf from velta_ven.pedido where id >= 40"), "AB|AB");
}

TEST_F(OracleForms, EveryRowOfAnInsertTakesTheLengthCheck) {
    const FormsCase rows[] = {
        {"insert into velta_ven.pedido (id, cliente, uf) values (20, 'a', 'S'), (21, 'b', 'R')",
         ""},
        {"insert into velta_ven.pedido (id, cliente, uf) select distinct id + 30, cliente, uf "
         "from velta_ven.pedido where id in (20, 21)",
         ""},
        {"insert into velta_ven.pedido (id, uf) select 40, 'S' from dual union select 41, 'R' "
         "from dual order by 1",
         ""},
        {"insert into velta_ven.pedido select x.* from (select id + 40 id, cliente, valor, data, "
         "uf from velta_ven.pedido where id = 20) x",
         ""},
        {"select id, cliente, uf || '|' from velta_ven.pedido where id >= 20 order by id",
         "20|a|S |;21|b|R |;40|<null>|S |;41|<null>|R |;50|a|S |;51|b|R |;60|a|S |"},
    };
    expectRows(std::begin(rows), std::end(rows));
    const FormsCase refused[] = {
        {"insert into velta_ven.pedido (id, cliente) values (70, 'ok'), (71, 'Abcdefghijk')",
         "\"CLIENTE\" (actual: 11, maximum: 10)"},
        {"insert into velta_ven.pedido (id, cliente) select distinct 72, cliente || 'abcdefghij' "
         "from velta_ven.pedido where id = 1",
         "\"CLIENTE\" (actual: 13, maximum: 10)"},
        {"insert into velta_ven.pedido (id, uf) select 73, 'SP' from dual union all select 74, "
         "'SPX' from dual",
         "\"UF\" (actual: 3, maximum: 2)"},
        {"insert into velta_ven.pedido select x.* from (select id + 75 id, cliente || "
         "'abcdefghij' cliente, valor, data, uf from velta_ven.pedido where id = 1) x",
         "\"CLIENTE\" (actual: 13, maximum: 10)"},
    };
    expectErrors(std::begin(refused), std::end(refused));
    EXPECT_EQ(RowsText(db, "select count(*) from velta_ven.pedido where id >= 70"), "0");
}

TEST_F(OracleForms, NumbersBeyondTwoToTheFiftyThirdAreKeptAndCompared) {
    db.ExecSQL("CREATE TABLE VELTA_VEN.ORDEM (CHAVE NUMBER, NOME VARCHAR2(10))");
    Params big;
    big.CreateParam("K").SetAsString("9999999999999999999");
    Params big2;
    big2.CreateParam("K").SetAsFloat(1e19);
    const FormsCase rows[] = {
        {"insert into velta_ven.ordem values (9999999999999999999, 'literal')", ""},
        {"insert into velta_ven.ordem values (9007199254740993, 'meio')", ""},
        {"insert into velta_ven.ordem values (1, 'um')", ""},
        {"insert into velta_ven.ordem values (-99999999999999999999999, 'negativo')", ""},
        {"select nome from velta_ven.ordem order by chave", "negativo;um;meio;literal"},
        {"select nome from velta_ven.ordem order by nvl(chave, 9999999999999999999) desc",
         "literal;meio;um;negativo"},
        {"select count(*) from velta_ven.ordem where chave = 9999999999999999999 and chave > "
         "9007199254740992",
         "1"},
        {"select to_char(chave), to_char(chave, 'FM99999999999999999999') from velta_ven.ordem "
         "where nome = 'literal'",
         "10000000000000000000|10000000000000000000"},
        {"select max(chave) - min(chave) > 0, mod(max(chave), 10) from velta_ven.ordem where "
         "chave > 1",
         "1|0"},
        // large values round and format to their own digits
        {"select round(123456789012.4), trunc(98765432101.99, 1), to_char(ceil(1e15 + 0.5)), "
         "to_char(123456789012345, 'FM999999999999999'), round(1.005, 2), trunc(-0.29 * 100) "
         "from dual",
         "123456789012|98765432101,9|1000000000000001|123456789012345|1,01|-29"},
    };
    expectRows(std::begin(rows), std::end(rows));
    EXPECT_EQ(RowsText(db, "select nome from velta_ven.ordem where chave = :K", big), "literal");
    EXPECT_EQ(RowsText(db, "select nome from velta_ven.ordem where chave >= :K", big2), "literal");
    db.ExecSQL("insert into velta_ven.ordem values (:K, 'param')", big);
    EXPECT_EQ(RowsText(db, "select count(*) from velta_ven.ordem where chave = :K", big), "2");
}

TEST_F(OracleForms, FormsOfTheBillingConsole) {
    const FormsCase rows[] = {
        {"select decode(:C, 0, p.valor, :C) from velta_ven.pedido p where id = 1", "10,5"},
        {"select decode(:D, 0, p.valor, :D) from velta_ven.pedido p where id = 1", "7"},
        {"select to_char(5, '09'), to_char(-5, '09'), to_char(12, '09'), to_char(7, 'FM09'), "
         "to_char(123, '09') from dual",
         " 05|-05| 12|07|###"},
        {"select to_char(data, 'DD/MM/YYYY HH24:mi:ss') from velta_ven.pedido where id = 1",
         "15/03/2024 08:05:09"},
        {"select to_char(trunc(data), 'dd/mm/yyyy hh24:mi'), trunc(data) from velta_ven.pedido "
         "where id = 1",
         "15/03/2024 00:00|15/03/2024"},
        {"select count(*) from velta_ven.pedido where trunc(data) = to_date('15/03/2024', "
         "'dd/mm/yyyy')",
         "1"},
        {"select nvl(sum(valor), 0), nvl(max(cliente), '-'), nvl(count(*), 0) from "
         "velta_ven.pedido where id > 99",
         "0|-|0"},
        {"select nvl(sum(valor), 0) + nvl(min(valor), 0) from velta_ven.pedido", "40,5"},
        {"select p.cliente from velta_ven.pedido p where (select count(*) from velta_ven.item i "
         "where i.id_pedido = p.id) = 0 order by 1",
         "Carla;Dora"},
        {"select p.id, nvl((select sum(i.qtde) from velta_ven.item i where i.id_pedido = p.id), "
         "0) from velta_ven.pedido p where (select count(1) from velta_ven.item i where "
         "i.id_pedido = p.id) > 0 order by p.id",
         "1|5;2|1"},
    };
    Params p;
    p.CreateParam("C").SetAsFloat(0);
    p.CreateParam("D").SetAsFloat(7);
    expectRows(std::begin(rows), std::end(rows), p);
    Statement st = db.Prepare("select trunc(data) dia from velta_ven.pedido where id = 1");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnType(0), FieldType::DateTime);
}

}  // namespace
}  // namespace velta::db
