// The console's receipts button on a load: the options dialog, the delivery
// receipts and the stub list of the selected invoices; invoices neither
// authorised nor cancelled are left out and named, the others print.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../ImpressoraGravada.h"
#include "../../KitConsoleFixture.h"
#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"
#include "framework/global/KeyLists.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

// Matches a whole text, not a part of one: looking for "5001" does not find "No. 5001". That is
// why the receipts are searched for the bare number and the stub list for the number with its
// prefix.
bool TemTexto(const std::vector<std::string>& textos, const std::string& texto) {
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

class ComprovantesConsoleTest : public KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        // Load 10, customer 7 and product 1 are the fixed rows that NotaComItem points to by
        // number, so they go in before a test adds an invoice.
        Romaneio(10);
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (7, "
            "'ACOUGUE CENTRAL LTDA', '11222333000181')");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (1, '1001', 'PICANHA', 'KG')");
    }
    // Invoice `id` of load 10 with one item.
    void NotaComItem(int id, int numero, const std::string& situacao) {
        // Nota has to come first: the UPDATE below only completes an existing row, and would
        // change nothing if the invoice were not there yet.
        Nota(id, numero, 10, situacao);
        const std::string i = std::to_string(id);
        Exec(
            "UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7, PLACA_VEICULO = 'ABC1D23' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = " +
            i);
        // The item takes the invoice's id as its own, so invoice 3 gets item 3. Calling this twice
        // with one id would repeat both ids.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, UNIDADE, "
            "VALOR_UNITARIO, VALOR_ICMS_ST) VALUES (" +
            i + ", " + i + ", 1, 1, 10, 'KG', 30, 0)");
    }
    // The load's console with every invoice ticked, then "Comprovantes";
    // `roteiro` adds what it shows.
    void Comprovantes(const std::function<void()>& roteiro) {
        // The script given here runs when the console opens, which happens in gerenciarRomaneio on
        // the last line. What `roteiro` expects is therefore registered before the button is
        // clicked.
        AoAbrir(ui, [](TF_eDoc_Nativo& f) {
            // Unticking everything first gives each row the same start, so that one click on its
            // SEL cell leaves it ticked.
            f.b_DesmarcarTodos.Click();
            ui::GridDBTableView& grade = f.DBTVRomaneio;
            for (int l = 0; l < f.Q_Romaneio.RecordCount(); ++l)
                grade.ClickCell(l, *grade.ColumnByFieldName("SEL"));
            // A failed ASSERT leaves just this lambda, so a hidden button is not clicked but the
            // rest of the test still runs.
            ASSERT_TRUE(f.btnComprovante.Visible());
            Click(f.btnComprovante);
        });
        roteiro();
        Chave14(10);
        Cria().gerenciarRomaneio();
    }
    ImpressoraGravada impressora;
};

}  // namespace

TEST_F(ComprovantesConsoleTest, TheRefusedInvoiceIsNamedAndTheOthersPrintBothDocuments) {
    NotaComItem(1, 5001, "A");
    NotaComItem(2, 5002, "D");
    NotaComItem(3, 5003, "C");
    Comprovantes([this] {
        ui->ExpectModal("TF_eDoc_Impressao_Comprovantes", [](ui::Form& form) {
            auto& dialogo = dynamic_cast<TF_eDoc_Impressao_Comprovantes&>(form);
            EXPECT_TRUE(dialogo.chkComprovanteEntrega.Checked());
            EXPECT_TRUE(dialogo.chkRelacaoCanhotos.Checked());
            // Nothing is changed in the dialog: both boxes come ticked, and printing as it stands
            // must give both documents.
            Click(dialogo.B_Imprime);
        });
        // The sentence after \r is expected because 5001 and 5003 still print. The test with
        // nothing left to print expects the message without it.
        ui->ExpectMessage(
            "Os Documentos 5002 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
    });
    ASSERT_EQ(impressora.documentos.size(), 2u) << "the receipts, then the stub list";
    EXPECT_EQ(impressora.documentos[0].PageCount(), 2) << "one receipt page per printed invoice";
    EXPECT_TRUE(TemTexto(impressora.documentos[0].Texts(0), "5001"));
    EXPECT_TRUE(TemTexto(impressora.documentos[0].Texts(1), "5003"));
    const auto canhotos = impressora.documentos[1].Texts(0);
    EXPECT_TRUE(TemTexto(canhotos, "RELAÇÃO DE CANHOTOS"));
    EXPECT_TRUE(TemTexto(canhotos, "No. 5001"));
    EXPECT_TRUE(TemTexto(canhotos, "No. 5003"));
    EXPECT_FALSE(TemTexto(canhotos, "No. 5002"));
    // The customer's CNPJ is stored as the bare digits 11222333000181 and must come out with its
    // punctuation.
    EXPECT_TRUE(TemTexto(canhotos, "11.222.333/0001-81"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 13"), 2)
        << "the stub list's invoices";
}

TEST_F(ComprovantesConsoleTest, OnlyRefusedInvoicesPrintNothing) {
    NotaComItem(2, 5002, "D");
    Comprovantes([this] {
        // No options dialog is scripted here, just the message: with 5002 as the sole ticked
        // invoice there is nothing to choose a document for.
        ui->ExpectMessage(
            "Os Documentos 5002 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!");
    });
    EXPECT_TRUE(impressora.documentos.empty());
}
