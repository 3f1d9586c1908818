// The dialect's probes on both engines: the same Oracle texts give the same
// values on the embedded file and on the PostgreSQL server.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::RowsText;

struct DialectProbe {
    const char* sql;
    const char* expected;
};

constexpr DialectProbe kDialectProbes[] = {
    {"select nvl(null, 5), nvl('a', 'b') from dual", "5|a"},
    {"select decode(2, 1, 'um', 2, 'dois', 'outro'), decode(9, 1, 'um', 'outro') from dual",
     "dois|outro"},
    {"select count(*) from dual where '' is null", "1"},
    {"select 'a' || null || 'b', nvl(null || null, 'vazio') from dual", "ab|vazio"},
    {"select lpad('7', 3, '0') || rpad('a', 3, '*') from dual", "007a**"},
    {"select 5 - 1 || '-1', 'x' || 2 * 3, 2 * 3 || 'x', 10 - 8 || '' || 2 from dual",
     "4-1|x6|6x|22"},
    {"select instr('abcabc', 'c', 1, 2), substr('abcdef', 2, 3), length('abc') from dual",
     "6|bcd|3"},
    {"select 7 / 2, mod(10, 3), greatest(3, 7, 5), least(3, 7, 5) from dual", "3,5|1|7|3"},
    {"select to_char(to_date('25/12/2024 13:45', 'DD/MM/YYYY HH24:MI'), 'YYYY-MM-DD HH24:MI') "
     "from dual",
     "2024-12-25 13:45"},
    {"select add_months(to_date('31/01/2024', 'DD/MM/YYYY'), 1) from dual", "29/02/2024"},
    {"select last_day(to_date('10/02/2024', 'DD/MM/YYYY')) from dual", "29/02/2024"},
    {"select trunc(to_date('10/02/2024 15:30', 'DD/MM/YYYY HH24:MI')) from dual", "10/02/2024"},
    {"select to_date('10/02/2024', 'DD/MM/YYYY') - to_date('01/02/2024', 'DD/MM/YYYY') from dual",
     "9"},
    {"select to_date('10/02/2024', 'DD/MM/YYYY') + 1 from dual", "11/02/2024"},
    {"select to_number('12.5') * 2 from dual", "25"},
    {"select id from (select 1 id from dual union all select 2 from dual) where rownum = 1", "1"},
    {"select case when 1 = 1 then 'sim' else 'nao' end from dual", "sim"},
    // A compound's column of texts and numbers keeps each row's value.
    {"select 'a' c from dual union all select 2 from dual union all select 'b' from dual", "a;2;b"},
    // Differences of dates are days, also of TRUNC's and of date + n; a
    // number plus a date is a date.
    {"select trunc(to_date('10/02/2024 15:30', 'DD/MM/YYYY HH24:MI')) - to_date('09/02/2024 "
     "06:00', 'DD/MM/YYYY HH24:MI'), (to_date('10/02/2024', 'DD/MM/YYYY') + 2) - "
     "to_date('10/02/2024', 'DD/MM/YYYY'), 1 + trunc(to_date('10/02/2024 15:30', 'DD/MM/YYYY "
     "HH24:MI')) from dual",
     "0,75|2|11/02/2024"},
    {"select count(*) from dual where trunc(to_date('10/02/2024', 'DD/MM/YYYY')) - 1 < "
     "to_date('10/02/2024', 'DD/MM/YYYY') - 0.5",
     "1"},
    // Names of months and days in the session's language; FM for the rest.
    {"select to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'FMDD \"de\" Month \"de\" YYYY'), "
     "to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'DY MON|Day|') from dual",
     "5 de Março de 2024|TER MAR|Terça-feira  |"},
    // NVL of a text and a number is a text; GROUP_CONCAT joins the texts.
    {"select nvl(max(substr('abc', 2)), 0) from dual where 1 = 0", "0"},
    {"select nvl(substr('abc', 2), 0) from dual", "bc"},
    {"select group_concat(x), group_concat(x, '/') from (select 'a' x from dual union all "
     "select 'b' from dual)",
     "a,b|a/b"},
    // GREATEST and LEAST of a Null are Null.
    {"select nvl(to_char(greatest(1, null)), 'nulo'), nvl(to_char(least(null, 'a')), 'nulo'), "
     "greatest(2, 5) from dual",
     "nulo|nulo|5"},
    // Text functions take numbers and dates as the session writes them.
    {"select upper(12), length(1234), lpad(7, 3, 0), rpad(1.5, 4, 0), substr(2024, 3) from dual",
     "12|4|007|1,50|24"},
    // An empty text is Null: SUBSTR past the end, TRIM of blanks, REPLACE
    // taking everything out; REPLACE by a Null takes out, of a Null keeps.
    {"select nvl(substr('abc', 5), 'nulo'), nvl(trim('  '), 'nulo'), nvl(replace('aa', 'a'), "
     "'nulo'), replace('a-b', '-', null), replace('ab', null, 'x'), replace('a-b', '-') from dual",
     "nulo|nulo|nulo|ab|ab|ab"},
    // A quoted name in capitals is the unquoted name.
    {"select x.\"VALOR\", \"NOME\" from (select 1 valor, 'a' nome from dual) x", "1|a"},
    // A number too wide for its model is all "#"; a text's TO_CHAR is the text.
    {"select to_char(1234567, '999'), to_char(12, '9'), to_char(-5, '9'), to_char('abc') from dual",
     "####|##|-5|abc"},
    // Texts given where a date or a number is wanted: TRUNC of a text is
    // its date; TO_CHAR reads a text as a number or a date by the model.
    {"select count(*) from dual where trunc('10/02/2024 13:45') = to_date('10/02/2024', "
     "'DD/MM/YYYY')",
     "1"},
    {"select to_char(c, 'DD/MM/YYYY'), to_char(n, 'FM0000D0'), round(n), add_months(c, 1) from "
     "(select '31/01/2024 13:45' c, '12,34' n from dual)",
     "31/01/2024|0012,3|12|29/02/2024 13:45:00"},
    {"select c from (select 1 c from dual union all select 2 from dual union all select "
     "to_date('01/01/1900', 'DD/MM/YYYY') from dual)",
     "1;2;2"},
    // A date compared with a number takes it as the file does: days after
    // 30/12/1899.
    {"select count(*) from dual where to_date('02/01/1900', 'DD/MM/YYYY') between 2 and 3 and "
     "to_date('02/01/1900', 'DD/MM/YYYY') < 3.5 and 4 > trunc(to_date('02/01/1900', "
     "'DD/MM/YYYY'))",
     "1"},
    // Results of a CASE mixing texts and numbers are read as texts; DECODE's
    // take the first result's kind.
    {"select case when 1 = 1 then 'a' else 2.5 end, case when 1 = 0 then 'a' else 2.5 end, "
     "decode(2, 1, 5, '7') + 1 from dual",
     "a|2,5|8"},
    // TO_CHAR of a date without a model is the date in the session's format.
    {"select to_char(to_date('10/02/2024 13:45', 'DD/MM/YYYY HH24:MI')), to_char(x + 1), "
     "to_char(last_day(x)), to_char(trunc(x, 'MM')), to_char(round(x + 0.5)) from (select "
     "to_date('10/02/2024', 'DD/MM/YYYY') x from dual)",
     "10/02/2024|11/02/2024|29/02/2024|01/02/2024|11/02/2024"},
    // The session's time zone is the workstation's offset from UTC, as the
    // NF-e and MDF-e times write it.
    {"select length(sessiontimezone), substr(sessiontimezone, 4, 1), "
     "count(*) from dual where sessiontimezone like '+%' or sessiontimezone like '-%'",
     "6|:|1"},
};

