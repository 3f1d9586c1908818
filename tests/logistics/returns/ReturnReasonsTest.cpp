// The return reasons: a new reason is listed under "Ativo" with its two flag
// columns, a weight-loss reason keeps its mark, and the inactive ones are
// listed apart.

#include <gtest/gtest.h>

#include <string>

#include "logistics/returns/U_MotivoDevolucao.h"
#include "logistics/returns/U_MotivoDevolucaoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Lists the return reasons from a database of its own and opens their detail form from the list's
// buttons. The constructor inserts one active and one inactive reason before it shows the list, so
// the list starts with a known content. The tests script the modal detail form first, click the
// button that opens it, and read the list back as text through Linhas.
class ReturnReasonsTest : public UiTest {
protected:
    ReturnReasonsTest() {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
            " DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (900, 'Quebra', 1, 0, 1)");
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
            " DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (901, 'Antigo', 0, 0, 0)");
        lista = ui::App().CreateForm<TF_MotivoDevolucao>();
        F_MotivoDevolucao = lista;
        lista->Show();
    }
    // The list is freed while the test database still exists, and the global is cleared before the
    // base class finishes.
    void TearDown() override {
        ui::Free(lista);
        F_MotivoDevolucao = nullptr;
        UiTest::TearDown();
    }
    // Walks the whole table and returns to the first row, so a later B_Altera acts on that one.
    std::string Linhas() {
        db::Query& q = lista->MainTable;
        std::string texto;
        for (q.First(); !q.Eof(); q.Next())
            texto += q.FieldByName("DESCRICAO").AsString() + ":" +
                     q.FieldByName("DESCRICAO_QUEBRA_PESO").AsString() + "/" +
                     q.FieldByName("DESCRICAO_CONFIRMAR").AsString() + " ";
        q.First();
        return texto;
    }

    velta::testing::TestDatabase base_;
    TF_MotivoDevolucao* lista = nullptr;
};

TEST_F(ReturnReasonsTest, ANewReasonIsListedAsActiveWithItsDefaults) {
    EXPECT_EQ(Linhas(), "Quebra:Sim/Não ");
    ui->ExpectModal("TF_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
        EXPECT_FALSE(d.DBCheckBox1.ReadOnly());
        Fill(d.DBEdit2, "Cliente desistiu");
        Click(d.B_Grava);
    });
    Click(lista->B_Novo);
    // The new reason was given a description only: the flags show its defaults, no weight loss but
    // confirmation required.
    EXPECT_EQ(Linhas(), "Cliente desistiu:Não/Sim Quebra:Sim/Não ");
    lista->rgAtivo.SetItemIndex(1);
    // The handler is called by hand after the index is set, to make the list reload.
    lista->rgAtivoClick(&lista->rgAtivo);
    EXPECT_EQ(Linhas(), "Antigo:Não/Não ");
}

TEST_F(ReturnReasonsTest, AWeightLossReasonCannotLoseItsMark) {
    ui->ExpectModal("TF_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
        // The current row is reason 900, whose weight-loss flag is 1; for a new reason the same
        // box can be edited.
        EXPECT_TRUE(d.DBCheckBox1.ReadOnly());
        d.Close();
    });
    Click(lista->B_Altera);
}

}  // namespace
