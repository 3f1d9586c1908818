#include <gtest/gtest.h>

#include "database/schema/Schema.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"

namespace velta::database {
namespace {

std::string first(db::Database& db, const std::string& sql) {
    db::Statement st = db.Prepare(sql);
    st.Bind({});
    return st.Step() ? rtl::VarToStr(st.Value(0)) : "<none>";
}

TEST(Schema, NewDatabaseGetsEveryFileAndReapplyingChangesNothing) {
    testing::TestDatabase t;
    auto& db = t.Db();
    for (const auto& file : SchemaFiles())
        EXPECT_GE(SchemaVersion(db, file.schema), 1) << file.schema;
    EXPECT_STREQ(SchemaFiles().front().schema, "VELTA");
    EXPECT_EQ(ApplySchema(db), 0);
    EXPECT_EQ(first(db, "select calculo_faturamento from velta.config_velta"), "METODO_A");
    EXPECT_EQ(first(db, "select count(*) from velta_fis.empresa"), "0");
    EXPECT_EQ(first(db, "select count(*) from velta_rh.funcionario"), "0");
}

TEST(Schema, ExistingFileIsUpgradedNotRebuilt) {
    testing::TestDatabase t(true);
    t.Db().ExecSQL("insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'A')");
    const std::vector<SchemaFile> v1 = {{"VELTA_TESTE",
                                         "--@version 1\nCREATE TABLE VELTA_TESTE.T (ID NUMBER);\n"
                                         "INSERT INTO VELTA_TESTE.T VALUES (1);"}};
    EXPECT_EQ(ApplySchema(t.Db(), v1), 1);
    t.Db().ExecSQL("insert into velta_teste.t values (2)");
    const std::vector<SchemaFile> v2 = {
        {"VELTA_TESTE",
         "--@version 1\nCREATE TABLE VELTA_TESTE.T (ID NUMBER);\n"
         "--@version 2\nALTER TABLE VELTA_TESTE.T ADD NOME VARCHAR2(10);\n"
         "UPDATE VELTA_TESTE.T SET NOME = 'v2';"}};
    auto other = t.OpenAnother();
    EXPECT_EQ(ApplySchema(*other, v2), 1);
    EXPECT_EQ(SchemaVersion(*other, "VELTA_TESTE"), 2);
    EXPECT_EQ(first(*other, "select count(*) || nvl(min(nome), '-') from velta_teste.t"), "2v2");
    EXPECT_EQ(first(*other, "select razao_social from velta_fis.empresa"), "A");
}

TEST(Schema, AFailingSectionLeavesTheVersionAndNothingHalfDone) {
    testing::TestDatabase t;
    const std::vector<SchemaFile> bad = {{"VELTA_TESTE",
                                          "--@version 1\nCREATE TABLE VELTA_TESTE.U (ID NUMBER);\n"
                                          "INSERT INTO VELTA_TESTE.NADA VALUES (1);"}};
    EXPECT_THROW(ApplySchema(t.Db(), bad), rtl::EDatabaseError);
    EXPECT_EQ(SchemaVersion(t.Db(), "VELTA_TESTE"), 0);
    EXPECT_THROW(first(t.Db(), "select count(*) from velta_teste.u"), rtl::EDatabaseError);
    EXPECT_THROW(ParseSchemaFile("--@version 2\nselect 1;\n--@version 1\n"), rtl::EDatabaseError);
}

}  // namespace
}  // namespace velta::database
