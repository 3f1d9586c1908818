// The Oracle dialect on the embedded engine: each Oracle text with the rows
// it must give.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "DbTestSupport.h"
#include "pg/PgTestServer.h"
#include "platform/db/dialect/Formats.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::RowsText;

// Gives each test a new database with three orders and three titles, a fixed clock and the user
// teste. gtest builds a new fixture for each test, so what one test changes is not seen by the
// next.
class Dialect : public ::testing::Test {
protected:
    void SetUp() override {
        // SYSDATE reads this clock, which lets the cases expect 15/03/2024 10:30:00 as a fixed
        // text.
        rtl::SetClockOverride(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
        testing::OpenDatabase(db, ":memory:", {{"USER NAME", "teste"}});
        // The gaps are on purpose: order 1 has no OBS and order 3 no VALOR, which the cases on
        // Nulls and on sorting rely on. Order 1 has two titles, order 2 one and order 3 none, for
        // the join and MINUS. The names are written in several cases to show that they meet.
        for (const char* sql :
             {"CREATE TABLE VELTA_VEN.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(40), "
              "VALOR NUMBER(12,2), DATA DATE, OBS VARCHAR2(100))",
              "CREATE TABLE velta_fin.titulo (id number, id_pedido number, valor number)",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (1, 'Ana', 10.5, TO_DATE('15/03/2024', "
              "'DD/MM/YYYY'), NULL)",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (2, 'bruno', 20, TO_DATE('01/02/2024', "
              "'DD/MM/YYYY'), 'x')",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (3, 'Carla', NULL, TO_DATE('31/01/2024', "
              "'DD/MM/YYYY'), 'y')",
              "INSERT INTO VELTA_FIN.TITULO VALUES (10, 1, 5)",
              "INSERT INTO VELTA_FIN.TITULO VALUES (11, 1, 5.5)",
              "INSERT INTO VELTA_FIN.TITULO VALUES (12, 2, 20)"})
            db.ExecSQL(sql);
    }
    // The clock override is not part of the fixture object and would otherwise go on into the
    // tests that run after this one.
    void TearDown() override { rtl::ClearClockOverride(); }

    Database db;
};

// A text and what it must give: its rows as RowsText writes them or, in the tests of failures, a
// piece of the error message.
struct Case {
    const char* sql;
    const char* rows;
};

// Numbers and dates appear as VarToStr shows them, with a decimal comma and the day first. The
// level of || can be followed with id 2: 10 - id || '' || id is (10 - 2) followed by nothing and
// then 2, which reads 82.
TEST_F(Dialect, OracleTextsGiveTheirRows) {
    // The cases share one database and run in order. The sum by client expects bruno at 20, and
    // only later does an UPDATE raise title 12 to 21, which the query after it reads; moving
    // either would change the answers. An empty text stands both for a statement that gives no
    // rows and for a query that finds none.
    const Case cases[] = {
        // schema-qualified names, any case, bare and three-part qualifiers
        {"select id from velta_ven.pedido where id = 1", "1"},
        {"SELECT PEDIDO.CLIENTE FROM VELTA_VEN.PEDIDO WHERE PEDIDO.ID = 2", "bruno"},
        {"SELECT VELTA_VEN.PEDIDO.CLIENTE FROM Velta_Ven.Pedido WHERE ID = 3", "Carla"},
        {"select p.cliente, sum(t.valor) from velta_ven.pedido p join velta_fin.titulo t on "
         "t.id_pedido = p.id group by p.cliente order by 1",
         "Ana|10,5;bruno|20"},
        // DUAL
        {"select 1 + 1 from dual", "2"},
        {"select dummy from dual", "X"},
        {"update dual set dummy = dummy", ""},
        {"update velta_fin.titulo t set t.valor = t.valor + 1, t.id_pedido = t.id_pedido where "
         "t.id = 12",
         ""},
        {"select valor, id_pedido from velta_fin.titulo where id = 12", "21|2"},
        {"delete velta_fin.titulo t where t.id = 99", ""},
        // SYSDATE and date arithmetic on day numbers
        {"select to_char(sysdate, 'dd/mm/yyyy hh24:mi:ss') from dual", "15/03/2024 10:30:00"},
        {"select to_char(sysdate - 1, 'dd/mm/yyyy') from dual", "14/03/2024"},
        {"select data - to_date('01/03/2024', 'dd/mm/yyyy') from velta_ven.pedido where id = 1",
         "14"},
        {"select max(data) from velta_ven.pedido", "15/03/2024"},
        // Null handling
        {"select nvl(valor, 0) from velta_ven.pedido where id = 3", "0"},
        {"select nvl2(obs, 'tem', 'nao') from velta_ven.pedido order by id", "nao;tem;tem"},
        {"select decode(id, 1, 'um', 2, 'dois', 'outro') from velta_ven.pedido order by id",
         "um;dois;outro"},
        {"select decode(null, null, 'nulo', 'x'), decode(2, '2', 'texto') from dual", "nulo|texto"},
        {"select count(*) from velta_ven.pedido where obs = ''", "0"},
        {"select nvl('', 'vazio'), 'A' || null || 'B', null || null from dual", "vazio|AB|<null>"},
        // numbers
        {"select trunc(15.79, 1), trunc(-15.79), to_char(trunc(sysdate), 'hh24:mi'), "
         "to_char(trunc(sysdate, 'MM'), 'dd/mm/yyyy') from dual",
         "15,7|-15|00:00|01/03/2024"},
        {"select round(2.675, 2), round(1234.5), round(-2.5), round(1234, -2) from dual",
         "2,68|1235|-3|1200"},
        // decimal halves a double holds just short of, either sign, and as text
        {"select round(1.005, 2), round(-1.005, 2), round(8.325, 2), round(0.285, 2), "
         "round(25.125, 2), trunc(2.675, 2), trunc(-2.675, 2), "
         "round(-0.5), round(null, 2), round(2.5, null) from dual",
         "1,01|-1,01|8,33|0,29|25,13|2,67|-2,67|-1|<null>|<null>"},
        {"select decode('U', 'U', 'un', 'kg'), decode('u', 'U', 'un', 'kg'), decode("
         "null, 'U', 'un', 'kg'), "
         "decode('P', 'U', 'un'), nvl(0, 5), nvl(-1.5, 0), nvl('b', 'a'), nvl('', 0) from dual",
         "un|kg|kg|<null>|0|-1,5|b|0"},
        {"select 5 / 2, 7 / 7 from dual", "2,5|1"},
        {"select greatest(1, 3, 2), least('b', 'a'), greatest(1, null), mod(10, 3), mod(-7, 2), "
         "mod(5, 0) from dual",
         "3|a|<null>|1|-1|5"},
        {"select abs(-2.5), ceil(2.1), floor(-2.1), sign(-3), coalesce(null, 'c'), "
         "case when 1 = 1 then 'sim' end from dual",
         "2,5|3|-3|-1|c|sim"},
        // TO_CHAR with number models, text of numbers
        {"select to_char(1234.5, 'FM999G999D00'), to_char(0.5, '90D99'), to_char(-12, '999'), "
         "to_char(1234567, '999'), to_char(7, 'FM00'), to_char(1.5, 'FM99D99') from dual",
         "1.234,50|  0,50| -12|####|07|1,5"},
        {"select to_char(0.5), 'Valor: ' || 2.5, 'x' || 1 from dual", ",5|Valor: 2,5|x1"},
        {"select to_char(data), 'Em ' || data, to_char(id) from velta_ven.pedido where id = 1",
         "15/03/2024|Em 15/03/2024|1"},
        // || shares its level with + and -, under * and /, left to right
        {"select id - 1 || '-1', 'x' || id * 3, id * 3 || 'x', -id || 'x', 'n' || id || ':' "
         "|| (id + 1), 10 - id || '' || id from velta_ven.pedido where id = 2",
         "1-1|x6|6x|-2x|n2:3|82"},
        // dates as text
        {"select to_char(to_date('2024-02-29 13:05', 'yyyy-mm-dd hh24:mi'), 'dd/mm/yyyy hh24:mi') "
         "from dual",
         "29/02/2024 13:05"},
        {"select to_char(data, 'DD \"de\" fmMonth \"de\" YYYY'), to_char(data, 'DY') from "
         "velta_ven.pedido where id = 1",
         "15 de Março de 2024|SEX"},
        {"select to_number('2,5') + 1, to_number(' 42 '), to_number('1234.5', '9999.9') from dual",
         "3,5|42|1234,5"},
        {"select to_number('+7'), to_number('-12'), to_number('000123'), "
         "to_number('123456789012345') - 123456789012340, to_number('-0') + 1, "
         "to_number('12345678901234567') - 12345678901234560, "
         "to_number(' -123456789012345678 ') + 123456789012345670, "
         "to_number(12345678901234567) - 12345678901234560 from dual",
         "7|-12|123|5|1|7|-8|7"},
        {"select to_char(add_months(to_date('31/01/2024', 'dd/mm/yyyy'), 1), 'dd/mm/yyyy'), "
         "to_char(last_day(to_date('10/02/2023', 'dd/mm/yyyy')), 'dd/mm/yyyy'), "
         "months_between(to_date('15/03/2024', 'dd/mm/yyyy'), to_date('15/01/2024', "
         "'dd/mm/yyyy')) from dual",
         "29/02/2024|28/02/2023|2"},
        // text functions, counting characters
        {"select lpad('7', 3, '0'), rpad('ab', 5, '*'), lpad('abcdef', 3), lpad('ção', 5, '.') "
         "from dual",
         "007|ab***|abc|..ção"},
        {"select instr('banana', 'an'), instr('banana', 'an', 1, 2), instr('banana', 'an', -1), "
         "substr('abcdef', 2, 3), substr('abcdef', -2), length('ação'), length('') from dual",
         "2|4|4|bcd|ef|4|<null>"},
        {"select upper('ação'), lower('ÁB'), trim('  x  '), ltrim('00120', '0'), rtrim('x..', "
         "'.'), replace('a-b-c', '-'), replace('a-b', '-', '+'), trim(leading '0' from '007') "
         "from dual",
         "AÇÃO|áb|x|120|x|abc|a+b|7"},
        {"select translate('12.345.678/0001-90', '0123456789.-/', '0123456789'), 'a' || chr(65) "
         "from dual",
         "12345678000190|aA"},
        // LIKE is case-sensitive
        {"select cliente from velta_ven.pedido where cliente like 'b%'", "bruno"},
        {"select cliente from velta_ven.pedido where cliente like 'B%'", ""},
        {"select cliente from velta_ven.pedido where cliente like '_na'", "Ana"},
        // MINUS, ROWNUM, ROWID, USER
        {"select id from velta_ven.pedido minus select id_pedido from velta_fin.titulo", "3"},
        {"select id from velta_ven.pedido where rownum = 1 order by id", "1"},
        {"select id from velta_ven.pedido where id > 0 and rownum <= 2 order by id", "1;2"},
        {"select id from velta_ven.pedido where rownum < 2 and id > 1 order by id", "2"},
        {"select max(rownum) from velta_ven.pedido", "3"},
        {"select rownum, cliente from (select cliente from velta_ven.pedido order by cliente)",
         "1|Ana;2|Carla;3|bruno"},
        {"select count(*) from velta_ven.pedido where rowid = (select min(rowid) from "
         "velta_ven.pedido)",
         "1"},
        {"select user \"USER\" from dual", "TESTE"},
        // Nulls sort last ascending, first descending
        {"select valor from velta_ven.pedido order by valor", "10,5;20;<null>"},
        {"select valor from velta_ven.pedido order by valor desc", "<null>;20;10,5"},
        // comments: a parameter inside a comment needs no value
        {"select /* :ignored */ 1 from dual -- :other", "1"},
        {"/* only a comment */", ""},
        {"SET ROLE VELTA_USER IDENTIFIED BY segredo", ""},
        {"select count(1) over () total, id from velta_ven.pedido where id < 3 order by id",
         "2|1;2|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // An exception is noted as a failure of this case alone, so the rest of the table still
        // runs.
        try {
            EXPECT_EQ(RowsText(db, c.sql), c.rows);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The embedded engine reads a number written as text with the decimal comma
// of the company's locale, and a DECODE of a text that is no number against a
// number compares them as texts; the server takes only the point and refuses
// the text, so these are the file's own.
// An UPDATE or DELETE whose WHERE holds ROWNUM changes that many of the rows
// its other conditions give, wherever ROWNUM stands in the conditions.
TEST_F(Dialect, AnUpdateOrDeleteWithRownumChangesThatManyRows) {
    struct Change {
        const char* sql;
        // The count that ExecSQL must return, which is the number of rows changed.
        std::int64_t rows;
        // Run after the change, inside the same transaction, to see from the table itself that the
        // count was true.
        const char* check;
        const char* after;
    };
    // Followed through: of the three orders, 1 and 2 have a VALOR, so the first DELETE removes
    // both and leaves 3. The last one takes two of the three, whichever they are, and so only the
    // count left is checked.
    const Change cases[] = {
        {"update velta_ven.pedido set obs = 'z' where rownum = 1", 1,
         "select count(*) from velta_ven.pedido where obs = 'z'", "1"},
        {"update velta_ven.pedido p set p.obs = 'z' where p.id > 1 and rownum = 1", 1,
         "select count(*) from velta_ven.pedido where obs = 'z' and id > 1", "1"},
        {"delete from velta_ven.pedido where rownum <= 2 and valor is not null", 2,
         "select id from velta_ven.pedido", "3"},
        {"delete velta_ven.pedido where rownum < 3", 2, "select count(*) from velta_ven.pedido",
         "1"},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.sql);
        // Undone after the checks, so each case starts again from the three orders of SetUp.
        db.StartTransaction();
        EXPECT_EQ(db.ExecSQL(c.sql), c.rows);
        EXPECT_EQ(RowsText(db, c.check), c.after);
        db.Rollback();
    }
}

TEST_F(Dialect, ANumberAsTextWithADecimalCommaIsReadOnTheFile) {
    if (testing::ServerRequired())
        GTEST_SKIP() << "the server reads numbers as texts with a decimal point only";
    // '2,675' is read as 2.675 and rounds to 2,68; 1.5 equals '1,5', so DECODE gives sim; 'x'
    // cannot be a number, so it is compared with 1 as text, differs, and falls to the default.
    const Case cases[] = {
        {"select round('2,675', 2), decode(1.5, '1,5', 'sim', 'nao'), decode('x', 1, 'num', "
         "'txt') from dual",
         "2,68|sim|txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(RowsText(db, c.sql), c.rows);
    }
}

TEST_F(Dialect, BadTextsFailNamingTheFault) {
    // Each message must hold the Oracle code or name the construct that is not taken. Some texts
    // are valid in Oracle, such as CONNECT BY or the (+) join, and are refused by name so that
    // they never run with another meaning.
    const Case cases[] = {
        {"select * from velta_ven.naoexiste", "ORA-00942"},
        {"selec 1 from dual", "statement SELEC"},
        {"select 1 from dual where", "ORA-00900"},
        {"select 'abc from dual", "ORA-01756"},
        {"select a.id from velta_ven.pedido a, velta_fin.titulo b where a.id = b.id_pedido(+)",
         "(+) outer join"},
        {"select velta.pkg_nada.funcao(1) from dual",
         "PLS-00201: identifier 'VELTA.PKG_NADA.FUNCAO'"},
        {"select level from dual connect by level < 3", "CONNECT BY"},
        {"select 1 from dual; select 2 from dual", "one statement per text"},
        {"select id from velta_ven.pedido where rownum > 1", "ROWNUM"},
        {"select id from velta_ven.pedido where id = 1 or rownum = 1", "ROWNUM combined with OR"},
        {"merge into velta_ven.pedido p using dual on (1 = 1)", "MERGE"},
        {"select x from tabela@remoto", "@REMOTO"},
        {"select :a from dual", "No value for parameter 'a'"},
        {"select to_number('abc') from dual", "ORA-01722"},
        {"select to_number('12a') from dual", "ORA-01722"},
        {"select to_date('31/02/2024', 'dd/mm/yyyy') from dual", "ORA-01839"},
        {"select to_date('abc', 'dd/mm/yyyy') from dual", "ORA-01861"},
        {"select add_months(to_date('31/12/9999', 'dd/mm/yyyy'), 1) from dual", "ORA-01841"},
        {"select velta.sq_nada.nextval from dual", "ORA-02289"},
        {"select pedido.x from velta_ven.pedido", "ORA-00904"},
        {"alter session set nls_date_format = 'DD/MM/YYYY'", "ALTER SESSION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // The rows are of no interest; the next line is reached only when the text was wrongly
            // accepted.
            RowsText(db, c.sql);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EDatabaseError& e) {
            // The piece may stand anywhere in the message, so the words around it can change
            // without breaking the case.
            EXPECT_NE(std::string(e.what()).find(c.rows), std::string::npos) << e.what();
        }
    }
}

TEST_F(Dialect, UniqueViolationCarriesOracleCode) {
    try {
        // Order 1 is already there from SetUp, so the primary key refuses this one.
        db.ExecSQL("INSERT INTO VELTA_VEN.PEDIDO (ID) VALUES (1)");
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        // rfind from position 0 finds the code only at the very start of the message, where code
        // that reads the number would look for it.
        EXPECT_EQ(std::string(e.what()).rfind("ORA-00001", 0), 0u) << e.what();
    }
}

TEST_F(Dialect, ForeignKeyFailuresTellAMissingParentFromExistingChildren) {
    // The child table is made here and not in SetUp, so that the other tests can delete orders
    // freely.
    db.ExecSQL(
        "CREATE TABLE VELTA_VEN.ITEM (ID NUMBER PRIMARY KEY, "
        "ID_PEDIDO NUMBER REFERENCES VELTA_VEN.PEDIDO (ID))");
    db.ExecSQL("INSERT INTO VELTA_VEN.ITEM VALUES (1, 1)");
    // SQLite words both failures alike, so the code has to come from what the statement was doing.
    // 99 has no order, hence ORA-02291; order 1 has an item, hence ORA-02292. The DELETE begins
    // with a comment, which must not hide what kind of statement it is.
    const Case cases[] = {
        {"INSERT INTO VELTA_VEN.ITEM VALUES (2, 99)", "ORA-02291"},
        {"UPDATE VELTA_VEN.ITEM SET ID_PEDIDO = 99 WHERE ID = 1", "ORA-02291"},
        {"/* PRG#1 */ DELETE FROM VELTA_VEN.PEDIDO WHERE ID = 1", "ORA-02292"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // The refused UPDATE leaves the item pointing at order 1, and the DELETE after it
            // depends on that.
            db.ExecSQL(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.rows, 0), 0u) << e.what();
        }
    }
}

TEST_F(Dialect, TextParametersConvertForNumberAndDateColumns) {
    // All values come as text, as typed in a form, and the column they go to decides the
    // conversion: 4 and 2,5 to numbers, 15/03/2024 to a date, and the empty text to Null.
    Params p;
    p.CreateParam("ID").SetAsString("4");
    p.CreateParam("VALOR").SetAsString("2,5");
    p.CreateParam("DATA").SetAsString("15/03/2024");
    p.CreateParam("OBS").SetAsString("");
    db.ExecSQL(
        "INSERT INTO VELTA_VEN.PEDIDO (ID, VALOR, DATA, OBS) VALUES (:ID, :VALOR, :DATA, :OBS)", p);
    // 2,5 doubled gives 5, which shows that the column holds a number, and the date carries no
    // time of day.
    EXPECT_EQ(RowsText(db,
                       "select valor * 2, obs, to_char(data, 'DD/MM/YYYY HH24:MI') from "
                       "velta_ven.pedido where id = 4"),
              "5|<null>|15/03/2024 00:00");
    // Handle is null when the database is on the server, where SQLite's typeof does not exist.
    if (db.Handle()) {  // the file keeps the date as its day's number, not as the text
        EXPECT_EQ(RowsText(db, "select typeof(data) from velta_ven.pedido where id = 4"),
                  "integer");
    }
    // The conversion also works in a comparison: the text is read as a date because it stands
    // against a DATE column. It finds order 1 of SetUp and the order 4 just inserted.
    Params key;
    key.CreateParam("D").SetAsString("15/03/2024");
    EXPECT_EQ(RowsText(db, "select id from velta_ven.pedido where data = :D order by id", key),
              "1;4");
    Params upd;
    upd.CreateParam("V").SetAsString("7,25");
    upd.CreateParam("K").SetAsString("4");
    // Both places convert in one statement, the value in SET and the key in WHERE; the 1 shows
    // that the text 4 matched the number 4.
    EXPECT_EQ(db.ExecSQL("update velta_ven.pedido set valor = :V where id = :K", upd), 1);
    EXPECT_EQ(RowsText(db, "select valor from velta_ven.pedido where id = 4"), "7,25");
    Params bad;
    bad.CreateParam("V").SetAsString("sete");
    bad.CreateParam("K").SetAsString("4");
    // A text that is no number must raise an error and not be stored as it is, which SQLite alone
    // would allow.
    EXPECT_THROW(db.ExecSQL("update velta_ven.pedido set valor = :V where id = :K", bad),
                 rtl::EDatabaseError);
}

TEST_F(Dialect, ColumnKindsFollowDeclaredTypesAndExpressions) {
    // One query with a kind of item in each place: plain columns, SYSDATE, an aggregate, a count,
    // a conversion to text, a difference of dates and a sum. Order 1 has no OBS, so that column's
    // type can only come from its declaration.
    Statement st = db.Prepare(
        "select p.id, p.cliente, p.data, p.obs, sysdate agora, max(p.data) ultima, count(*) n, "
        "to_char(p.id) texto, sysdate - p.data dias, nvl(p.valor, 0) + 1 soma from "
        "velta_ven.pedido p where id = 1 group by p.id, p.cliente, p.data, p.obs, p.valor");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    // In the order of the select list. A date less a date is a number of days, so DIAS is Float,
    // while MAX of a date stays DateTime; the count is Float like other numbers.
    const FieldType expected[] = {FieldType::Float,  FieldType::String,   FieldType::DateTime,
                                  FieldType::String, FieldType::DateTime, FieldType::DateTime,
                                  FieldType::Float,  FieldType::String,   FieldType::Float,
                                  FieldType::Float};
    const char* names[] = {"ID",     "CLIENTE", "DATA",  "OBS",  "AGORA",
                           "ULTIMA", "N",       "TEXTO", "DIAS", "SOMA"};
    // Stops the test here if the number of columns differs, since the loop would then read past
    // the last one.
    ASSERT_EQ(st.ColumnCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(st.ColumnType(i), expected[i]) << names[i];
        EXPECT_EQ(st.ColumnName(i), names[i]);
    }
    // The size is the declared one, VARCHAR2(40), and not the length of the value read, Ana.
    EXPECT_EQ(st.ColumnSize(1), 40);
    // The value must agree with the type told for its column, or a field would be filled with
    // another kind than it announces.
    EXPECT_EQ(st.Value(0).kind(), rtl::Variant::Kind::Float);
    EXPECT_EQ(st.Value(2).kind(), rtl::Variant::Kind::DateTime);
}

TEST_F(Dialect, UnaliasedItemsAreNamedAsOracleNamesThem) {
    // The sequence has to exist before the query names its NEXTVAL, or Prepare or Step would fail
    // on the name.
    db.ExecSQL("CREATE SEQUENCE VELTA.SQ_NOME");
    Statement st = db.Prepare(
        "select sysdate, user, nvl(valor, 0), velta.sq_nome.nextval, id, p.cliente, 'a' || 'b' x, "
        "trim('  a  ') from velta_ven.pedido p where rownum = 1");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    // An expression is named by its own text in capitals without the spaces: nvl(valor, 0) becomes
    // NVL(VALOR,0). Spaces inside a literal stay, though its letters are raised too, as TRIM
    // shows. A qualifier falls away, so p.cliente is CLIENTE and the sequence leaves only NEXTVAL;
    // an alias wins over the expression.
    const char* names[] = {"SYSDATE", "USER", "NVL(VALOR,0)", "NEXTVAL", "ID",
                           "CLIENTE", "X",    "TRIM('  A  ')"};
    ASSERT_EQ(st.ColumnCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(st.ColumnName(i), names[i]);
}

TEST_F(Dialect, AQuotedNameKeepsItsLettersAndABareOneIsInCapitals) {
    Statement st = db.Prepare("select 1 \"Índice\", 2 valor, 3 \"Vr.Pendente\" from dual");
    // Names are asked for straight after Prepare, without Bind or Step, so a caller can lay out
    // its columns before there is a row.
    ASSERT_EQ(st.ColumnCount(), 3);
    EXPECT_EQ(st.ColumnName(0), "Índice");
    EXPECT_EQ(st.ColumnName(1), "VALOR");
    EXPECT_EQ(st.ColumnName(2), "Vr.Pendente");
}

TEST_F(Dialect, DynamicFormatsAndParameterColumns) {
    // The model is put together while the query runs, so it cannot be read in advance from the
    // text. 1234.5 becomes 1.234,50, eight characters; LPAD fills it to the ten of the mask and
    // TRIM takes the two spaces off again.
    Params p;
    p.CreateParam("VALOR").SetAsFloat(1234.5);
    p.CreateParam("MASCARA").SetAsString("999G990D00");
    EXPECT_EQ(
        RowsText(db,
                 "SELECT TRIM(LPAD(TO_CHAR(:VALOR,'FM'||:MASCARA),LENGTH(TO_CHAR(:MASCARA)))) "
                 "FROM DUAL",
                 p),
        "1.234,50");
    // The same parameter names with other uses: VALOR is now a text that TO_DATE reads, and
    // MASCARA the model by which the time alone is written.
    Params d;
    d.CreateParam("VALOR").SetAsString("15/03/2024 08:05:00");
    d.CreateParam("MASCARA").SetAsString("hh24:mi");
    EXPECT_EQ(
        RowsText(db, "SELECT TO_CHAR(TO_DATE(:VALOR,'DD/MM/YYYY HH24:MI:SS'),:MASCARA) FROM DUAL",
                 d),
        "08:05");
    // A parameter standing as a column has no declared type, so its type is asked for after Bind
    // and Step and follows the value bound. Its name is the parameter's, colon included and in
    // capitals.
    Params data;
    data.CreateParam("data").SetAsDateTime(rtl::EncodeDate(2024, 3, 15));
    Statement st = db.Prepare("select :data from dual");
    st.Bind(data);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnType(0), FieldType::DateTime);
    EXPECT_EQ(st.ColumnName(0), ":DATA");
}

TEST_F(Dialect, SequencesGiveNextAndCurrentValues) {
    // Starts at 100 and goes by 10, so the two NEXTVAL calls give 100 and 110.
    db.ExecSQL("CREATE SEQUENCE VELTA.SQ_TESTE START WITH 100 INCREMENT BY 10 NOCACHE");
    EXPECT_EQ(RowsText(db, "select velta.sq_teste.nextval from dual"), "100");
    db.ExecSQL("insert into velta_fin.titulo (id) values (velta.sq_teste.nextval)");
    // CURRVAL repeats the last value without drawing another. The titles of SetUp go up to 12, so
    // the largest id is the 110 just inserted from the sequence.
    EXPECT_EQ(RowsText(db, "select velta.sq_teste.currval, max(id) from velta_fin.titulo"),
              "110|110");
    // Opened without a path, this is a database of its own in which the sequence was not created,
    // so CURRVAL has nothing to answer.
    Database other;
    testing::OpenDatabase(other);
    EXPECT_THROW(RowsText(other, "select velta.sq_teste.currval from dual"), rtl::EDatabaseError);
}

}  // namespace

// The nudge of a value before it is rounded is two steps to the next doubles,
// toward either side, across powers of two and zero, and leaves whole
// numbers from 2^52 on alone.
TEST(DialectNumbers, TheNudgeIsTwoStepsToTheNextDoubles) {
    // Chosen where neighbouring doubles change character. Just below 1.0 the step doubles on
    // crossing the power of two; the smallest denormal going down passes zero and ends at its own
    // negative; 4503599627370495.5 is the last double below 2^52, and from there the steps go to
    // 2^52 and to 2^52 + 1.
    const double values[] = {2.675 * 100,
                             -2.675 * 100,
                             0.5,
                             -0.5,
                             1.0,
                             2.0,
                             0.0,
                             -0.0,
                             std::nextafter(1.0, 0.0),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             4503599627370495.5,
                             -4503599627370495.5,
                             1e-300,
                             123456.789};
    for (const double v : values)
        for (const double toward : {HUGE_VAL, -HUGE_VAL}) {
            // The library's nextafter gives the reference, one double at a time in the direction
            // asked.
            const double expected = std::nextafter(std::nextafter(v, toward), toward);
            // Compared bit by bit, so that the result must be the very same double; a plain
            // comparison would take 0.0 and -0.0 as equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(dialect::Nudged(v, toward)),
                      std::bit_cast<std::uint64_t>(expected))
                << v << " toward " << toward;
        }
    // From 2^52 on a double has no fraction left, so there is nothing to round and a nudge would
    // change the number itself.
    EXPECT_EQ(dialect::Nudged(4503599627370496.0, HUGE_VAL), 4503599627370496.0);
    // NaN is not equal even to itself, hence the test with isnan.
    EXPECT_TRUE(std::isnan(dialect::Nudged(NAN, HUGE_VAL)));
}

// Each model gives the same text on its first use and on later ones, with
// more models in turn than a thread keeps read: dates (padding, FM turned on
// and off, quoted literals, names in the model's case) and numbers (groups,
// forced zeros, either decimal separator, signs, too wide a value).
TEST(DialectFormats, AModelGivesTheSameTextEachTimeItIsUsed) {
    // One digit in the day, month and minute shows where a zero is padded and where FM drops it.
    const rtl::TDateTime afternoon = rtl::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
    // Five minutes past midnight on the last day of a year: hour 0 is 12 AM on the short clock,
    // and the day of the year is 365.
    const rtl::TDateTime midnight = rtl::EncodeDateTime(2023, 12, 31, 0, 5, 0, 0);
    struct DateCase {
        rtl::TDateTime value;
        const char* model;
        const char* text;
    };
    // Month names are padded to nine characters and day names to thirteen, so Março gets four
    // spaces and Terça-feira two. fm switches the padding off and a second one switches it on
    // again, while "fm" in quotes is plain text. For SSSSS, 00:05 is 300 seconds, written 00300;
    // for WW, day 365 falls in week 53.
    const DateCase dates[] = {
        {afternoon, "DD/MM/YYYY", "05/03/2024"},
        {midnight, "HH24:MI:SS", "00:05:00"},
        {afternoon, "fmDD/MM/YYYY", "5/3/2024"},
        {midnight, "fmDD/MM/YYYY", "31/12/2023"},
        {afternoon, "DD \"de\" fmMonth\"fm\"fm \"de\" YYYY", "05 de Marçofm de 2024"},
        {afternoon, "YYYY-MM-DD\"T\"HH24:MI:SS", "2024-03-05T14:07:09"},
        {afternoon, "Month|MONTH|month", "Março    |MARÇO    |março    "},
        {midnight, "Mon/YY mon", "Dez/23 dez"},
        {afternoon, "Day, DD", "Terça-feira  , 05"},
        {midnight, "DY dy Dy fmDay", "DOM dom Dom Domingo"},
        {afternoon, "HH12:MI AM", "02:07 PM"},
        {midnight, "hh:mi pm SSSSS", "12:05 AM 00300"},
        {midnight, "DDD WW Q J D", "365 53 4 2460310 1"},
        {afternoon, "YYY Y RR RRRR", "024 4 24 2024"},
        {afternoon, "\"unterminated", "unterminated"},
        {midnight, "DD.MM.YYYY - HH24\"h\"MI", "31.12.2023 - 00h05"},
    };
    // Left as built, the settings have the decimal comma and the point between groups; point has
    // them the other way round.
    NlsSettings comma;
    NlsSettings point;
    point.decimalSeparator = '.';
    point.groupSeparator = ',';
    // nls is a reference, so comma and point have to live as long as the table does.
    struct NumberCase {
        double value;
        const char* model;
        const NlsSettings& nls;
        const char* text;
    };
    // Without FM the text keeps the model's width plus one place for the sign: 999G999G990D00 has
    // 14, so 1.234,50 is padded to 15. A value too wide fills that width with #, five for 0000. G
    // and D follow the settings, while a comma or point written in the model stays as it is. With
    // FM99D99 the optional digits of 7 go but the separator remains.
    const NumberCase numbers[] = {
        {1234567.891, "FM999G999G990D00", comma, "1.234.567,89"},
        {-1234.5, "FM999G999G990D00", point, "-1,234.50"},
        {0, "FM999G999G990D00", comma, "0,00"},
        {2.675, "FM999G999G990D00", comma, "2,68"},
        {1234.5, "999G999G990D00", comma, "       1.234,50"},
        {7, "0000", comma, " 0007"},
        {-1234.5, "0000", comma, "-1235"},
        {1234567.891, "0000", comma, "#####"},
        {1234.5, "9,999.00", comma, " 1,234.50"},
        {0, "9,999.00", comma, "      .00"},
        {-1234.5, "9990D0MI", comma, "1234,5-"},
        {7, "FM99D99", comma, "7,"},
    };
    // The first pass reads each model anew; the later ones may find it kept, after all the other
    // models have passed in between, and must write the same text.
    for (int pass = 0; pass < 3; ++pass) {
        for (const DateCase& c : dates)
            EXPECT_EQ(dialect::FormatDate(c.value, c.model), c.text) << c.model << " pass " << pass;
        for (const NumberCase& c : numbers) {
            // The same models must also be recognized as models for numbers, which is how they are
            // told from those for dates.
            EXPECT_TRUE(dialect::IsNumberModel(c.model)) << c.model;
            EXPECT_EQ(dialect::FormatNumber(c.value, c.model, c.nls), c.text)
                << c.model << " pass " << pass;
        }
    }
    // The other side of that test: a date model, models with no digit at all, a sign in the middle
    // or in front where it cannot stand, and an unknown letter after valid digits.
    for (const char* model : {"DD/MM/YYYY", "", "FM", "9S9", "MI99", "99X"})
        EXPECT_FALSE(dialect::IsNumberModel(model)) << model;
}

// A model with an element no date has fails on every use, after a date out
// of range has been told.
TEST(DialectFormats, ABadDateModelFailsEachTime) {
    // Returns the message so that the text of the error can be compared whole, and no error when
    // the model was taken.
    auto error = [](rtl::TDateTime value, const char* model) -> std::string {
        try {
            dialect::FormatDate(value, model);
        } catch (const rtl::EDatabaseError& e) {
            return e.what();
        }
        return "no error";
    };
    const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 5);
    for (int pass = 0; pass < 2; ++pass) {
        // The unknown element stands in the middle, at the end, behind fm and straight after a
        // valid element, so reading has to reach the end of the model to refuse them all.
        for (const char* model : {"DD/XX/YYYY", "DD/MM/YYYY T", "fmx", "HH24:MI:SSX"})
            EXPECT_EQ(error(day, model), "ORA-01821: date format not recognized") << model;
        // The model is bad as well, yet the year is what gets reported: the date's range is
        // checked before the model's fault is told. In the second pass the bad models come after
        // this error and must still give their own.
        EXPECT_EQ(error(3000000, "DD/XX"),
                  "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    }
}

}  // namespace velta::db
