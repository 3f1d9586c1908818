// A Database on a PostgreSQL server, chosen by its address: the same Oracle
// texts, kinds, errors, transactions and autonomous writes as on a file.
#include <functional>

#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/db/Passwords.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

// Sends Oracle SQL through Database and Statement to a PostgreSQL server and compares rows, column
// descriptions and error texts with what Oracle callers expect. The first fixture opens one
// connection on a table with a column of each main kind, for values, parameters, the clock,
// errors, transactions and accounts. The second opens two connections on the same database, for
// what one makes and another sees: temporary tables, views and new schemas. Rows are mostly
// compared as one text, with "|" between columns and ";" between rows, and errors mostly by how
// they begin.
class PgDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        server_ = std::make_unique<ServerDatabase>();
        server_->Open(db_);
        // Only id and cod refuse Null, and cod has a default, so the tests can insert rows that
        // name little more than an id.
        db_.ExecSQL(
            "create table velta.item (id number(10) primary key, nome varchar2(40), valor "
            "number(12,2), dia date, texto clob, foto blob, cod char(3) default 'AB' not null)");
    }
    std::unique_ptr<ServerDatabase> server_;
    Database db_;
};

TEST_F(PgDatabase, KeepsTheKindsOfValuesAndColumns) {
    Params p;
    p.CreateParam("id").SetAsInteger(1);
    p.CreateParam("nome").SetAsString("Picanha");
    p.CreateParam("valor").SetAsString("12,5");  // text for a NUMBER column: the session's comma
    p.CreateParam("dia").SetAsDateTime(rtl::EncodeDateTime(2024, 2, 29, 13, 45, 10, 0));
    p.CreateParam("texto").SetAsMemo("linha 1\nlinha 2");
    // The length is given because the bytes start with a zero, which would end a plain C string
    // before its first character.
    p.CreateParam("foto").SetAsBlob(std::string("\x00\x01\xff", 3));
    EXPECT_EQ(db_.ExecSQL("insert into velta.item (id, nome, valor, dia, texto, foto) values "
                          "(:id, :nome, :valor, :dia, :texto, :foto)",
                          p),
              1);
    Statement st = db_.Prepare("select id, nome, valor, dia, texto, foto, cod from velta.item");
    ASSERT_EQ(st.ColumnCount(), 7);
    // Names come back in upper case although both the table and the query write them in lower
    // case.
    EXPECT_EQ(st.ColumnName(1), "NOME");
    EXPECT_EQ(st.ColumnSize(1), 40);
    EXPECT_EQ(st.ColumnDigits(0), 10);  // number(10)
    EXPECT_EQ(st.ColumnDigits(2), 10);  // number(12,2)
    EXPECT_EQ(st.ColumnDigits(1), 0);
    // A NUMBER column without decimals is described as Float too, yet AsInt64 below reads it as a
    // whole number.
    EXPECT_EQ(st.ColumnType(0), FieldType::Float);
    EXPECT_EQ(st.ColumnType(1), FieldType::String);
    EXPECT_EQ(st.ColumnType(3), FieldType::DateTime);
    EXPECT_EQ(st.ColumnType(5), FieldType::Blob);
    st.Bind({});
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.AsInt64(0), 1);
    EXPECT_EQ(st.AsText(1), "Picanha");
    EXPECT_DOUBLE_EQ(st.AsDouble(2), 12.5);
    EXPECT_DOUBLE_EQ(st.Value(3).AsDateTime(), rtl::EncodeDateTime(2024, 2, 29, 13, 45, 10, 0));
    EXPECT_EQ(st.AsText(4), "linha 1\nlinha 2");
    EXPECT_EQ(st.AsText(5), std::string("\x00\x01\xff", 3));
    EXPECT_EQ(st.AsText(6), "AB ");  // CHAR(3): blank-padded
    EXPECT_FALSE(st.Step());
}

// A number's Null test and read in one: Null apart from zero.
TEST_F(PgDatabase, NumbersReadNullApartFromZero) {
    db_.ExecSQL("insert into velta.item (id, valor) values (1, null)");
    db_.ExecSQL("insert into velta.item (id, valor) values (2, 0)");
    db_.ExecSQL("insert into velta.item (id, valor) values (3, -2.5)");
    // The same column twice, so that each row goes through both readers, the floating one and the
    // whole one.
    Statement st = db_.Prepare("select valor, valor from velta.item order by id");
    st.Bind({});
    std::string read;
    while (st.Step()) {
        const auto d = st.AsDoubleOrNull(0);
        const auto i = st.AsInt64OrNull(1);
        read += (d ? std::to_string(*d) : "null") + "/" + (i ? std::to_string(*i) : "null") + ";";
    }
    // std::to_string writes six decimals for a double. The whole reader drops the fraction towards
    // zero, so -2.5 reads as -2 and not -3.
    EXPECT_EQ(read, "null/null;0.000000/0;-2.500000/-2;");
}

