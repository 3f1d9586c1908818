// The dataset helpers of the global unit on the real schema: opening a
// query from a text, reopening on the same record, the changed-record test
// and closing a screen's queries.

#include <gtest/gtest.h>

#include <memory>

#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"

namespace {

class DatasetHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 3; ++i)
            db.Db().ExecSQL(
                "insert into velta_fis.empresa (codigo_empresa, razao_social, logotipo)"
                " values (" +
                std::to_string(i) + ", 'Empresa " + std::to_string(i) + "', null)");
    }
    // A live query of the companies, open.
    std::unique_ptr<velta::db::Query> Companies() {
        auto query = std::make_unique<velta::db::Query>("Q_Empresa");
        query->SQL().SetText(
            "select codigo_empresa, razao_social, logotipo from velta_fis.empresa order by 1");
        query->SetRequestLive(true);
        query->Open();
        return query;
    }
    velta::testing::TestDatabase db;
};

TEST_F(DatasetHelpersTest, AbreConsultaKeepsTheQueryInTheVariableEvenWhenItFails) {
    std::unique_ptr<velta::db::Query> consulta;
    velta::db::Query& aberta =
        AbreConsulta(consulta, "select count(*) total from velta_fis.empresa");
    EXPECT_EQ(&aberta, consulta.get());
    EXPECT_TRUE(aberta.Active());
    EXPECT_EQ(aberta.FieldByName("TOTAL").AsInteger(), 3);

    EXPECT_THROW(AbreConsulta(consulta, "select * from velta.tabela_que_nao_existe"),
                 velta::rtl::EDatabaseError);
    ASSERT_NE(consulta, nullptr);
    EXPECT_FALSE(consulta->Active());
}

TEST_F(DatasetHelpersTest, ReabreMantendoPosicaoComesBackToTheSameRecord) {
    auto query = Companies();
    query->Next();
    db.Db().ExecSQL("update velta_fis.empresa set razao_social = 'Mudou' where codigo_empresa = 2");
    ReabreMantendoPosicao(*query, "ignorado");
    EXPECT_EQ(query->FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(query->FieldByName("RAZAO_SOCIAL").AsString(), "Mudou");

    // Nothing to go back to: the reopened query stays on its first record.
    db.Db().ExecSQL("delete velta_fis.empresa where codigo_empresa <> 3");
    ReabreMantendoPosicao(*query);
    EXPECT_EQ(query->FieldByName("CODIGO_EMPRESA").AsInteger(), 3);
    db.Db().ExecSQL("delete velta_fis.empresa");
    EXPECT_NO_THROW(ReabreMantendoPosicao(*query));
    EXPECT_TRUE(query->IsEmpty());
}

TEST_F(DatasetHelpersTest, RegistroAlteradoLooksAtTheCurrentRecordsFields) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    auto query = Companies();
    EXPECT_FALSE(RegistroAlterado(query.get()));  // browsing

    query->Edit();
    EXPECT_FALSE(RegistroAlterado(query.get()));
    query->FieldByName("CODIGO_EMPRESA").SetAsFloat(1.0);  // 1 to 1.0: the same text
    EXPECT_FALSE(RegistroAlterado(query.get()));
    query->FieldByName("RAZAO_SOCIAL").SetAsString("Outra");
    EXPECT_TRUE(RegistroAlterado(query.get()));
    query->Cancel();

    query->Edit();
    query->FieldByName("LOGOTIPO").SetAsString("bytes");  // a written large object
    EXPECT_TRUE(RegistroAlterado(query.get()));
    query->Cancel();

    query->Insert();
    EXPECT_FALSE(RegistroAlterado(query.get()));
    query->FieldByName("CODIGO_EMPRESA").SetAsInteger(9);
    EXPECT_TRUE(RegistroAlterado(query.get()));
    query->Cancel();

    query->Close();
    EXPECT_FALSE(RegistroAlterado(query.get()));
    db.Db().ExecSQL("delete velta_fis.empresa");
    query->Open();
    EXPECT_FALSE(RegistroAlterado(query.get()));  // empty
}

TEST_F(DatasetHelpersTest, FechaQuerysAbertasClosesTheOpenOnes) {
    auto first = Companies();
    auto second = Companies();
    velta::db::Query closed;
    second->Close();
    FechaQuerysAbertas({first.get(), second.get(), &closed, nullptr});
    EXPECT_FALSE(first->Active());
    EXPECT_FALSE(second->Active());
}

}  // namespace
