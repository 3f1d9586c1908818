// The demo data set's Sorbique and Gravunel returns printed through the
// host program's print option: a preview to its file writes nothing; a
// print marks the return with its note's number. Sorbique carries its
// thirteen rows to a second page and prints the ICMS rules' observations;
// Gravunel carries its sixteen and is marked once printed from its preview.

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

// Counts the jobs printed and keeps the last one's pages as text.
class GuardaImpressoesSorbique : public textprint::PrintService {
public:
    GuardaImpressoesSorbique(int& impressoes, std::string& texto)
        : impressoes_(impressoes), texto_(texto) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes_; }
    void Preview(const textprint::TextPrinter& printer) override { texto_ = printer.Text(); }
    bool PrintedFromPreview(const textprint::TextPrinter& printer) override {
        texto_ = printer.Text();
        return true;
    }

private:
    int& impressoes_;
    std::string& texto_;
};

class DemoSorbiqueDevolucaoTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        anterior_ = textprint::SetPrintService(
            std::make_unique<GuardaImpressoesSorbique>(impressoes, texto));
        pasta_ =
            fs::path(::testing::TempDir()) / ("velta-sorbique-demo-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        fs::remove_all(pasta_);
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    std::string Situacao(int id) {
        return Scalar(
                   "SELECT SITUACAO || ' ' || NUMERO_NOTA_ENTRADA FROM VELTA_VEN.DEVOLUCAO_CLIENTE "
                   "WHERE ID_DEVOLUCAO_CLIENTE = " +
                   std::to_string(id))
            .AsString();
    }

    int impressoes = 0;
    std::string texto;
    fs::path pasta_;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoSorbiqueDevolucaoTest, OHostImprimeAsDevolucoesDosDoisFormularios) {
    for (const char* rotina :
         {"ex_impressao_nota_devolucao_sorbique", "ex_impressao_nota_devolucao_gravunel"}) {
        SCOPED_TRACE(rotina);
        const bool sorbique = std::string(rotina).find("sorbique") != std::string::npos;
        const int id = sorbique ? 47101 : 47102;
        host::ImpressaoHost impressao;
        impressao.rotina = rotina;
        impressao.notas = {static_cast<double>(id)};
        impressao.devolucao = id;
        impressao.preview = (pasta_ / (std::string(rotina) + ".pdf")).string();
        EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 1);
        const std::string pdf = LeArquivo(impressao.preview);
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        EXPECT_EQ(Situacao(id), "P ");

        impressao.preview.clear();
        if (sorbique)
            ui->ExpectPrinterDialog().Answer("Epson LX-300");
        EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 0);
        EXPECT_EQ(Situacao(id), sorbique ? "I 4711" : "I 4712");
    }
    // Sorbique spooled, Gravunel printed from its preview.
    EXPECT_EQ(impressoes, 2);
    // The Gravunel form's sixteen rows over two pages.
    EXPECT_NE(texto.find("01 / 02"), std::string::npos);
    EXPECT_NE(texto.find("DE TRANSPORTE"), std::string::npos);
}

}  // namespace
}  // namespace velta::test
