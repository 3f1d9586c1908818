// The demo data set's long return printed on the Belgarine form through the
// host program's print option: a preview to its file writes nothing, a print
// writes the return's situation alone.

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

// Replaces the print service and only counts the jobs that reach Print. The count lives behind a
// reference because the object itself is given away in a unique_ptr, and the test still has to
// read it.
class ContaImpressoesBelgarine : public textprint::PrintService {
public:
    explicit ContaImpressoesBelgarine(int& impressoes) : impressoes_(impressoes) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes_; }

private:
    int& impressoes_;
};

class DemoBelgarineTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        // SetPrintService returns the service it replaces, which is kept so that TearDown can put
        // it back.
        anterior_ =
            textprint::SetPrintService(std::make_unique<ContaImpressoesBelgarine>(impressoes));
        pasta_ =
            fs::path(::testing::TempDir()) / ("velta-belgarine-demo-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        fs::remove_all(pasta_);
        // The counter refers to a member of this fixture, so it must be uninstalled before the
        // fixture is destroyed.
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    // Joins the situation and the stored note number with one blank. A null number adds nothing
    // after it, so "P " means situation P with no number.
    std::string Situacao(int id) {
        return Scalar(
                   "SELECT SITUACAO || ' ' || NUMERO_NOTA_ENTRADA FROM "
                   "VELTA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " +
                   std::to_string(id))
            .AsString();
    }

    int impressoes = 0;
    fs::path pasta_;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoBelgarineTest, OHostImprimeADevolucaoLongaNoFormularioBelgarine) {
    host::ImpressaoHost impressao;
    impressao.rotina = "ex_impressao_nota_devolucao_belgarine";
    impressao.notas = {9105};
    impressao.devolucao = 9105;
    impressao.preview = (pasta_ / "belgarine.pdf").string();
    EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 1);
    EXPECT_EQ(LeArquivo(impressao.preview).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(Situacao(9105), "P ");
    // With the path cleared the same request goes to the print service and the call answers 0,
    // where the preview answered 1.
    impressao.preview.clear();
    EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 0);
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(Situacao(9105), "I ");
}

}  // namespace
}  // namespace velta::test
