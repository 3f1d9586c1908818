// A return the company issues as an NF-e in production takes the numbering
// lock of both invoice tables in the post's checks: another connection that
// writes either table waits for the save's transaction to end.

#include <gtest/gtest.h>

#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Seeds the database in the constructor, before any form exists, and undoes transaction and form
// in TearDown.
class TravaDevolucaoTest : public UiTest {
protected:
    TravaDevolucaoTest() {
        // The company uses NF-e with environment 1, and category 43050 is marked both as a return
        // and as printing the return note.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
                 "'FRIGORIFICO TESTE', '37148260000119', 'SP')",
                 "INSERT INTO VELTA.CONFIG_VELTA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)",
                 "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, "
                 "IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1, 1)",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (43050, "
                 "'CLIENTE QUE DEVOLVE', '34128745000152', 'SP')",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
                 "VALUES (43050, 43050, 'CLIENTE QUE DEVOLVE')",
                 "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
                 "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO, "
                 "IMPRIME_NOTA_DEVOLUCAO) VALUES (43050, 'DEVOLUCAO PROPRIA', 1, 1, 1)",
             })
            base_.Db().ExecSQL(sql);
    }
    void TearDown() override {
        // An exception between StartTransaction and Rollback in the test would leave the
        // transaction open, so it is ended before the form goes.
        if (base_.Db().InTransaction())
            base_.Db().Rollback();
        ui::Free(lista_);
        UiTest::TearDown();
    }
    // As a member it outlives TearDown, so the list form is freed while its database still exists.
    velta::testing::TestDatabase base_{true};
    TF_Nota_Entrada_Novo* lista_ = nullptr;
};

TEST_F(TravaDevolucaoTest, BothInvoiceTablesStayLockedUntilTheSaveEnds) {
    lista_ = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista_->codigo_empresa = 1;
    lista_->Show();
    ASSERT_EQ(lista_->utiliza_nfe, 1);
    ASSERT_EQ(lista_->tipo_ambiente, 1);
    // A session is not blocked by its own locks, so the write has to come from a second
    // connection.
    std::unique_ptr<db::Database> outra = base_.OpenAnother("Outra");
    outra->Close();
    // Set while closed, so that Open applies it. The limit turns a blocked write into an error;
    // without it the test would hang, as the lock is released further down this same thread.
    outra->Params().SetValue("LOCK TIMEOUT", "200");
    outra->Open();
    const auto escreve = [&](const char* tabela) {
        // The condition matches no row, so no data changes and no row lock matters, yet the
        // statement still needs its lock on the table.
        outra->ExecSQL(std::string("UPDATE ") + tabela + " SET SITUACAO = SITUACAO WHERE 1 = 0");
    };

    db::Query& q = lista_->Q_Nota_Entrada;
    // In homologation nothing is locked; in production both tables are.
    for (const int ambiente : {2, 1}) {
        SCOPED_TRACE(ambiente);
        lista_->tipo_ambiente = ambiente;
        // The new row's keys are drawn before the save starts.
        q.Insert();
        for (const auto& [campo, valor] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"NOTA_ENTRADA", "901"},
                 {"SERIE", "1"},
                 {"ESPECIE", "NFE"},
                 {"CODIGO_FORNECEDOR", "43050"},
                 {"SEQUENCIAL_CATEGORIA_ENTRADA", "43050"},
                 {"CODIGO_MODELO_DOCUMENTO", "01"}})
            q.FieldByName(campo).SetAsString(valor);
        base_.Db().StartTransaction();
        // The post's checks run inside the open transaction, which then holds the locks until
        // Rollback.
        q.Post();
        // Expected in both passes, so the row is classified alike and only the environment decides
        // about the lock.
        EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "D");
        for (const char* tabela : {"VELTA_MAT.NOTA_SAIDA", "VELTA_MAT.NOTA_ENTRADA"}) {
            try {
                escreve(tabela);
                // Reached only if the write went through, which is right for environment 2 alone;
                // the handler below accepts an error for environment 1 alone. Either outcome is
                // thus checked.
                EXPECT_EQ(ambiente, 2) << tabela << " written during the save";
            } catch (const rtl::EDatabaseError& e) {
                EXPECT_EQ(ambiente, 1);
                // ORA-00054 is Oracle's error for a busy resource, which rules out a failure for
                // some other reason.
                EXPECT_NE(std::string(e.what()).find("ORA-00054"), std::string::npos) << e.what();
            }
        }
        // Drops the posted row from the dataset as well, since Rollback undoes only the database
        // side and the next pass inserts the same note number.
        q.CancelUpdates();
        base_.Db().Rollback();
    }
    // The same statement that failed in environment 1 now passes: the lock ended with the
    // transaction.
    EXPECT_NO_THROW(escreve("VELTA_MAT.NOTA_SAIDA"));
}

}  // namespace
}  // namespace velta::test