void ExpectProbes(Database& db, const char* engine) {
    for (const DialectProbe& p : kDialectProbes) {
        std::string got;
        try {
            got = RowsText(db, p.sql);
        } catch (const std::exception& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, p.expected) << engine << ": " << p.sql;
    }
}

// Functions given parameters bound as texts (what an edit holds) or as
// numbers where they want numbers or dates: Oracle reads a text as a number
// under the session's separators, or as a date in the session's format.
struct ParameterProbe {
    const char* sql;
    std::vector<std::pair<const char*, rtl::Variant>> values;
    const char* expected;
};

const std::vector<ParameterProbe>& ParameterProbes() {
    static const std::vector<ParameterProbe> probes = {
        {"select round(:v, :c), round(:v), round(2.567, :c) from dual",
         {{"V", rtl::Variant("2,567")}, {"C", rtl::Variant("2")}},
         "2,57|3|2,57"},
        {"select round(:v, 1) from dual", {{"V", rtl::Variant(2.25)}}, "2,3"},
        {"select add_months(:d, 1), add_months(:d, :m), add_months(:h, 1) from dual",
         {{"D", rtl::Variant("31/01/2024")},
          {"M", rtl::Variant("1")},
          {"H", rtl::Variant("29/02/2024 10:30")}},
         "29/02/2024|29/02/2024|31/03/2024 10:30:00"},
        {"select to_char(:v, 'FM999G990D00'), to_char(:d, 'DD/MM/YYYY HH24:MI'), "
         "to_char(:n, 'FM00000') from dual",
         {{"V", rtl::Variant("1234,5")},
          {"D", rtl::Variant("10/02/2024 13:45")},
          {"N", rtl::Variant("12")}},
         "1.234,50|10/02/2024 13:45|00012"},
        // A model made when the statement runs still takes the session's
        // separators for D and G, and keeps a '.' written as it is.
        // A number with a date's model is the date that many days after
        // 30/12/1899, as the file keeps dates.
        {"select to_char(:v, 'FM' || :m), to_char(:v, :p), to_char(2.5, 'FM' || :m), "
         "to_char(:d, 'FM' || :y) from dual",
         {{"V", rtl::Variant(1234.5)},
          {"M", rtl::Variant("999G990D00")},
          {"P", rtl::Variant("FM9990.0")},
          {"D", rtl::Variant(45000)},
          {"Y", rtl::Variant("YYYY")}},
         "1.234,50|1234.5|2,50|2023"},
        // TRUNC of a text is its date, of a number a number.
        {"select count(*), trunc(:n), trunc(:n, 1) from dual where trunc(:d) = "
         "to_date('10/02/2024', 'DD/MM/YYYY')",
         {{"D", rtl::Variant("10/02/2024 13:45")}, {"N", rtl::Variant(2.78)}},
         "1|2|2,7"},
        // A parameter less a date is a date (the days between), a date less
        // a parameter a number of days.
        {"select trunc(:d) - to_date('01/02/2024', 'DD/MM/YYYY'), :e - to_date('01/02/2024', "
         "'DD/MM/YYYY'), to_date('11/02/2024', 'DD/MM/YYYY') - :n from dual",
         {{"D", rtl::Variant::FromDateTime(45332.5)},
          {"E", rtl::Variant::FromDateTime(45332.5)},
          {"N", rtl::Variant(1)}},
         "9|9,5|10/02/2024"},
        // TO_CHAR of a number is written with the session's separators, of
        // a text the text.
        {"select to_char(:n), to_char(:t) from dual",
         {{"N", rtl::Variant(2.5)}, {"T", rtl::Variant("2.5")}},
         "2,5|2.5"},
        // TO_CHAR of a date bound there is the date in the session's format,
        // as it is of a date made of one.
        {"select to_char(:d), to_char(:h) || '#', to_char(nvl(:h, sysdate)), "
         "to_char(last_day(:h)) from dual",
         {{"D", rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 2, 10))},
          {"H", rtl::Variant::FromDateTime(rtl::EncodeDateTime(2024, 2, 10, 13, 45, 0, 0))}},
         "10/02/2024|10/02/2024#|10/02/2024|29/02/2024"},
        {"select to_char(:d + 1), to_char(trunc(:h)), to_char(:h - 1), to_char(nvl(:h, :d)), "
         "to_char(case when :n > 0 then :h end), to_char(trunc(:n) + 1) from dual",
         {{"D", rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 2, 10))},
          {"H", rtl::Variant::FromDateTime(rtl::EncodeDateTime(2024, 2, 10, 13, 45, 0, 0))},
          {"N", rtl::Variant(2.5)}},
         "11/02/2024|10/02/2024|09/02/2024|10/02/2024|10/02/2024|3"},
        {"select rpad(:v, :n) || '|', lpad(:v, :n, '0') from dual",
         {{"V", rtl::Variant("ab")}, {"N", rtl::Variant("4")}},
         "ab  ||00ab"},
    };
    return probes;
}