// Values whose type the text does not settle: a Null in TRUNC, a number
// compared with a NUMBER column and with an integer, a text with a number.
TEST_F(PgDatabase, ParametersTakeTheKindTheirTextNeeds) {
    db_.ExecSQL("insert into velta.item (id, nome, valor) values (1, '7', 2)");
    Params p;
    p.CreateParam("d").SetValue(rtl::Variant::Null());
    p.CreateParam("n").SetAsInteger(1);
    // TRUNC of a Null is Null, so the one row counts. The Null alone does not tell whether a date
    // or a number is meant.
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item where trunc(:d) is null", p), "1");
    // One parameter in two places, beside a NUMBER column and beside an integer literal; both must
    // accept the same bound value.
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item where id = :n and :n = 1", p), "1");
    // The text '7' equals the number 7, and '7' - 5 is 2, which is the row's valor.
    EXPECT_EQ(RowsText(db_, "select id from velta.item where nome = 7 and valor = nome - 5"), "1");
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the code, whatever follows it. The same test is used for errors all through
    // these tests.
    EXPECT_EQ(ErrorOf(db_, "select id from velta.item where valor = substr('x', 1)")
                  .rfind("ORA-01722", 0),
              0u);
}

// Before any value is bound, and for Nulls, each parameter takes the kind of
// what it is compared with (inside TRUNC too), parameters of other kinds in
// the same text beside it; a number given for a date is that many days
// after 30/12/1899, as on the file.
TEST_F(PgDatabase, NullsAndNumbersTakeTheKindsOfTheirPlaces) {
    db_.ExecSQL(
        "insert into velta.item (id, nome, dia) values (1, 'a', to_date('05/03/2024 10:30', "
        "'DD/MM/YYYY HH24:MI'))");
    const char* mixed =
        "select count(*) from velta.item where id = :n and trunc(dia) between trunc(:d1) and "
        "trunc(:d2)";
    // Preparing alone already makes the server settle the parameter kinds, with a number and two
    // dates in one text and no value to help.
    EXPECT_NO_THROW(db_.Prepare(mixed));
    Params p;
    p.CreateParam("n").SetAsInteger(1);
    p.CreateParam("d1").SetValue(rtl::Variant::Null());
    p.CreateParam("d2").SetValue(rtl::Variant::Null());
    // A comparison with Null is never true, so the answer is no rows, not an error about kinds.
    EXPECT_EQ(RowsText(db_, mixed, p), "0");
    // Here :d2 is tested for Null by itself and also stands in for a text in NVL. With both Null,
    // the OR holds through "is null" and nome is compared with itself, so the row counts.
    EXPECT_EQ(RowsText(db_,
                       "select count(*) from velta.item where id = :n and (trunc(dia) = "
                       "trunc(:d1) or :d2 is null) and nome = nvl(:d2, nome)",
                       p),
              "1");
    Params days;
    // As a number this day is 45356. TRUNC takes the 10:30 off the stored date, so the two are
    // equal with or without a TRUNC around the parameter.
    days.CreateParam("d").SetAsFloat(rtl::EncodeDate(2024, 3, 5));
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item where trunc(dia) = :d", days), "1");
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item where trunc(dia) = trunc(:d)", days),
              "1");
    // A number added to a date is days (the server would take an interval).
    Params add;
    // March has 31 days, so 30 days after 05/03 is 04/04.
    add.CreateParam("n").SetAsFloat(30);
    EXPECT_EQ(RowsText(db_, "select to_char(dia + :n, 'DD/MM/YYYY') from velta.item", add),
              "04/04/2024");
}

