// The demo data set's returns with lots printed through the host program's
// print option: Aldroveno, under the demo's form control, prints and stamps
// each return's own note number into its lots;
// Lomberica carries the return of 21 counted lines to a second page. A
// preview to its file writes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConsoleFixture.h"
#include "host/HostPrint.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;

// Counts jobs, not pages or returns: two returns printed by one call add 1. The reference leads to
// the fixture's own counter, which outlives the installed service.
class ContaImpressoesLotes : public textprint::PrintService {
public:
    explicit ContaImpressoesLotes(int& impressoes) : impressoes_(impressoes) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes_; }

private:
    int& impressoes_;
};

class DemoLotesDevolucaoTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        anterior_ = textprint::SetPrintService(std::make_unique<ContaImpressoesLotes>(impressoes));
        pasta_ =
            fs::path(::testing::TempDir()) / ("velta-lotes-demo-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        // Puts the earlier service back while impressoes still exists, since the counting service
        // writes to it by reference.
        fs::remove_all(pasta_);
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    std::string Texto(const std::string& sql) { return Scalar(sql).AsString(); }
    std::string Situacao(int id) {
        return Texto(
            "SELECT SITUACAO || ' ' || NUMERO_NOTA_ENTRADA FROM VELTA_VEN.DEVOLUCAO_CLIENTE "
            "WHERE ID_DEVOLUCAO_CLIENTE = " +
            std::to_string(id));
    }
    // Sums up the product ledger rows tied to the lots of one return as count, lowest and highest
    // document; equal ends mean that the rows share one document. Item keys run from id * 100 to
    // id * 100 + 99, so 9201 covers 920100 to 920199 and takes in nothing of 9202.
    std::string Documentos(int id) {
        return Texto(
            "SELECT COUNT(*) || ' ' || MIN(C.DOCUMENTO) || ' ' || MAX(C.DOCUMENTO) "
            "FROM VELTA_VEN.CONTA_CORRENTE_PRODUTO C WHERE C.SEQUENCIAL_CONTA_CORRENTE IN "
            "(SELECT L.SEQUENCIAL_CONTA_CORRENTE FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L "
            "WHERE L.ID_DEVOLUCAO_CLIENTE_ITEM BETWEEN " +
            std::to_string(id * 100) + " AND " + std::to_string(id * 100 + 99) + ")");
    }

    int impressoes = 0;
    fs::path pasta_;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoLotesDevolucaoTest, OHostImprimeAsDevolucoesComLotesNosDoisFormularios) {
    // Read before anything prints, because the number expected for Lomberica at the end is the one
    // after this. An empty result counts as 0 and makes the first number 1. The Aldroveno prints
    // in between must leave this sequence alone for the last check to hold.
    const std::string sequencia =
        Texto("SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    const double proxima = (sequencia.empty() ? 0 : std::stod(sequencia)) + 1;
    host::ImpressaoHost aldroveno;
    aldroveno.rotina = "ex_impressao_nota_devolucao_aldroveno";
    aldroveno.notas = {9201, 9202};
    aldroveno.devolucao = 9201;
    aldroveno.preview = (pasta_ / "aldroveno.pdf").string();
    EXPECT_EQ(host::ImprimeNotasDoHost(aldroveno), 1);
    EXPECT_EQ(LeArquivo(aldroveno.preview).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(Situacao(9201), "P ");
    // After the preview the three ledger rows still carry the document they had before.
    EXPECT_EQ(Documentos(9201), "3 DEV 9201 DEV 9201");
    aldroveno.preview.clear();
    EXPECT_EQ(host::ImprimeNotasDoHost(aldroveno), 0);
    EXPECT_EQ(impressoes, 1);
    // The demo runs under form control: the return note's own number.
    EXPECT_EQ(Situacao(9201), "I ");
    // The note number reaches the lots' ledger rows although the return's own number column stays
    // empty.
    EXPECT_EQ(Documentos(9201), "3 7201 7201");
    EXPECT_EQ(Situacao(9202), "I ");
    EXPECT_EQ(Documentos(9202), "1 7202 7202");

    // The cast drops the decimals that std::to_string would write for a double, such as 5.000000
    // for 5.
    const std::string numero = std::to_string(static_cast<long long>(proxima));
    host::ImpressaoHost lomberica;
    lomberica.rotina = "ex_impressao_nota_devolucao_lomberica";
    lomberica.notas = {9203};
    lomberica.devolucao = 9203;
    EXPECT_EQ(host::ImprimeNotasDoHost(lomberica), 0);
    // The counter is never reset, so this is the one Aldroveno job plus the Lomberica job.
    EXPECT_EQ(impressoes, 2);
    // Lomberica numbers whatever the form control.
    EXPECT_EQ(Situacao(9203), "I " + numero);
}

}  // namespace
}  // namespace velta::test
