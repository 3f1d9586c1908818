// The demo data set's returns print on the client forms, also through the
// host program's print option: by name, with the returns under key 0, the
// return in view and the rural property of the host screen's stand-in; a
// preview written to its file marks nothing, a print marks the returns.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConsoleFixture.h"
#include "host/HostPrint.h"
#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/PrintService.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;

class ContaImpressoesDevolucao : public textprint::PrintService {
public:
    explicit ContaImpressoesDevolucao(int& impressoes) : impressoes_(impressoes) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes_; }

private:
    int& impressoes_;
};

class DemoNotaDevolucaoTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        anterior_ =
            textprint::SetPrintService(std::make_unique<ContaImpressoesDevolucao>(impressoes));
        pasta_ =
            fs::path(::testing::TempDir()) / ("velta-devolucao-demo-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        fs::remove_all(pasta_);
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    void Seleciona(const std::string& devolucoes) {
        Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0");
        Exec(
            "INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, ID_DEVOLUCAO_CLIENTE FROM "
            "VELTA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE IN (" +
            devolucoes + ")");
    }
    std::string Estado(int id) {
        return Scalar(
                   "SELECT SITUACAO || ' ' || NUMERO_NOTA_ENTRADA FROM "
                   "VELTA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " +
                   std::to_string(id))
            .AsString();
    }
    std::string Linha(int pagina, int linha) const {
        std::string l = rd.Pages().at(pagina - 1).Row(linha);
        l.erase(l.find_last_not_of(' ') + 1);
        return l;
    }

    int impressoes = 0;
    TelaDevolucaoTeste tela;
    textprint::TextPrinter rd;
    fs::path pasta_;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoNotaDevolucaoTest, AsDevolucoesDaDemonstracaoImprimemNosFormulariosDoCliente) {
    Seleciona("9101, 9104, 9106, 9107");
    ex_impressao_nota_devolucao_velunor_crivetta(static_cast<ui::Component*>(&tela), &rd);
    ASSERT_EQ(rd.Pages().size(), 4u);
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(Estado(9101), "I 7101");
    EXPECT_EQ(Estado(9104), "I 7104");
    EXPECT_EQ(Estado(9107), "I 7107");
    // Twenty rows fill lines 22 to 41; six invoices list five.
    EXPECT_NE(Linha(2, 41), "");
    EXPECT_EQ(Linha(3, 60).substr(4, 16), "NOTA FISCAL Nro.");
    EXPECT_EQ(Linha(3, 61), "");

    Seleciona("9105");
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    EXPECT_THROW(
        ex_impressao_nota_devolucao_velunor_crivetta(static_cast<ui::Component*>(&tela), &rd),
        rtl::EAbort);
    EXPECT_EQ(Estado(9105), "P ");

    // The Velunor routine with a return of company 5 in view: the Sarnelo
    // form.
    Seleciona("9102");
    tela.devolucao = rtl::Variant(9102);
    EXPECT_THROW(ex_impressao_nota_devolucao_velunor(static_cast<ui::Component*>(&tela), &rd),
                 rtl::EAbort);
    EXPECT_EQ(Linha(1, 2).substr(84, 2), "XX");
    EXPECT_EQ(Estado(9102), "I 7102");
}

TEST_F(DemoNotaDevolucaoTest, OHostImprimeAsDevolucoesPeloNomeDaRotina) {
    host::ImpressaoHost impressao;
    impressao.rotina = "ex_impressao_nota_devolucao_velunor";
    impressao.notas = {9101, 9106};
    impressao.devolucao = 9101;
    impressao.propriedade = 9101;
    impressao.preview = (pasta_ / "devolucao.pdf").string();
    // A preview of both on the Crivetta form: nothing stored.
    EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 1);
    EXPECT_EQ(LeArquivo(impressao.preview).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(Estado(9101), "P ");
    // Printed: both marked with their notes' numbers.
    impressao.preview.clear();
    EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 0);
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(Estado(9101), "I 7101");
    EXPECT_EQ(Estado(9106), "I 7106");
}

}  // namespace
}  // namespace velta::test