// A parameter read as a column (a list echoing its filters back) takes the
// kind of the value bound, whatever the statement's description guessed for
// it before there were values.
TEST_F(PgDatabase, AParameterReadAsAColumnTakesTheKindOfItsValue) {
    Statement st = db_.Prepare("select :filtro p_filtro, :dia p_dia from dual");
    ASSERT_EQ(st.ColumnCount(), 2);  // described before any value
    Params p;
    p.CreateParam("filtro").SetAsString("S");
    p.CreateParam("dia").SetAsDateTime(rtl::EncodeDate(2024, 3, 5));
    // Binding has to replace the kinds guessed at preparation: the checks below ask for the column
    // types again, now that there are values.
    st.Bind(p);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnType(0), FieldType::String);
    EXPECT_EQ(st.Value(0).AsString(), "S");
    EXPECT_EQ(st.ColumnType(1), FieldType::DateTime);
    EXPECT_DOUBLE_EQ(st.Value(1).AsDateTime(), rtl::EncodeDate(2024, 3, 5));
    // A date column also reads as a plain number, the same day count that EncodeDate gives.
    EXPECT_DOUBLE_EQ(*st.AsDoubleOrNull(1), rtl::EncodeDate(2024, 3, 5));
}

// A fixed clock of the program is SYSDATE's on the server too, as on a file.
TEST_F(PgDatabase, SysdateFollowsTheProgramsFixedClock) {
    rtl::SetClockOverride(rtl::EncodeDateTime(2024, 3, 5, 10, 20, 30, 0));
    // The answer is kept in a string so that the override can be cleared before anything is
    // checked, and the checks then run on the real clock.
    const std::string fixed = RowsText(db_,
                                       "select to_char(sysdate, 'DD/MM/YYYY HH24:MI:SS') "
                                       "from dual");
    rtl::ClearClockOverride();
    EXPECT_EQ(fixed, "05/03/2024 10:20:30");
    // With the override gone the year must no longer be the fixed one. This holds as long as the
    // machine's own clock is not in 2024.
    EXPECT_NE(RowsText(db_, "select to_char(sysdate, 'YYYY') from dual"), "2024");
}

TEST_F(PgDatabase, EmptyTextIsNullAndSequencesNumber) {
    Params p;
    // Oracle treats an empty text as Null. It is tried as a bound value and as a literal, since
    // the two reach the server by different ways, and both rows must count as Null.
    p.CreateParam("nome").SetAsString("");
    db_.ExecSQL("insert into velta.item (id, nome) values (1, :nome)", p);
    db_.ExecSQL("insert into velta.item (id, nome) values (2, '')");
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item where nome is null"), "2");
    db_.ExecSQL("create sequence velta.sq_item start with 100");
    EXPECT_EQ(RowsText(db_, "select velta.sq_item.nextval from dual"), "100");
    // The first query took 100, so this NEXTVAL gives 101, and CURRVAL in the same row gives the
    // number just taken.
    EXPECT_EQ(RowsText(db_, "select velta.sq_item.nextval, velta.sq_item.currval from dual"),
              "101|101");
}

TEST_F(PgDatabase, TheDictionaryAndUidReadAsOnAFile) {
    // Names are looked up in upper case, as Oracle's dictionary keeps them. Lengths are Oracle's
    // too: 22 for a NUMBER whatever its precision, 7 for a DATE. The primary key makes ID not
    // nullable without a NOT NULL of its own.
    EXPECT_EQ(RowsText(db_,
                       "select column_name, data_type, data_length, data_precision, data_scale, "
                       "nullable from all_tab_columns where owner = 'VELTA' and table_name = "
                       "'ITEM' order by column_id"),
              "ID|NUMBER|22|10|0|N;NOME|VARCHAR2|40|<null>|<null>|Y;VALOR|NUMBER|22|12|2|Y;"
              "DIA|DATE|7|<null>|<null>|Y;TEXTO|CLOB|4000|<null>|<null>|Y;"
              "FOTO|BLOB|4000|<null>|<null>|Y;COD|CHAR|3|<null>|<null>|N");
    EXPECT_EQ(RowsText(db_, "select nvl(uid, -1) from dual"), "-1");  // no accounts here
}

