// A routine called several times per row of a query reads once per row, and
// never serves what it read to a later statement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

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

// How many times the routines of VELTA_TST.PKG_PURA ran.
int& CorridasPuras() {
    static int corridas = 0;
    return corridas;
}

// DOBRO (pure) doubles a number and repeats a text; ECO (not pure) gives its
// argument; GRAVA writes its argument into VELTA_TST.ITEM's V of K = 3.
void RegistraRotinasPuras() {
    RoutineRegistry& registro = RoutineRegistry::Instance();
    Routine dobro{"VELTA_TST.PKG_PURA.DOBRO",
                  {{"X", ParamDirection::Input, std::nullopt}},
                  true,
                  [](RoutineCall& c) {
                      ++CorridasPuras();
                      const rtl::Variant& x = c.ArgAt(0);
                      if (x.IsNull())
                          return rtl::Variant::Null();
                      if (const std::string* texto = x.TextIf())
                          return rtl::Variant(*texto + *texto);
                      return rtl::Variant(x.AsFloat() * 2);
                  }};
    dobro.pure = true;
    registro.Register(std::move(dobro));
    registro.Register({"VELTA_TST.PKG_PURA.ECO",
                       {{"X", ParamDirection::Input, std::nullopt}},
                       true,
                       [](RoutineCall& c) {
                           ++CorridasPuras();
                           return c.ArgAt(0);
                       }});
    registro.Register({"VELTA_TST.PKG_PURA.GRAVA",
                       {{"X", ParamDirection::Input, std::nullopt}},
                       true,
                       [](RoutineCall& c) {
                           Params p;
                           p.CreateParam("X").SetValue(c.ArgAt(0));
                           p.ParamByName("X").bound = true;
                           c.Db().ExecSQL("UPDATE VELTA_TST.ITEM SET V = :X WHERE K = 3", p);
                           return c.ArgAt(0);
                       }});
}

class RowMemo : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraValorMemo();
        RegistraRotinasPuras();
        testing::OpenDatabase(db, folder.File("memo.db"));
        db.ExecSQL("CREATE TABLE VELTA_TST.ITEM (K NUMBER, V NUMBER)");
        db.ExecSQL("CREATE TABLE VELTA_TST.LINHA (K NUMBER, W NUMBER)");
        for (int k = 1; k <= 3; ++k) {
            db.ExecSQL("INSERT INTO VELTA_TST.ITEM VALUES (" + std::to_string(k) + ", " +
                       std::to_string(k * 10) + ")");
            db.ExecSQL("INSERT INTO VELTA_TST.LINHA VALUES (1, 0)");
        }
        LeiturasMemo() = 0;
        CorridasPuras() = 0;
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

TEST_F(RowMemo, APureRoutineAskedAgainInTheSameRowAnswersFromItsLastCall) {
    const struct {
        const char* sql;
        const char* linhas;
        int corridas;
    } casos[] = {
        // The same call thrice per row runs once per row.
        {"SELECT VELTA_TST.PKG_PURA.DOBRO(K), VELTA_TST.PKG_PURA.DOBRO(K) + 1,"
         " VELTA_TST.PKG_PURA.DOBRO(K) * 2 FROM VELTA_TST.ITEM ORDER BY K",
         "2|3|4;4|5|8;6|7|12", 3},
        // Only the last call is kept: another argument between runs it again.
        {"SELECT VELTA_TST.PKG_PURA.DOBRO(K), VELTA_TST.PKG_PURA.DOBRO(K + 1),"
         " VELTA_TST.PKG_PURA.DOBRO(K) FROM VELTA_TST.ITEM WHERE K = 1",
         "2|4|2", 3},
        // Texts compare by their bytes; Null is the same as Null; an integer
        // is the same number as its real.
        {"SELECT VELTA_TST.PKG_PURA.DOBRO('ab'), VELTA_TST.PKG_PURA.DOBRO('ab'),"
         " VELTA_TST.PKG_PURA.DOBRO('aB') FROM DUAL",
         "abab|abab|aBaB", 2},
        {"SELECT VELTA_TST.PKG_PURA.DOBRO(NULL), VELTA_TST.PKG_PURA.DOBRO(NULL),"
         " VELTA_TST.PKG_PURA.DOBRO(1), VELTA_TST.PKG_PURA.DOBRO(1.0) FROM DUAL",
         "<null>|<null>|2|2", 2},
        // The same argument on another row runs again.
        {"SELECT VELTA_TST.PKG_PURA.DOBRO(1), VELTA_TST.PKG_PURA.DOBRO(1) FROM VELTA_TST.LINHA",
         "2|2;2|2;2|2", 3},
        // A routine not marked pure runs at every call.
        {"SELECT VELTA_TST.PKG_PURA.ECO(K), VELTA_TST.PKG_PURA.ECO(K) FROM VELTA_TST.ITEM",
         "1|1;2|2;3|3", 6},
        // A write from inside the row: what the routine read may have changed.
        {"SELECT VELTA_TST.PKG_PURA.DOBRO(K), VELTA_TST.PKG_PURA.GRAVA(K),"
         " VELTA_TST.PKG_PURA.DOBRO(K) FROM VELTA_TST.ITEM WHERE K = 2",
         "4|2|4", 2},
    };
    for (const auto& caso : casos) {
        CorridasPuras() = 0;
        EXPECT_EQ(testing::RowsText(db, caso.sql), caso.linhas) << caso.sql;
        EXPECT_EQ(CorridasPuras(), caso.corridas) << caso.sql;
    }
    // A statement that writes keeps nothing: each row and call runs.
    CorridasPuras() = 0;
    db.ExecSQL(
        "UPDATE VELTA_TST.LINHA SET W = VELTA_TST.PKG_PURA.DOBRO(K) + VELTA_TST.PKG_PURA.DOBRO(K)");
    EXPECT_EQ(CorridasPuras(), 6);
    EXPECT_EQ(testing::RowsText(db, "SELECT DISTINCT W FROM VELTA_TST.LINHA"), "4");
}

}  // namespace
}  // namespace velta::db
