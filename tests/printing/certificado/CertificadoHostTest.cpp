// The host's print option on certificates and guides: each routine through
// the dialog for the demo's note 9801, previewed to a PDF as a person at the
// host does, and printed for the fixture's invoice; a note without
// products is refused and nothing is spooled.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CertificadoFixture.h"
#include "host/HostPrint.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;

int ImprimePeloHost(const std::string& rotina, std::vector<double> notas,
                    const std::string& preview = {}) {
    host::ImpressaoHost impressao;
    impressao.rotina = rotina;
    impressao.notas = std::move(notas);
    impressao.preview = preview;
    return host::ImprimeNotasDoHost(impressao);
}

class HostCertificadoTest : public CertificadoTest {};

TEST_F(HostCertificadoTest, OHostImprimeAGuiaPeloDialogoEUmaNotaSemProdutosNao) {
    Nota(2);
    EXPECT_EQ(ImprimePeloHost("ex_impressao_guia_transito_drusenti", {7001}), 0);
    EXPECT_EQ(registro->impressoes, 1);
    Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
    ui->ExpectMessage("Não há produtos para imprimir!");
    EXPECT_EQ(ImprimePeloHost("ex_impressao_certificado_sanitario_madrovel", {7001}), 0);
    ui.Verify();
    EXPECT_EQ(registro->impressoes, 1);
}

class DemoCertificadosTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        pasta_ = fs::path(::testing::TempDir()) /
                 ("velta-certificados-demo-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        fs::remove_all(pasta_);
        ConsoleTest::TearDown();
    }
    fs::path pasta_;
};

TEST_F(DemoCertificadosTest, CadaRotinaVisualizaANotaDoDemoEmPdf) {
    for (const RotinaCertificado& r : RotinasCertificado()) {
        const std::string pdf = (pasta_ / (std::string(r.nome) + ".pdf")).string();
        EXPECT_EQ(ImprimePeloHost(r.nome, {9801}, pdf), 1) << r.nome;
        EXPECT_EQ(LeArquivo(pdf).rfind("%PDF-", 0), 0u) << r.nome;
    }
}

// The demo's notes for the two-layout certificates and guides: the mixed
// one and the one of 34 products through every member, each a PDF.
TEST_F(DemoCertificadosTest, OsCertificadosDeDuasVersoesVisualizamAsNotasDoDemo) {
    const char* const rotinas[] = {"ex_impressao_certificado_sanitario_velunor",
                                   "ex_impressao_certificado_sanitario_velunor_porvenza",
                                   "ex_impressao_certificado_sanitario_velunor_olvestre",
                                   "ex_ImpressaoCertificadoSanitarioVelunorTerzona",
                                   "ex_impressao_certificado_sanitario_kinzora",
                                   "ex_impressao_guia_transito_velunor",
                                   "ex_impressao_guia_transito_velunor_porvenza",
                                   "ex_ImpressaoGuiaTransitoVelunorTerzona",
                                   "ex_impressao_guia_transito_terzona",
                                   "ex_impressao_guia_transito_sondeva"};
    for (const char* rotina : rotinas)
        for (double nota : {9813.0, 9815.0}) {
            SCOPED_TRACE(std::string(rotina) + " " + std::to_string(nota));
            const std::string pdf =
                (pasta_ / (std::string(rotina) + std::to_string(static_cast<int>(nota)) + ".pdf"))
                    .string();
            EXPECT_EQ(ImprimePeloHost(rotina, {nota}, pdf), 1);
            EXPECT_EQ(LeArquivo(pdf).rfind("%PDF-", 0), 0u);
        }
}

}  // namespace
}  // namespace velta::test
