// Rows written several to a statement: their order and keys, the rest
// written row by row, common values, and a value refused as a single-row
// INSERT refuses it.
#include <gtest/gtest.h>

#include <string>

#include "DbTestSupport.h"
#include "platform/db/BatchInsert.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;

class BatchInsertTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::OpenDatabase(db, folder.File("batch.db"));
        db.ExecSQL(
            "CREATE TABLE VELTA_VEN.LINHA (ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER, TEXTO "
            "VARCHAR2(5), VALOR NUMBER, UF CHAR(2))");
        db.ExecSQL("CREATE SEQUENCE VELTA_VEN.SQ_LINHA");
    }

    BatchInsert Linhas(std::size_t porComando) {
        return BatchInsert(db, "VELTA_VEN.LINHA",
                           {{"ID", "VELTA_VEN.SQ_LINHA.NEXTVAL"},
                            {"GRUPO", ":GRUPO"},
                            {"TEXTO", ""},
                            {"VALOR", ""},
                            {"UF", ""}},
                           porComando);
    }

    testing::TempFolder folder;
    Database db{"batch"};
};

TEST_F(BatchInsertTest, RowsKeepTheirOrderAndKeysAcrossFullStatementsAndTheRest) {
    // 4 a statement: 10 rows are two full statements and a rest of two; a
    // flush with nothing waiting writes nothing.
    for (const std::size_t porComando : {std::size_t{4}, std::size_t{1}, std::size_t{10}}) {
        SCOPED_TRACE(porComando);
        db.ExecSQL("DELETE FROM VELTA_VEN.LINHA");
        BatchInsert b = Linhas(porComando);
        b.Common().ParamByName("GRUPO").SetAsInteger(7);
        for (int i = 1; i <= 10; ++i) {
            Param* p = b.Row();
            p[0].SetAsString("t" + std::to_string(i));
            if (i % 3 == 0)
                p[1].SetValue(rtl::Variant::Null());
            else
                p[1].SetAsFloat(i * 1.5);
            p[2].SetAsString(i % 2 ? "SP" : "R");
        }
        b.Flush();
        b.Flush();
        EXPECT_EQ(RowsText(db,
                           "SELECT ID - MIN(ID) OVER () + 1, GRUPO, TEXTO, VALOR, UF"
                           "  FROM VELTA_VEN.LINHA ORDER BY ID"),
                  "1|7|t1|1,5|SP;2|7|t2|3|R ;3|7|t3|<null>|SP;4|7|t4|6|R ;5|7|t5|7,5|SP;"
                  "6|7|t6|<null>|R ;7|7|t7|10,5|SP;8|7|t8|12|R ;9|7|t9|<null>|SP;"
                  "10|7|t10|15|R ");
    }
}

TEST_F(BatchInsertTest, AValueTooLongIsRefusedAsASingleRowInsertRefusesIt) {
    // The third row of a full statement, and a row of the rest.
    for (const int linha : {3, 6}) {
        SCOPED_TRACE(linha);
        db.ExecSQL("DELETE FROM VELTA_VEN.LINHA");
        BatchInsert b = Linhas(4);
        b.Common().ParamByName("GRUPO").SetAsInteger(1);
        const std::string erro = ErrorOf([&] {
            for (int i = 1; i <= 6; ++i) {
                Param* p = b.Row();
                p[0].SetAsString(i == linha ? "longo demais" : "ok");
                p[1].SetAsFloat(i);
                p[2].SetAsString("SP");
            }
            b.Flush();
        });
        EXPECT_EQ(erro,
                  "ORA-12899: value too large for column \"VELTA_VEN\".\"LINHA\".\"TEXTO\" "
                  "(actual: 12, maximum: 5)");
        // What was written before the refused statement stays until the
        // caller rolls back; nothing of the refused one.
        EXPECT_EQ(RowsText(db, "SELECT COUNT(*) FROM VELTA_VEN.LINHA"), linha == 3 ? "0" : "5");
    }
}

}  // namespace
}  // namespace velta::db
