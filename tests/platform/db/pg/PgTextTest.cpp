// Texts on a PostgreSQL server: a text that is not UTF-8 (a name kept in
// the plant's old Windows-1252) is taken as Windows-1252, as Oracle's client
// converts its character set, instead of being refused by the server.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"
#include "platform/db/Params.h"

namespace velta::db {
namespace {

TEST(PgText, ATextThatIsNotUtf8IsTakenAsWindows1252) {
    VELTA_NEED_SERVER();
    testing::ServerDatabase server;
    Database db;
    server.Open(db);
    db.ExecSQL("create table velta_tst.pg_nome (n number, nome varchar2(20))");
    Params p;
    p.CreateParam("NOME").SetAsString("CAF\xC9 \x80 alfa");
    db.ExecSQL("insert into velta_tst.pg_nome values (1, :NOME)", p);
    p.ParamByName("NOME").SetAsString("%caf\xC9%");
    EXPECT_EQ(testing::RowsText(db,
                                "select n, nome from velta_tst.pg_nome where upper(nome) like "
                                "upper(:NOME)",
                                p),
              "1|CAFÉ € alfa");
}

}  // namespace
}  // namespace velta::db
