// The advances that count for an invoice: those of the supplier group (CNPJs
// compared by their digits) and of the company group (the company, its head
// office and the head office's other branches), the same for the advances
// the dialog lists and for the reimbursement the divergence check computes.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class AdvanceFamilyTest : public InboundTest {
protected:
    AdvanceFamilyTest() {
        // Companies 1 and 2 are branches of head office 3; supplier 11002
        // shares the CNPJ of 11001, the supplier of invoice 42003.
        Exec(
            "INSERT INTO VELTA_FIS.FILIAL (ID_FILIAL, CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL)"
            " VALUES (61101, 3, 1), (61102, 3, 2)");
        Adiantamento(61101, 1000);
        Adiantamento(61102, 500);
        // 600,00 of the first used by invoice 42003.
        Exec(
            "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
            " SEQUENCIAL_NOTA_ENTRADA, VALOR_PAGO) VALUES (61101, 61101, 42003, 600)");
    }
    // A settled advance of company 2 and supplier 11002.
    void Adiantamento(int id, double valor) {
        const std::string v = std::to_string(valor);
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " CODIGO_FORNECEDOR, ORIGEM, VALOR, NUMERO_TITULO) VALUES (" +
            std::to_string(id) + ", 2, 11002, 'A', " + v + ", 'AD-" + std::to_string(id) + "')");
        Exec(
            "INSERT INTO VELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR,"
            " SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO) VALUES (" +
            std::to_string(id) + ", " + std::to_string(id) + ", " + v + ")");
    }
};

TEST_F(AdvanceFamilyTest, TheDialogListsTheGroupsOpenAdvances) {
    ui::Owned<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento> dialogo(
        ui::Create<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(nullptr));
    dialogo->Abre(rtl::Variant("61.585.865/0001-51"), rtl::Variant(1));
    db::Dataset& q = dialogo->Q_Titulo_Adiantamento;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(61101), 0));
    EXPECT_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 400);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(61102), 0));
    EXPECT_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 500);
}

TEST_F(AdvanceFamilyTest, AnAdvanceOfTheGroupBeyondTheInvoiceBecomesAReimbursement) {
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT 1 FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1)");
    Exec("UPDATE VELTA_MAT.PARAMETRO_MATERIAIS SET RESSARCIMENTO_AUTOMATICO = 'S'");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', VALOR_RESSARCIMENTO = 0"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
    });
    // Only the advance bound to the invoice counts.
    EXPECT_EQ(Scalar("SELECT VALOR_RESSARCIMENTO FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 42003")
                  .AsFloat(),
              400);
}

}  // namespace