TEST_F(PgDatabase, ServerErrorsCarryOraclesCodes) {
    // Gives the first case a key to repeat, and the sub-query case its first row; the 9 from DUAL
    // is its second.
    db_.ExecSQL("insert into velta.item (id) values (1)");
    struct Case {
        const char* sql;
        const char* code;
    };
    // Each code is the start of the expected message. For the missing table it goes on to the
    // server's own words, with the name in upper case. RPAD makes 41 characters for a column of
    // 40. The sequence is tried both in a query and in a block, which must report it alike. The
    // WHILE would never end if it ran, so it has to be refused beforehand.
    const Case cases[] = {
        {"insert into velta.item (id) values (1)", "ORA-00001: unique constraint violated"},
        {"insert into velta.item (id, cod) values (2, null)", "ORA-01400: cannot insert NULL"},
        {"select * from velta.nada",
         "ORA-00942: table or view does not exist (relation \"VELTA.NADA\" does not exist)"},
        {"select velta.sq_nada.nextval from dual",
         "ORA-02289: sequence VELTA.SQ_NADA does not exist"},
        {"begin insert into velta.item (id) values (velta.sq_nada.nextval); end;",
         "ORA-02289: sequence VELTA.SQ_NADA does not exist"},
        {"select nada from velta.item", "ORA-00904: invalid identifier"},
        {"insert into velta.item (id, nome) values (3, rpad('x', 41, 'x'))",
         "ORA-12899: value too large for column"},
        {"select 1 / 0 from dual", "ORA-01476: divisor is equal to zero"},
        {"select id from velta.item where id = (select id from velta.item union all select 9 "
         "from dual)",
         "ORA-01427: single-row subquery returns more than one row"},
        // A block runs as on a file, and refuses what a file's block refuses.
        {"begin while 1 = 1 loop null; end loop; end;", "Unsupported PL/SQL construct: WHILE"},
    };
    // The text after << is built only when a check fails, so a failing case runs its statement a
    // second time to show the message.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(db_, c.sql).rfind(c.code, 0), 0u) << c.sql << ": " << ErrorOf(db_, c.sql);
}

TEST_F(PgDatabase, AFailedStatementUndoesOnlyItselfInATransaction) {
    db_.StartTransaction();
    db_.ExecSQL("insert into velta.item (id) values (1)");
    // PostgreSQL by itself refuses every further statement of a transaction after an error, until
    // a rollback. The insert of 2 that follows works only if the failed statement was undone
    // alone.
    EXPECT_NE(ErrorOf(db_, "insert into velta.item (id) values (1)"), "no error");
    db_.ExecSQL("insert into velta.item (id) values (2)");
    {
        // A Savepoint undoes its work when it goes out of scope, unless Keep was called: row 3 is
        // lost here and row 4 below is kept.
        Database::Savepoint unit(db_);
        db_.ExecSQL("insert into velta.item (id) values (3)");
    }  // not kept: undone alone
    {
        Database::Savepoint unit(db_);
        db_.ExecSQL("insert into velta.item (id) values (4)");
        unit.Keep();
    }
    // Ending a savepoint, kept or not, must not end the transaction around it.
    EXPECT_TRUE(db_.InTransaction());
    db_.Commit();
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(RowsText(db_, "select id from velta.item order by id"), "1;2;4");
    // The rollback of a whole transaction brings back the three committed rows.
    db_.StartTransaction();
    db_.ExecSQL("delete from velta.item");
    db_.Rollback();
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item"), "3");
}

// Texts with their values written in, met once (run unnamed) and again
// (prepared), inside a transaction begun lazily: one the server refuses
// undoes itself only.
TEST_F(PgDatabase, TextsMetOnceOrAgainRunAlikeInsideATransaction) {
    db_.StartTransaction();
    db_.Commit();  // nothing sent: nothing to commit
    db_.StartTransaction();
    // This text comes back unchanged two statements later, where it fails on the key it inserted
    // here. The refused one between them names a column that does not exist.
    db_.ExecSQL("insert into velta.item (id, nome) values (1, 'a')");
    EXPECT_EQ(
        ErrorOf(db_, "insert into velta.item (id, nada) values (2, 'b')").rfind("ORA-00904", 0),
        0u);
    EXPECT_EQ(
        ErrorOf(db_, "insert into velta.item (id, nome) values (1, 'a')").rfind("ORA-00001", 0),
        0u);
    // Works only if both refused texts were undone alone: rows 1 and 3 make the count of 2.
    db_.ExecSQL("insert into velta.item (id, nome) values (3, 'c')");
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item"), "2");
    // The same query again, now a text met before: the answer must not depend on which way it is
    // run.
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item"), "2");
    db_.Commit();
    // Again a transaction with nothing in it. Its rollback must not touch the rows committed just
    // before.
    db_.StartTransaction();
    db_.Rollback();
    EXPECT_EQ(RowsText(db_, "select id || nome from velta.item order by id"), "1a;3c");
}

