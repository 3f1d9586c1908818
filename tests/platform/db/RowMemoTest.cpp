// A routine called several times per row of a query reads once per row, and
// never serves what it read to a later statement.
#include <gtest/gtest.h>

#include <memory>

#include "DbTestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/RowMemo.h"
#include "platform/db/Statement.h"

namespace velta::db {
namespace {

// How many times VELTA_TST.PKG_MEMO.VALOR read its table.
int& LeiturasMemo() {
    static int leituras = 0;
    return leituras;
}

void RegistraValorMemo() {
    RoutineRegistry::Instance().Register(
        {"VELTA_TST.PKG_MEMO.VALOR",
         {{"K", ParamDirection::Input, std::nullopt}},
         true,
         [](RoutineCall& c) {
             const double k = c.Arg("K").AsFloat();
             return ReadForRow<rtl::Variant>(c.Db(), "VELTA_TST.PKG_MEMO", k, [&] {
                 ++LeiturasMemo();
                 Params p;
                 p.CreateParam("K").SetValue(rtl::Variant(k));
                 p.ParamByName("K").bound = true;
                 Statement s = c.Db().Prepare("SELECT V FROM VELTA_TST.ITEM WHERE K = :K");
                 s.Bind(p);
                 const rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
                 s.Reset();
                 return v;
             });
         }});
}

class RowMemo : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraValorMemo();
        testing::OpenDatabase(db, folder.File("memo.db"));
        db.ExecSQL("CREATE TABLE VELTA_TST.ITEM (K NUMBER, V NUMBER)");
        db.ExecSQL("CREATE TABLE VELTA_TST.LINHA (K NUMBER, W NUMBER)");
        for (int k = 1; k <= 3; ++k) {
            db.ExecSQL("INSERT INTO VELTA_TST.ITEM VALUES (" + std::to_string(k) + ", " +
                       std::to_string(k * 10) + ")");
            db.ExecSQL("INSERT INTO VELTA_TST.LINHA VALUES (1, 0)");
        }
        LeiturasMemo() = 0;
    }
    testing::TempFolder folder;
    Database db;
};

TEST_F(RowMemo, AQueryReadsEachRowsKeyOnce) {
    EXPECT_EQ(
        testing::RowsText(db,
                          "SELECT K, VELTA_TST.PKG_MEMO.VALOR(K), VELTA_TST.PKG_MEMO.VALOR(K) + 1,"
                          "       VELTA_TST.PKG_MEMO.VALOR(K) * 2"
                          "  FROM VELTA_TST.ITEM ORDER BY K"),
        "1|10|11|20;2|20|21|40;3|30|31|60");
    EXPECT_EQ(LeiturasMemo(), 3);
    // The same key on three rows is read on each row.
    LeiturasMemo() = 0;
    EXPECT_EQ(testing::RowsText(db,
                                "SELECT VELTA_TST.PKG_MEMO.VALOR(K), VELTA_TST.PKG_MEMO.VALOR(K)"
                                "  FROM VELTA_TST.LINHA"),
              "10|10;10|10;10|10");
    EXPECT_EQ(LeiturasMemo(), 3);
}

TEST_F(RowMemo, WhatWasReadIsNeverServedAfterTheDatabaseChanged) {
    db.StartTransaction();
    {
        Database::Savepoint antes(db);
        db.ExecSQL("UPDATE VELTA_TST.ITEM SET V = 99 WHERE K = 1");
        EXPECT_EQ(testing::RowsText(db, "SELECT VELTA_TST.PKG_MEMO.VALOR(1) FROM DUAL"), "99");
    }  // undone back to the savepoint
    EXPECT_EQ(testing::RowsText(db, "SELECT VELTA_TST.PKG_MEMO.VALOR(1) FROM DUAL"), "10");
    db.Rollback();
    // A write calls the routine per row without keeping anything: each row
    // of the update sees what the rows before it wrote.
    db.ExecSQL("UPDATE VELTA_TST.ITEM SET V = V + 1 WHERE K = 1");
    LeiturasMemo() = 0;
    db.ExecSQL("UPDATE VELTA_TST.LINHA SET W = VELTA_TST.PKG_MEMO.VALOR(K)");
    EXPECT_EQ(LeiturasMemo(), 3);
    EXPECT_EQ(testing::RowsText(db, "SELECT DISTINCT W FROM VELTA_TST.LINHA"), "11");
}

}  // namespace
}  // namespace velta::db