void ExpectParameterProbes(Database& db, const char* engine) {
    for (const ParameterProbe& p : ParameterProbes()) {
        Params params;
        for (const auto& [name, value] : p.values)
            params.CreateParam(name).SetValue(value);
        std::string got;
        try {
            got = RowsText(db, p.sql, params);
        } catch (const std::exception& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, p.expected) << engine << ": " << p.sql;
    }
}

// Texts TO_DATE refuses, with the fault Oracle names: a day past its
// month's end, a day or month out of its range, a year of 0, an hour of 24,
// a text that does not match the model; also of a parameter's text.
void ExpectBadDates(Database& db, const char* engine) {
    struct BadDate {
        const char* text;
        const char* model;
        const char* code;
    };
    const BadDate cases[] = {
        {"31/02/2024", "DD/MM/YYYY", "ORA-01839"},
        {"29/02/2023", "DD/MM/YYYY", "ORA-01839"},
        {"31/04/2024", "dd/mm/yyyy", "ORA-01839"},
        {"32/01/2024", "DD/MM/YYYY", "ORA-01847"},
        {"00/01/2024", "DD/MM/YYYY", "ORA-01847"},
        {"15/13/2024", "DD/MM/YYYY", "ORA-01843"},
        {"15/00/2024", "DD/MM/YYYY", "ORA-01843"},
        {"15/01/0000", "DD/MM/YYYY", "ORA-01841"},
        {"15/01/2024 24:00", "DD/MM/YYYY HH24:MI", "ORA-01850"},
        {"1x/01/2024", "DD/MM/YYYY", "ORA-01861"},
    };
    for (const BadDate& c : cases) {
        Params p;
        p.CreateParam("T").SetAsString(c.text);
        p.CreateParam("M").SetAsString(c.model);
        for (const char* sql : {"select to_date(:t, :m) from dual",
                                "select count(*) from dual where to_date(:t, :m) is not null"}) {
            std::string got = "no error";
            try {
                RowsText(db, sql, p);
            } catch (const rtl::EDatabaseError& e) {
                got = e.what();
            }
            EXPECT_EQ(got.rfind(c.code, 0), 0u) << engine << ": " << c.text << ": " << got;
        }
    }
    // A day, month or year of zero is refused, an hour or minute of zero is not.
    EXPECT_EQ(RowsText(db,
                       "select to_char(to_date('01/01/2024 00:00', 'DD/MM/YYYY HH24:MI'), "
                       "'DD/MM/YYYY HH24:MI'), to_date('1/1/2024', 'FMDD/MM/YYYY') from dual"),
              "01/01/2024 00:00|01/01/2024")
        << engine;
}