// The clock reaches the server as a session setting; one sent inside a
// transaction or a savepoint that rolls back is undone there with it, and
// sent again.
TEST_F(PgDatabase, SysdateFollowsTheConnectionsClockAcrossRollbacks) {
    rtl::TDateTime now = rtl::EncodeDateTime(2024, 3, 5, 10, 0, 0, 0);
    // The clock reads the local variable by reference, so assigning to now moves the time without
    // setting the clock again.
    db_.SetServerClock([&now] { return now; });
    const std::string sql = "select to_char(sysdate, 'HH24:MI') from dual";
    EXPECT_EQ(RowsText(db_, sql), "10:00");
    db_.StartTransaction();
    now = rtl::EncodeDateTime(2024, 3, 5, 11, 0, 0, 0);
    EXPECT_EQ(RowsText(db_, sql), "11:00");
    db_.Rollback();
    // The program's clock still says 11:00, but the rollback put the server's setting back to the
    // 10:00 sent earlier. Comparing with the last time sent is not enough: the setting has to be
    // sent again.
    EXPECT_EQ(RowsText(db_, sql), "11:00");
    db_.StartTransaction();
    {
        Database::Savepoint unit(db_);
        now = rtl::EncodeDateTime(2024, 3, 5, 12, 0, 0, 0);
        EXPECT_EQ(RowsText(db_, sql), "12:00");
    }  // not kept
    // The same with a savepoint: undoing it takes the server back to the time before, while the
    // transaction goes on.
    EXPECT_EQ(RowsText(db_, sql), "12:00");
    db_.Commit();
    EXPECT_EQ(RowsText(db_, sql), "12:00");
    // The connection belongs to the fixture and outlives now, so the clock that refers to it is
    // taken off before the test returns.
    db_.SetServerClock(nullptr);
}

TEST_F(PgDatabase, ReturningIntoAndAutonomousWritesThatSurviveARollback) {
    db_.ExecSQL("create table velta.log_item (texto varchar2(100))");
    Params p;
    p.CreateParam("id").SetAsInteger(7);
    db_.StartTransaction();
    // novo was never created by the caller: the statement adds it to p with the value returned.
    db_.ExecSQL("insert into velta.item (id, nome) values (:id, 'x') returning id into :novo", p);
    EXPECT_EQ(p.ParamByName("novo").AsInteger(), 7);
    // Autonomous work comes in two forms, a function that is given a Database to write on and,
    // further down, a single text with its parameters. Both write while the caller's transaction
    // is open, and both rows must outlive its rollback although the item does not.
    db_.RunAutonomous(
        [](Database& log) { log.ExecSQL("insert into velta.log_item (texto) values ('work')"); });
    Params text;
    text.CreateParam("t").SetAsString("statement");
    db_.RunAutonomous("insert into velta.log_item (texto) values (:t)", text);
    db_.Rollback();
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item"), "0");
    EXPECT_EQ(RowsText(db_, "select texto from velta.log_item order by texto"), "statement;work");
}

TEST_F(PgDatabase, TheDatabasesAccountsAreCheckedAndServeTheAutonomousConnection) {
    // The server is opened without a name in SetUp, before this table exists. Once it holds an
    // account, Open checks the name and password given against it.
    db_.ExecSQL(
        "create table velta.usuario_banco (id_usuario number(10), username varchar2(30), "
        "senha_hash varchar2(64), senha_salt varchar2(32), iteracoes number(10), bloqueado "
        "number(1) default 0)");
    db_.ExecSQL("create table velta.log_conta (texto varchar2(10))");
    const std::string salt = NewSalt();
    Params account;
    // The hash depends on the salt and on the 1000 iterations, so the row must store those same
    // two values: with others, the right password would be refused.
    account.CreateParam("hash").SetAsString(HashPassword("segredo-7", salt, 1000));
    account.CreateParam("salt").SetAsString(salt);
    db_.ExecSQL("insert into velta.usuario_banco values (1, 'MARIA', :hash, :salt, 1000, 0)",
                account);
    Database wrong;
    const std::string refused = testing::ErrorOf([&] {
        // The account is stored in upper case and given in lower case, here and in the login that
        // succeeds, so the refusal comes from the password.
        server_->Open(wrong, {{"USER NAME", "maria"}, {"PASSWORD", "errada"}});
    });
    EXPECT_EQ(refused, "ORA-01017: invalid username/password; logon denied");
    Database maria;
    server_->Open(maria, {{"USER NAME", "maria"}, {"PASSWORD", "segredo-7"}});
    EXPECT_EQ(RowsText(maria, "select user from dual"), "MARIA");
    maria.StartTransaction();
    // The function's Database must be logged on as the same user as the connection that asked for
    // it, so that what it writes carries the right name.
    maria.RunAutonomous([](Database& log) {
        EXPECT_EQ(RowsText(log, "select user from dual"), "MARIA");
        log.ExecSQL("insert into velta.log_conta values ('ok')");
    });
    maria.Rollback();
    // Read through another connection, so the row is seen only because the autonomous write was
    // committed.
    EXPECT_EQ(RowsText(db_, "select texto from velta.log_conta"), "ok");
}

