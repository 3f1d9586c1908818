// The host program's print option on the printing fixture: a standalone
// layout called by name with the notes under key 0 and the host screen's
// stand-in, which asks the printer in its print dialog; an outbound layout
// on the invoiced-notes screen of the notes' load. Printed notes are marked,
// previews written to their files mark nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/HostPrint.h"
#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Ortivane.h"
#include "printing/nota_saida/U_ImpressaoNotaSaidaGalvorim.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;

class ImpressaoPeloHostTest : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_avulsa_ortivane), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_ImpressaoNotaSaidaGalvorim), nullptr);
        pasta_ =
            fs::path(::testing::TempDir()) / ("velta-impressao-host-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        fs::remove_all(pasta_);
        NotaAvulsaTest::TearDown();
    }
    int Imprime(const std::string& rotina, const std::vector<double>& notas,
                const std::string& preview = {}) {
        host::ImpressaoHost impressao;
        impressao.rotina = rotina;
        impressao.notas = notas;
        impressao.preview = preview.empty() ? std::string() : (pasta_ / preview).string();
        return host::ImprimeNotasDoHost(impressao);
    }
    bool Pdf(const std::string& nome) const {
        return LeArquivo((pasta_ / nome).string()).rfind("%PDF-", 0) == 0;
    }
    fs::path pasta_;
};

TEST_F(ImpressaoPeloHostTest, UmaNotaAvulsaImpressaPeloHostEMarcadaEAVisualizacaoNao) {
    ControlaFormulario("1");
    Sequencia(1, 455);
    NotaAvulsa(1, 15);
    NotaAvulsa(2, 2);
    // A preview of both: two forms and one, no dialog, nothing stored.
    EXPECT_EQ(Imprime("ex_impressao_nota_avulsa_ortivane", {1, 2}, "ortivane.pdf"), 1);
    EXPECT_TRUE(Pdf("ortivane.pdf"));
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(1), "0 G");
    EXPECT_EQ(Sequencia(1), "455");
    // Printed: the stand-in's print dialog, then numbered and marked.
    ui->ExpectPrinterDialog();
    EXPECT_EQ(Imprime("ex_impressao_nota_avulsa_ortivane", {1}), 0);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(1), "456 I");
    EXPECT_EQ(NumeroTitulo(1), "456-1");
    EXPECT_EQ(Estado(2), "0 G");
    // The print dialog cancelled: nothing printed or stored.
    ui->ExpectPrinterDialog().Cancel();
    EXPECT_EQ(Imprime("ex_impressao_nota_avulsa_ortivane", {2}), 0);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(2), "0 G");
}

TEST_F(ImpressaoPeloHostTest, UmaNotaDeSaidaImpressaPeloHostNaTelaDeNotasFaturadas) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 0");
    Sequencia(1, 1499);
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    EXPECT_EQ(Imprime("ex_ImpressaoNotaSaidaGalvorim", {4001, 4002}, "galvorim.pdf"), 2);
    EXPECT_TRUE(Pdf("galvorim.pdf"));
    EXPECT_TRUE(Pdf("galvorim-2.pdf"));
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(Imprime("ex_ImpressaoNotaSaidaGalvorim", {4002}), 0);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(4002), "1500 I");
    EXPECT_EQ(Estado(4001), "4001 G");
    // Notes the screen cannot show, and routines of no such family.
    EXPECT_THROW(Imprime("ex_ImpressaoNotaSaidaGalvorim", {999}), rtl::Exception);
    EXPECT_EQ(Imprime("ex_imprime_boletos_nota_saida_real", {4001}), -1);
    EXPECT_EQ(Imprime("ex_impressao_nota_saida_inexistente", {4001}), -1);
}

TEST(ChavesNotasTest, LeUmaListaDeNumerosOuRecusa) {
    std::vector<double> notas;
    EXPECT_TRUE(host::LeChavesNotas("", notas));
    EXPECT_TRUE(notas.empty());
    EXPECT_TRUE(host::LeChavesNotas("8801,8802", notas));
    EXPECT_EQ(notas, (std::vector<double>{8801, 8802}));
    for (const char* ruim : {"1,", ",1", "1,,2", "0", "-1", "1;drop", "1 ,2", "x"})
        EXPECT_FALSE(host::LeChavesNotas(ruim, notas)) << ruim;
}

}  // namespace
}  // namespace velta::test