// Dates stored from functions of parameters: the server's VELTA_DATE_ADD
// takes the date it is given (the translator takes TRUNC(:D) for a number of
// days), and a text is read as a date.
void ExpectStoredDates(Database& db, const char* engine) {
    db.ExecSQL("create table velta.sonda_datas (id number(10), dia date)");
    Params p;
    p.CreateParam("t").SetAsString("10/02/2024 13:45");
    p.CreateParam("d").SetAsDateTime(rtl::EncodeDate(2024, 2, 11) + 0.5);
    db.ExecSQL("insert into velta.sonda_datas (id, dia) values (1, trunc(:t))", p);
    db.ExecSQL("insert into velta.sonda_datas (id, dia) values (2, trunc(:d))", p);
    db.ExecSQL("insert into velta.sonda_datas (id, dia) values (3, add_months(:t, 1))", p);
    db.ExecSQL("update velta.sonda_datas set dia = trunc(:d) + 1 where id = 2", p);
    EXPECT_EQ(RowsText(db,
                       "select to_char(dia, 'DD/MM/YYYY HH24:MI') from velta.sonda_datas order by "
                       "id"),
              "10/02/2024 00:00;12/02/2024 00:00;10/03/2024 13:45")
        << engine;
}

// Text literals compared with dates or stored into DATE columns read through
// the session's date format: the rows they name, the dates they give; a bad
// one is refused with Oracle's code and stores nothing.
void ExpectDateLiterals(Database& db, const char* engine) {
    db.ExecSQL("create table velta.sonda_literais (id number(10), dia date)");
    db.ExecSQL("insert into velta.sonda_literais (id, dia) values (1, '15/01/2024')");
    db.ExecSQL(
        "insert into velta.sonda_literais (id, dia) select 2, '16/01/2024 10:30' dia from "
        "dual");
    db.ExecSQL("insert into velta.sonda_literais (id, dia) values (3, sysdate)");
    db.ExecSQL("update velta.sonda_literais set dia = '17/01/2024 08:00:30' where id = 3");
    const std::string all = "select id from velta.sonda_literais where ";
    const std::pair<const char*, const char*> found[] = {
        {"dia = '15/01/2024'", "1"},
        {"'15/01/2024' <> dia order by id", "2;3"},
        {"dia < '16/01/2024 10:31' and dia >= '16/01/2024 10:30'", "2"},
        {"dia between '15/01/2024' and '16/01/2024 23:59' order by id", "1;2"},
        {"dia not between '15/01/2024' and '16/01/2024'", "2;3"},
        {"dia in ('15/01/2024', '17/01/2024 08:00:30') order by id", "1;3"},
        {"trunc(dia) not in ('15/01/2024', '17/01/2024')", "2"},
    };
    for (const auto& [where, ids] : found)
        EXPECT_EQ(RowsText(db, all + where), ids) << engine << ": " << where;
    const std::string dates =
        "select to_char(dia, 'DD/MM/YYYY HH24:MI:SS') from "
        "velta.sonda_literais order by id";
    const std::string stored = "15/01/2024 00:00:00;16/01/2024 10:30:00;17/01/2024 08:00:30";
    EXPECT_EQ(RowsText(db, dates), stored) << engine;
    const std::pair<const char*, const char*> refused[] = {
        {"insert into velta.sonda_literais (id, dia) values (4, '31/02/2024')", "ORA-01839"},
        {"insert into velta.sonda_literais (id, dia) select 4, '32/01/2024' from dual",
         "ORA-01847"},
        {"update velta.sonda_literais set dia = '00/01/2024' where id = 1", "ORA-01847"},
        {"update velta.sonda_literais set id = 5, dia = '15/13/2024'", "ORA-01843"},
        {"select id from velta.sonda_literais where dia = '31/02/2024'", "ORA-01839"},
        {"select id from velta.sonda_literais where dia in ('15/01/2024', '1x/01/2024')",
         "ORA-01861"},
    };
    for (const auto& [sql, code] : refused) {
        std::string got = "no error";
        try {
            if (std::string_view(sql).rfind("select", 0) == 0)
                RowsText(db, sql);
            else
                db.ExecSQL(sql);
        } catch (const rtl::EDatabaseError& e) {
            got = e.what();
        }
        EXPECT_EQ(got.rfind(code, 0), 0u) << engine << ": " << sql << ": " << got;
    }
    EXPECT_EQ(RowsText(db, dates), stored) << engine;
}