TEST_F(PgDatabase, AddressesAndNewDatabasesFailClearly) {
    Database other;
    other.Params().SetValue("SERVER NAME", server_->Uri() + "x");  // port 5499x: no such port
    EXPECT_EQ(testing::ErrorOf([&] { other.Open(); }).rfind("ORA-12154: cannot", 0), 0u);
    // A server's address can be opened, but a database cannot be created through it, nor copied to
    // a file with SaveCopy. Both are refused with the same code and not ignored.
    Database again;
    again.Params().SetValue("SERVER NAME", server_->Uri());
    EXPECT_EQ(testing::ErrorOf([&] { again.Create(); }).rfind("ORA-01501: cannot create", 0), 0u);
    EXPECT_EQ(testing::ErrorOf([&] { db_.SaveCopy("/tmp/nada.db"); }).rfind("ORA-01501", 0), 0u);
}

}  // namespace
}  // namespace velta::db

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

// Two connections on one database, both opened before a test creates anything. What first_ makes
// must therefore be found by a connection that was already there, and a test that needs a later
// one opens its own.
class PgSchemaObjects : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        server_ = std::make_unique<ServerDatabase>();
        server_->Open(first_);
        server_->Open(second_);
    }
    std::unique_ptr<ServerDatabase> server_;
    Database first_;
    Database second_;
};

TEST_F(PgSchemaObjects, GlobalTemporaryTablesKeepEachConnectionsRows) {
    first_.ExecSQL(
        "create global temporary table velta.chave (chave number(10), numero number) on commit "
        "preserve rows");
    first_.ExecSQL(
        "create global temporary table velta.linha (texto varchar2(10)) on commit delete rows");
    // The same key 1 is written by two connections with different numbers, 10 here and 30 by the
    // third. As chave is not unique, shared rows would show up as both numbers in each answer.
    first_.ExecSQL("insert into velta.chave (chave, numero) values (1, 10)");
    Database third;  // opened after: finds the tables and makes its copies
    server_->Open(third);
    third.ExecSQL("insert into velta.chave (chave, numero) values (1, 30)");
    EXPECT_EQ(RowsText(first_, "select numero from velta.chave where chave = 1"), "10");
    EXPECT_EQ(RowsText(third, "select numero from velta.chave where chave = 1"), "30");
    third.StartTransaction();
    third.ExecSQL("insert into velta.linha (texto) values ('x')");
    EXPECT_EQ(RowsText(third, "select count(*) from velta.linha"), "1");
    third.Commit();
    EXPECT_EQ(RowsText(third, "select count(*) from velta.linha"), "0");  // ON COMMIT DELETE ROWS
    // The definition holds no rows of anyone.
    EXPECT_EQ(RowsText(second_, "select count(*) from velta.chave"), "0");
}

// A statement run again is planned once, without its values, however many
// times it runs.
TEST_F(PgSchemaObjects, AStatementRunAgainIsPlannedOnceForEveryRun) {
    first_.ExecSQL("create table velta.plano (id number(10) primary key, texto varchar2(10))");
    // PostgreSQL by default plans the first five runs of a prepared statement anew, with their
    // values. Eight runs go past that point, so the plan counts below tell the two ways apart.
    for (int id = 1; id <= 8; ++id) {
        Params p;
        p.CreateParam("ID").SetAsFloat(id);
        first_.ExecSQL("insert into velta.plano (id, texto) values (:ID, 'x')", p);
        EXPECT_EQ(RowsText(first_, "select count(*) from velta.plano where id <= :ID", p),
                  std::to_string(id));
    }
    // The view lists only the prepared statements of the connection that asks, so it is read on
    // first_. All eight runs must be generic, with no custom plan; this query starts with another
    // column and does not count itself.
    EXPECT_EQ(RowsText(first_,
                       "select sum(custom_plans), sum(generic_plans) from "
                       "pg_catalog.pg_prepared_statements where upper(statement) like "
                       "'SELECT COUNT(*)% FROM VELTA.PLANO WHERE%'"),
              "0|8");
}

