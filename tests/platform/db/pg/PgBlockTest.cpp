// Anonymous blocks on a PostgreSQL server: the same block runner as on a
// file, its statements run on the server, its routines in the client.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

// Sends whole anonymous blocks through ExecSQL and checks what they leave in tables, bound
// parameters and the caller's transaction. SetUp registers a C++ routine, opens the server
// database and creates the two tables that both tests use. The routine reads and writes through
// the connection that runs the block, so it sees the block's uncommitted updates, and its own
// insert lands in the same log table that the tests read.
class PgBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        VELTA_NEED_SERVER();
        // Reads and writes on the calling connection, as the packages do.
        RoutineRegistry::Instance().Register(
            {"VELTA.PKG_PG_BLOCO.SOMA_ITENS",
             {{"P_PEDIDO", ParamDirection::Input, std::nullopt},
              {"P_TOTAL", ParamDirection::Output, std::nullopt}},
             false,
             [](RoutineCall& c) {
                 Params p;
                 p.CreateParam("P").SetValue(c.Arg("P_PEDIDO"));
                 Statement st =
                     c.Db().Prepare("select sum(valor) from velta.pg_item where pedido = :P");
                 st.Bind(p);
                 // An aggregate without GROUP BY gives one row even when no item matches, with a
                 // Null sum, so P_TOTAL is then Null and not 0.
                 c.SetOut("P_TOTAL", st.Step() ? st.Value(0) : rtl::Variant::Null());
                 c.Db().ExecSQL("insert into velta.pg_log (texto) values ('somado')");
                 return rtl::Variant();
             }});
        server_ = std::make_unique<ServerDatabase>();
        server_->Open(db_);
        for (const char* sql :
             {"create table velta.pg_item (id number primary key, pedido number, valor number)",
              "create table velta.pg_log (texto varchar2(40))",
              "insert into velta.pg_item values (1, 7, 2.5)",
              "insert into velta.pg_item values (2, 7, 4)"})
            db_.ExecSQL(sql);
    }
    // Declared before db_, so it is destroyed after it: the connection goes first, then what it is
    // connected to.
    std::unique_ptr<ServerDatabase> server_;
    Database db_;
};

TEST_F(PgBlocks, LoopsSelectIntoAndRoutinesRunAsOnAFile) {
    Params p;
    for (const char* n : {"dobro", "total", "linhas", "nome"})
        p.CreateParam(n);
    p.CreateParam("pedido").SetAsInteger(7);
    // Items 2.5 and 4 make v_soma 6.5, so dobro is 13. The updates turn them into 5 and 8, so the
    // routine's sum is 13 as well; had it not seen the updates it would give 6.5.
    db_.ExecSQL(R"(declare
  v_soma number := 0;
begin
  for rec in (select id, valor from velta.pg_item where pedido = :pedido order by id) loop
    v_soma := v_soma + rec.valor;
    update velta.pg_item set valor = rec.valor * 2 where id = rec.id;
  end loop;
  :linhas := sql%rowcount;
  :dobro := v_soma * 2;
  velta.pkg_pg_bloco.soma_itens(:pedido, :total);
  select 'pedido ' || :pedido into :nome from dual;
end;)",
                p);
    EXPECT_EQ(p.ParamByName("dobro").AsFloat(), 13);
    EXPECT_EQ(p.ParamByName("total").AsFloat(), 13);  // the loop's updates, read by the routine
    // The count of the last UPDATE, which hits one row by its key, not of the loop's two passes.
    EXPECT_EQ(p.ParamByName("linhas").AsFloat(), 1);
    EXPECT_EQ(p.ParamByName("nome").AsString(), "pedido 7");
    EXPECT_EQ(RowsText(db_, "select texto from velta.pg_log"), "somado");
}

TEST_F(PgBlocks, AnErrorUndoesTheBlockOnlyAndACommitInsideHolds) {
    db_.StartTransaction();
    db_.ExecSQL("insert into velta.pg_log (texto) values ('antes')");
    EXPECT_EQ(ErrorOf([&] {
                  db_.ExecSQL(
                      "begin insert into velta.pg_log (texto) values ('metade'); "
                      "raise_application_error(-20001, 'Pedido sem itens'); end;");
              }),
              "ORA-20001: Pedido sem itens");
    // Handled inside, the block goes on; its COMMIT commits the caller's work too.
    db_.ExecSQL(
        "begin insert into velta.pg_item values (1, 8, 1); exception when dup_val_on_index then "
        "insert into velta.pg_log (texto) values ('repetido'); commit; end;");
    // The block's COMMIT leaves the caller in a transaction: this insert belongs to it, and the
    // Rollback below can still take it away.
    db_.ExecSQL("insert into velta.pg_log (texto) values ('depois')");
    db_.Rollback();
    // 'metade' went with the failed block and 'depois' with the Rollback. 'antes' stayed because
    // the second block's COMMIT covered it.
    EXPECT_EQ(RowsText(db_, "select texto from velta.pg_log order by texto"), "antes;repetido");
    EXPECT_FALSE(db_.InTransaction());
}

}  // namespace
}  // namespace velta::db
