// A table's INTEGER PRIMARY KEY on both engines: a row written without its key
// takes the greatest key so far plus one, on the file as on the server.
#include <gtest/gtest.h>

#include "../DbTestSupport.h"
#include "PgTestServer.h"

namespace velta::db {
namespace {

using testing::RowsText;

std::string keysWritten(Database& db) {
    for (const char* sql : {
             "CREATE TABLE VELTA_TST.PG_CHAVE (ID INTEGER PRIMARY KEY, NOME VARCHAR2(10))",
             "INSERT INTO VELTA_TST.PG_CHAVE (NOME) VALUES ('a')",
             "INSERT INTO VELTA_TST.PG_CHAVE (ID, NOME) VALUES (5, 'b')",
             "INSERT INTO VELTA_TST.PG_CHAVE (NOME) VALUES ('c')",
             "INSERT INTO VELTA_TST.PG_CHAVE (NOME) SELECT 'd' FROM DUAL UNION ALL SELECT 'e' "
             "FROM DUAL",
         })
        db.ExecSQL(sql);
    return RowsText(db, "SELECT ID || ':' || NOME FROM VELTA_TST.PG_CHAVE ORDER BY ID");
}

TEST(PgRowidKeys, ARowWithoutItsKeyTakesTheGreatestPlusOneOnTheFile) {
    Database db;
    testing::OpenDatabase(db);
    EXPECT_EQ(keysWritten(db), "1:a;5:b;6:c;7:d;8:e");
}

TEST(PgRowidKeys, ARowWithoutItsKeyTakesTheGreatestPlusOneOnTheServer) {
    VELTA_NEED_SERVER();
    testing::ServerDatabase server;
    Database db;
    server.Open(db);
    EXPECT_EQ(keysWritten(db), "1:a;5:b;6:c;7:d;8:e");
}

}  // namespace
}  // namespace velta::db