// A table emptied at each commit is copied for a connection when it first
// names it; a rollback that undoes the copy leaves the table usable.
TEST_F(PgSchemaObjects, ATableEmptiedAtCommitIsCopiedWhenNamedAndSurvivesRollbacks) {
    first_.ExecSQL(
        "create global temporary table velta.linha (texto varchar2(10)) on commit delete rows");
    first_.ExecSQL("create table velta.chave_lista (chave number(10))");
    // Counts this connection's own copy of the table, looked for in its temporary schema: 0 before
    // the copy is made, 1 after.
    const std::string copies =
        "select count(*) from pg_catalog.pg_class c where c.relname = 'velta__linha' and "
        "c.relnamespace = pg_catalog.pg_my_temp_schema()";
    struct Case {
        const char* name;
        // Inside a transaction: names the table first, then undoes that.
        std::function<void(Database&)> makeAndUndo;
    };
    // Every case is entered with a transaction open and must leave one open, because the loop goes
    // on to insert and commit in it.
    const Case cases[] = {
        {"the transaction rolled back",
         [](Database& db) {
             db.ExecSQL("insert into velta.linha (texto) values ('a')");
             // This undoes the copy along with the row. A new transaction is begun at once for the
             // rest of the loop.
             db.Rollback();
             db.StartTransaction();
         }},
        {"a savepoint around it rolled back",
         [](Database& db) {
             // Never kept, so it is undone when the function returns, while the transaction around
             // it stays open.
             Database::Savepoint undone(db);
             db.ExecSQL("insert into velta.linha (texto) values ('a')");
         }},
        {"a read naming it failed",
         [](Database& db) {
             // A read of another table comes first, so the transaction is already under way when
             // linha is named.
             RowsText(db, "select count(*) from velta.chave_lista");
             // The table is empty, so its count is 0 and the division fails after the table was
             // named.
             EXPECT_NE(ErrorOf([&] { RowsText(db, "select 1 / count(*) from velta.linha"); }), "");
         }},
        {"a block naming it failed",
         [](Database& db) {
             // The block fails after its insert, and everything it did is undone with it, the
             // first use of the table included.
             EXPECT_NE(ErrorOf([&] {
                           db.ExecSQL(
                               "begin insert into velta.linha (texto) values ('a'); "
                               "raise_application_error(-20001, 'falhou'); end;");
                       }),
                       "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new connection for each case, since a copy made in an earlier one would hide whether
        // this case makes its own.
        Database db;
        server_->Open(db);
        EXPECT_EQ(RowsText(db, copies), "0");  // not named yet
        db.StartTransaction();
        c.makeAndUndo(db);
        // The table was named before and that was undone, so the connection must notice that its
        // copy is gone and make it again.
        db.ExecSQL("insert into velta.linha (texto) values ('b')");
        EXPECT_EQ(RowsText(db, "select texto from velta.linha"), "b");
        db.Commit();
        EXPECT_EQ(RowsText(db, "select count(*) from velta.linha"), "0");
        // The commit empties the copy but does not remove it: the rows are gone and the table
        // stays for the next transaction.
        EXPECT_EQ(RowsText(db, copies), "1");
    }
}

TEST_F(PgSchemaObjects, AListOfKeysInATemporaryTablePicksTheRowsOfInAndNotIn) {
    first_.ExecSQL(
        "create global temporary table velta.lista (chave number(10), numero number) on commit "
        "preserve rows");
    first_.ExecSQL("create table velta.nota (id number(10) primary key, valor number)");
    first_.ExecSQL("create table velta.devolucao (id number(10) primary key, valor number)");
    // Rows 1 to 4 come from nota with positive values and 5 and 6 from devolucao with the sign
    // turned, so the results show which side of the view each row came from.
    first_.ExecSQL(
        "create view velta.vw_documento as select id, valor from velta.nota union all select "
        "id, -valor from velta.devolucao");
    for (int id = 1; id <= 6; ++id)
        first_.ExecSQL("insert into velta." + std::string(id <= 4 ? "nota" : "devolucao") +
                       " (id, valor) values (" + std::to_string(id) + ", " +
                       std::to_string(id * 10) + ")");
    // Key 1 lists 2 and 5, the 5 twice; key 2 lists 3 and a Null; key 3 is never written and
    // stands for an empty list.
    first_.ExecSQL("insert into velta.lista (chave, numero) values (1, 2)");
    first_.ExecSQL("insert into velta.lista (chave, numero) values (1, 5)");
    first_.ExecSQL("insert into velta.lista (chave, numero) values (1, 5)");
    first_.ExecSQL("insert into velta.lista (chave, numero) values (2, 3)");
    first_.ExecSQL("insert into velta.lista (chave, numero) values (2, null)");
    struct Caso {
        int chave;
        const char* where;
        const char* rows;
    };
    // NOT IN with a Null in the list is never true, since no id can be told to differ from Null.
    // In the last case row 5 is in the list but is negative and not in nota, which leaves row 2
    // alone.
    const Caso casos[] = {
        // a duplicate key picks its row once
        {1, "id in (select l.numero from velta.lista l where l.chave = :c)", "2|20;5|-50"},
        {1, "id not in (select l.numero from velta.lista l where l.chave = :c)",
         "1|10;3|30;4|40;6|-60"},
        // a Null in the list: NOT IN matches nothing, IN still its keys
        {2, "id in (select numero from velta.lista where chave = :c)", "3|30"},
        {2, "id not in (select numero from velta.lista where chave = :c)", ""},
        // an empty list
        {3, "id in (select numero from velta.lista where chave = :c)", ""},
        {3, "id not in (select numero from velta.lista where chave = :c)",
         "1|10;2|20;3|30;4|40;5|-50;6|-60"},
        // inside a sub-query and beside other conditions
        {1,
         "valor > 0 and exists (select 1 from velta.nota n where n.id = d.id and n.id in "
         "(select numero from velta.lista where chave = :c))",
         "2|20"},
    };
    for (const Caso& c : casos) {
        Params p;
        // Created as C and written as :c in the texts: parameter names match whatever their case.
        p.CreateParam("C").SetAsInteger(c.chave);
        EXPECT_EQ(RowsText(first_,
                           std::string("select id, valor from velta.vw_documento d where ") +
                               c.where + " order by id",
                           p),
                  c.rows)
            << c.where;
    }
}

TEST_F(PgSchemaObjects, SchemasAndViewsAreMadeAsTheTextsNameThem) {
    // No statement creates the schema velta_novo first: naming it in CREATE TABLE has to be
    // enough.
    first_.ExecSQL("create table velta_novo.tipo (codigo number(2), descricao varchar2(20))");
    first_.ExecSQL("insert into velta_novo.tipo values (1, 'Um')");
    const char* view =
        "create view if not exists velta_novo.v_tipo as select codigo, lpad(codigo, 2, '0') || "
        "' - ' || descricao descricao from velta_novo.tipo";
    first_.ExecSQL(view);
    first_.ExecSQL(view);  // there already: left as it is
    // LPAD is given a number and must treat it as text, which turns 1 into 01. The view made by
    // first_ is read through the other connection.
    EXPECT_EQ(RowsText(second_, "select descricao from velta_novo.v_tipo"), "01 - Um");
    // A DECODE without a match or a default gives Null: codigo is 1, so the second one, which
    // knows only 2, has nothing to return.
    EXPECT_EQ(RowsText(second_,
                       "select decode(codigo, 1, 'um', 2, 'dois') d, decode(codigo, 2, 'x') e "
                       "from velta_novo.tipo"),
              "um|<null>");
    // A text the server cannot take fails when prepared, not later.
    first_.StartTransaction();
    EXPECT_EQ(testing::ErrorOf([&] {
                  first_.Prepare("select nada from velta_novo.tipo");
              }).rfind("ORA-00904", 0),
              0u);
    first_.ExecSQL("insert into velta_novo.tipo values (2, 'Dois')");  // the transaction goes on
    first_.Commit();
    // The row from before and the one inserted after the failed Prepare, both committed and so
    // seen by the other connection.
    EXPECT_EQ(RowsText(second_, "select count(*) from velta_novo.tipo"), "2");
}

}  // namespace
}  // namespace velta::db
