// The inbound invoices a freight invoice covers: a number is found among
// the supplier's invoices of the company; two of one number are chosen
// from, none is refused, and another entry date is confirmed first.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/financial/U_Nota_Entrada_Frete_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds a supplier's invoice to freight invoice 50502 through the freight dialog, trying first a
// number with no match and then one shared by two invoices. The fixture owns the search form and
// lends it to the global pointer through which the dialog's search is reached.
class FreteNotasTest : public InboundTest {
protected:
    FreteNotasTest() {
        pesquisa.reset(ui::Create<TF_PesquisaGlobal2>(nullptr));
        F_PesquisaGlobal2 = pesquisa.get();
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the form still exists.
    ~FreteNotasTest() override { F_PesquisaGlobal2 = nullptr; }
    ui::Owned<TF_PesquisaGlobal2> pesquisa;
};

TEST_F(FreteNotasTest, ANumberOfTwoInvoicesIsChosenAndOneOfNoneRefused) {
    AbreNota(50502, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Frete_Novo", [&](ui::Form& f) {
            auto& n = dynamic_cast<TF_Nota_Entrada_Frete_Novo&>(f);
            Fill(n.DBEdit1, "50501");
            // Leaving the supplier edit fills in the name, and the numbers typed next are looked
            // up for this supplier.
            Focus(n.DBEdit2);
            EXPECT_EQ(n.MainTable->FieldByName("RAZAO_SOCIAL").AsString(), "Cortes Pantanal Ltda");
            Fill(n.DBEdit2, "50599");
            ui->ExpectMessage("A Nota de Entrada 50599 não está cadastrada para este Fornecedor!");
            Click(n.B_Grava);
            Fill(n.DBEdit2, "50501");
            ui->ExpectMessage(
                "Existe  mais de uma Nota de Entrada com o Número 50501 cadastrada para este "
                "Fornecedor\rPor favor clique em OK e selecione a Nota desejada");
            // A single click on save goes through three steps in this order: the notice of
            // duplicates, the choice of 50505, and the question about the date, answered yes.
            ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
                ASSERT_TRUE(pesquisa->Query.Locate("Sequencial", rtl::Variant(50505.0)));
                Click(pesquisa->B_OK);
            });
            ui->ExpectMessageContaining("diferente da nota do frete").Answer(ui::mrYes);
            Click(n.B_Grava);
        });
        d.B_Adiciona_NotaClick(&d.B_Adiciona_Nota);
        EXPECT_EQ(d.Q_Frete_Nota.RecordCount(), 2);
    });
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM VELTA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE ="
               " 50502 AND SEQUENCIAL_NOTA_ENTRADA = 50505")
            .AsFloat(),
        1);
}

}  // namespace
