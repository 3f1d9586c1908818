// A Database on a PostgreSQL server, chosen by its address: the same Oracle
// texts, kinds, errors, transactions and autonomous writes as on a file.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

class PgDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        server_ = std::make_unique<ServerDatabase>();
        server_->Open(db_);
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
    p.CreateParam("foto").SetAsBlob(std::string("\x00\x01\xff", 3));
    EXPECT_EQ(db_.ExecSQL("insert into velta.item (id, nome, valor, dia, texto, foto) values "
                          "(:id, :nome, :valor, :dia, :texto, :foto)",
                          p),
              1);
    Statement st = db_.Prepare("select id, nome, valor, dia, texto, foto, cod from velta.item");
    ASSERT_EQ(st.ColumnCount(), 7);
    EXPECT_EQ(st.ColumnName(1), "NOME");
    EXPECT_EQ(st.ColumnSize(1), 40);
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

TEST_F(PgDatabase, EmptyTextIsNullAndSequencesNumber) {
    Params p;
    p.CreateParam("nome").SetAsString("");
    db_.ExecSQL("insert into velta.item (id, nome) values (1, :nome)", p);
    db_.ExecSQL("insert into velta.item (id, nome) values (2, '')");
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item where nome is null"), "2");
    db_.ExecSQL("create sequence velta.sq_item start with 100");
    EXPECT_EQ(RowsText(db_, "select velta.sq_item.nextval from dual"), "100");
    EXPECT_EQ(RowsText(db_, "select velta.sq_item.nextval, velta.sq_item.currval from dual"),
              "101|101");
}

TEST_F(PgDatabase, ServerErrorsCarryOraclesCodes) {
    db_.ExecSQL("insert into velta.item (id) values (1)");
    struct Case {
        const char* sql;
        const char* code;
    };
    const Case cases[] = {
        {"insert into velta.item (id) values (1)", "ORA-00001: unique constraint violated"},
        {"insert into velta.item (id, cod) values (2, null)", "ORA-01400: cannot insert NULL"},
        {"select * from velta.nada", "ORA-00942: table or view does not exist"},
        {"select nada from velta.item", "ORA-00904: invalid identifier"},
        {"insert into velta.item (id, nome) values (3, rpad('x', 41, 'x'))",
         "ORA-12899: value too large for column"},
        {"select 1 / 0 from dual", "ORA-01476: divisor is equal to zero"},
        {"select id from velta.item where id = (select id from velta.item union all select 9 "
         "from dual)",
         "ORA-01427: single-row subquery returns more than one row"},
        {"begin null; end;",
         "Unsupported Oracle construct: an anonymous block (BEGIN ... END;) on a PostgreSQL "
         "server"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(db_, c.sql).rfind(c.code, 0), 0u) << c.sql << ": " << ErrorOf(db_, c.sql);
}

TEST_F(PgDatabase, AFailedStatementUndoesOnlyItselfInATransaction) {
    db_.StartTransaction();
    db_.ExecSQL("insert into velta.item (id) values (1)");
    EXPECT_NE(ErrorOf(db_, "insert into velta.item (id) values (1)"), "no error");
    db_.ExecSQL("insert into velta.item (id) values (2)");
    {
        Database::Savepoint unit(db_);
        db_.ExecSQL("insert into velta.item (id) values (3)");
    }  // not kept: undone alone
    {
        Database::Savepoint unit(db_);
        db_.ExecSQL("insert into velta.item (id) values (4)");
        unit.Keep();
    }
    EXPECT_TRUE(db_.InTransaction());
    db_.Commit();
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(RowsText(db_, "select id from velta.item order by id"), "1;2;4");
    db_.StartTransaction();
    db_.ExecSQL("delete from velta.item");
    db_.Rollback();
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item"), "3");
}

TEST_F(PgDatabase, ReturningIntoAndAutonomousWritesThatSurviveARollback) {
    db_.ExecSQL("create table velta.log_item (texto varchar2(100))");
    Params p;
    p.CreateParam("id").SetAsInteger(7);
    db_.StartTransaction();
    db_.ExecSQL("insert into velta.item (id, nome) values (:id, 'x') returning id into :novo", p);
    EXPECT_EQ(p.ParamByName("novo").AsInteger(), 7);
    db_.RunAutonomous(
        [](Database& log) { log.ExecSQL("insert into velta.log_item (texto) values ('work')"); });
    Params text;
    text.CreateParam("t").SetAsString("statement");
    db_.RunAutonomous("insert into velta.log_item (texto) values (:t)", text);
    db_.Rollback();
    EXPECT_EQ(RowsText(db_, "select count(*) from velta.item"), "0");
    EXPECT_EQ(RowsText(db_, "select texto from velta.log_item order by texto"), "statement;work");
}

TEST_F(PgDatabase, AddressesAndNewDatabasesFailClearly) {
    Database other;
    other.Params().SetValue("SERVER NAME", server_->Uri() + "x");  // port 5499x: no such port
    EXPECT_EQ(testing::ErrorOf([&] { other.Open(); }).rfind("ORA-12154: cannot", 0), 0u);
    Database again;
    again.Params().SetValue("SERVER NAME", server_->Uri());
    EXPECT_EQ(testing::ErrorOf([&] { again.Create(); }).rfind("ORA-01501: cannot create", 0), 0u);
    EXPECT_EQ(testing::ErrorOf([&] { db_.SaveCopy("/tmp/nada.db"); }).rfind("ORA-01501", 0), 0u);
}

}  // namespace
}  // namespace velta::db