// Placeholders whose kind only their place tells: the column they are
// stored into, a CASE's other results, a select item of their own, a date
// they are added to; also before any value is bound.
void ExpectPlaceholderKinds(Database& db, const char* engine) {
    db.ExecSQL("create table velta.sonda (id number(10), valor number(12,2), dia date)");
    Params row;
    row.CreateParam("id").SetAsInteger(1);
    row.CreateParam("valor").SetAsString("2,5");
    row.CreateParam("dia").SetAsFloat(rtl::EncodeDate(2024, 3, 5));
    db.ExecSQL("insert into velta.sonda (id, valor, dia) select :id, :valor, :dia from dual", row);
    EXPECT_EQ(RowsText(db, "select valor * 2, to_char(dia, 'DD/MM/YYYY') from velta.sonda"),
              "5|05/03/2024")
        << engine;
    // Rows of a query of their own (DISTINCT) with Nulls for a number and a date.
    Params other;
    other.CreateParam("id").SetAsInteger(2);
    db.ExecSQL("insert into velta.sonda (id, valor, dia) select distinct :id, null, null from dual",
               other);
    EXPECT_EQ(RowsText(db, "select id from velta.sonda where valor is null and dia is null"), "2")
        << engine;
    // A date set from a number is that many days after 30/12/1899.
    db.ExecSQL("update velta.sonda set dia = 45356 where id = 2");
    EXPECT_EQ(RowsText(db, "select to_char(dia, 'DD/MM/YYYY') from velta.sonda where id = 2"),
              "05/03/2024")
        << engine;
    const char* sql =
        "select to_char(:d - 1, 'DD/MM/YYYY') ontem, case when id = 1 then :d else trunc(dia) "
        "end dia, :marca marca from velta.sonda where dia >= :d and dia < :d + 1 and dia < "
        "trunc(:d) + 1 and id = 1";
    Statement st = db.Prepare(sql);
    ASSERT_EQ(st.ColumnCount(), 3) << engine;
    EXPECT_EQ(st.ColumnType(1), FieldType::DateTime) << engine;
    EXPECT_EQ(st.ColumnType(2), FieldType::String) << engine;
    Params values;
    values.CreateParam("d").SetAsDateTime(rtl::EncodeDate(2024, 3, 5));
    values.CreateParam("marca").SetAsString("S");
    EXPECT_EQ(RowsText(db, sql, values), "04/03/2024|05/03/2024|S") << engine;
    // A placeholder less a date is a date: a number of days.
    const char* late = "select trunc(:d) - trunc(dia) from velta.sonda where id = 1";
    db.Prepare(late);
    Params later;
    later.CreateParam("d").SetAsDateTime(rtl::EncodeDateTime(2024, 3, 10, 15, 0, 0, 0));
    EXPECT_EQ(RowsText(db, late, later), "5") << engine;
    // A date and a number of days, both placeholders, stored into a date.
    Params due;
    due.CreateParam("emissao").SetAsDateTime(rtl::EncodeDate(2024, 3, 5));
    due.CreateParam("dias").SetAsFloat(30);
    db.ExecSQL("insert into velta.sonda (id, dia) values (3, :emissao + :dias)", due);
    EXPECT_EQ(RowsText(db, "select to_char(dia, 'DD/MM/YYYY') from velta.sonda where id = 3"),
              "04/04/2024")
        << engine;
}

TEST(PgDialectProbes, GiveTheSameValuesOnTheFile) {
    Database db;
    testing::OpenDatabase(db);
    ExpectProbes(db, "file");
    ExpectParameterProbes(db, "file");
    ExpectStoredDates(db, "file");
    ExpectPlaceholderKinds(db, "file");
    ExpectBadDates(db, "file");
    ExpectDateLiterals(db, "file");
}

TEST(PgDialectProbes, GiveTheSameValuesOnTheServer) {
    VELTA_NEED_SERVER();
    testing::ServerDatabase server;
    Database db;
    server.Open(db);
    ExpectProbes(db, "server");
    ExpectParameterProbes(db, "server");
    ExpectStoredDates(db, "server");
    ExpectPlaceholderKinds(db, "server");
    ExpectBadDates(db, "server");
    ExpectDateLiterals(db, "server");
}

}  // namespace
}  // namespace velta::db
