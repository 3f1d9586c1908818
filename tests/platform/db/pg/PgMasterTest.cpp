// @MASTER on a server: the master database is another database of a
// server, reached through postgres_fdw; its tables are read and written
// inside the local transaction, its sequences drawn through the same link.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;
using testing::ServerDatabase;

TEST(PgMaster, TheMasterLinkReachesTheOtherDatabase) {
    VELTA_NEED_SERVER();
    ServerDatabase masterBase;
    {
        Database master;
        masterBase.Open(master);
        master.ExecSQL("create table velta_ven.pedido (id number, cliente varchar2(20))");
        master.ExecSQL("insert into velta_ven.pedido values (7, 'remoto')");
        master.ExecSQL("create sequence velta_ven.sq_item_pedido_lote start with 500");
    }
    ServerDatabase localBase;
    Database local;
    localBase.Open(local);
    local.ExecSQL("create table velta_ven.pedido (id number, cliente varchar2(20))");
    EXPECT_NE(ErrorOf([&] {
                  RowsText(local, "select id from velta_ven.pedido@master");
              }).find("ORA-02019"),
              std::string::npos);
    local.Params().SetValue("MASTER DATABASE", masterBase.Uri());
    EXPECT_EQ(RowsText(local, "select p.id, cliente from velta_ven.pedido@master p"), "7|remoto");
    EXPECT_EQ(RowsText(local, "select count(*) from velta_ven.pedido"), "0");
    EXPECT_EQ(RowsText(local, "select velta_ven.sq_item_pedido_lote.nextval@master from dual"),
              "500");
    EXPECT_EQ(RowsText(local, "select velta_ven.sq_item_pedido_lote.currval@master from dual"),
              "500");
    // A move between the two databases in one transaction: undone at both
    // by the rollback, kept at both by the commit.
    for (const bool keep : {false, true}) {
        local.StartTransaction();
        local.ExecSQL(
            "insert into velta_ven.pedido@master (id, cliente) select "
            "velta_ven.sq_item_pedido_lote.nextval@master, 'movido' from dual");
        local.ExecSQL("update velta_ven.pedido@master set cliente = 'novo' where id = 7");
        local.ExecSQL("insert into velta_ven.pedido values (1, 'local')");
        keep ? local.Commit() : local.Rollback();
    }
    EXPECT_EQ(RowsText(local, "select id, cliente from velta_ven.pedido@master order by id"),
              "7|novo;502|movido");
    EXPECT_EQ(RowsText(local, "select id, cliente from velta_ven.pedido"), "1|local");
    // Its tables' columns and lengths are known as the local ones are, from
    // the first text that reaches it, on any connection of the database.
    Database first;
    localBase.Open(first, {{"MASTER DATABASE", masterBase.Uri()}});
    for (Database* d : {&local, &first}) {
        EXPECT_NE(ErrorOf(*d,
                          "insert into velta_ven.pedido@master values (8, "
                          "'um nome longo demais para vinte')")
                      .find("ORA-12899"),
                  std::string::npos);
    }
    Statement st = first.Prepare(
        "select x.*, nvl(x.cliente, '-') c from (select p.* from velta_ven.pedido@master p) x");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    ASSERT_EQ(st.ColumnCount(), 3);
    EXPECT_EQ(st.ColumnType(2), FieldType::String);
    // A block's statements reach it too.
    local.ExecSQL(
        "begin update velta_ven.pedido@master set cliente = 'do bloco' where id = 7; end;");
    EXPECT_EQ(RowsText(first, "select cliente from velta_ven.pedido@master where id = 7"),
              "do bloco");
}

}  // namespace
}  // namespace velta::db
