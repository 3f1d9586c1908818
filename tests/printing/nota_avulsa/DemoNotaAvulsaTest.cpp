// The demo data set's standalone notes print on the client forms: numbered
// from the companies' sequences under form control, a printed note reprinted
// as it is, a company without a sequence starting at 1.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConsoleFixture.h"
#include "host/HostPrint.h"
#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/PrintService.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Ortivane.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor.h"

namespace velta::test {
namespace {

// Takes the place of the real print service: accepts every setup and only counts prints, so
// nothing reaches a printer. It keeps a reference to the caller's counter, which must outlive it.
class ContaImpressoes : public textprint::PrintService {
public:
    explicit ContaImpressoes(int& impressoes) : impressoes_(impressoes) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes_; }

private:
    int& impressoes_;
};

class DemoNotaAvulsaTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        // Installing a service hands back the former one, which is kept for TearDown.
        anterior_ = textprint::SetPrintService(std::make_unique<ContaImpressoes>(impressoes));
    }
    void TearDown() override {
        // The former service returns before the fixture goes away; otherwise the global service
        // would keep a reference to a counter that no longer exists.
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    // Replaces the selection, the rows under key 0. The numbers are taken from the notes table
    // itself, so one that does not exist drops out silently and leaves a smaller selection.
    void Seleciona(const std::string& notas) {
        Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0");
        Exec(
            "INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM "
            "VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
            notas + ")");
    }
    // Gives number and status in one text, such as "5000 I", so one comparison covers both.
    std::string Estado(int nota) {
        return Scalar(
                   "SELECT NOTA_SAIDA || ' ' || SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(nota))
            .AsString();
    }

    int impressoes = 0;
    TelaNotaAvulsaTeste tela;
    textprint::TextPrinter rd;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoNotaAvulsaTest, AsNotasAvulsasDaDemonstracaoImprimemNoFormularioOrtivane) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    Seleciona("8801, 8802, 8804, 8805");
    // The export takes untyped pointers, so the dialog is turned into its ui::Component base
    // first: a base can have another address than the whole object, and that cannot be corrected
    // once the type is lost.
    ex_impressao_nota_avulsa_ortivane(static_cast<ui::Component*>(&tela), &rd);
    // Four notes give five pages, so one of them runs over to a second, yet all go out as one
    // print.
    EXPECT_EQ(rd.Pages().size(), 5u);
    EXPECT_EQ(impressoes, 1);
    // 8801 and 8802 draw consecutive numbers, 5000 and 5001.
    EXPECT_EQ(Estado(8801), "5000 I");
    EXPECT_EQ(Estado(8802), "5001 I");
    EXPECT_EQ(Estado(8804), "801 I");
    EXPECT_EQ(Estado(8805), "1 I");
    // The title follows the number just assigned to its note, 5001, with the instalment suffix
    // kept.
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE "
                     "SEQUENCIAL_TITULO_RECEBER = 8802")
                  .AsString(),
              "5001-1");
}

TEST_F(DemoNotaAvulsaTest, ANotaLongaDaEmpresa4NaoCabeNoFormularioDaCrivetta) {
    Seleciona("8803");
    // The message has to be announced before the call that shows it.
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    EXPECT_THROW(ex_impressao_nota_avulsa_velunor(static_cast<ui::Component*>(&tela), &rd),
                 rtl::EAbort);
    EXPECT_EQ(impressoes, 0);
    // The refused note keeps number 0 and status G, so no number is used up on it.
    EXPECT_EQ(Estado(8803), "0 G");
}

// The host's print option previews each form of the second batch on its
// demo notes (a Lomberica run with either rural property) and marks
// nothing; printed, the Lomberica note takes the property's state.
TEST_F(DemoNotaAvulsaTest, OHostVisualizaCadaFormularioNasNotasDaDemonstracao) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path pasta =
        fs::path(::testing::TempDir()) / ("velta-demo-avulsas-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    // One run of the host: the export's name, the notes to select and the rural property, 0 where
    // none is given.
    struct Caso {
        const char* rotina;
        std::vector<double> notas;
        double propriedade;
    };
    // Some exports appear several times with different notes, and 46007 runs with a different
    // property on each of its two forms.
    const Caso casos[] = {{"ex_impressao_nota_avulsa_quorfen", {46001}, 0},
                          {"ex_impressao_nota_avulsa_tessadino", {46001, 46002}, 0},
                          {"ex_impressao_nota_avulsa_tessadino", {46003}, 0},
                          {"ex_ImpressaoNotaAvulsaUlmazo", {46003}, 0},
                          {"ex_ImpressaoNotaAvulsaSondevasTrivancada", {46004}, 0},
                          {"ex_ImpressaoNotaAvulsaGalvorim", {46005}, 0},
                          {"ex_impressao_nota_avulsa_zandrovi", {46006}, 0},
                          {"ex_impressao_nota_avulsa_lomberica", {46007}, 46001},
                          {"ex_ImpressaoNotaAvulsaLombericaNovo", {46007}, 46002},
                          {"ex_impressao_nota_avulsa_zubertal", {46008}, 0},
                          {"ex_impressao_nota_avulsa_camdex", {49101}, 0},
                          {"ex_impressao_nota_avulsa_camdex", {49102}, 0},
                          {"ex_impressao_nota_avulsa_tarsilo", {49103}, 0},
                          {"ex_impressao_nota_avulsa_sorbique", {53501}, 0},
                          {"ex_impressao_nota_avulsa_sorbique", {53502}, 0},
                          {"ex_impressao_nota_avulsa_gravunel", {53501}, 0},
                          {"ex_impressao_nota_avulsa_flomatika", {53501}, 0},
                          {"ex_impressao_nota_avulsa_belgarin", {53503}, 0},
                          {"ex_impressao_nota_avulsa_aldroveno", {53506}, 0},
                          {"ex_impressao_nota_avulsa_aldroveno", {53504}, 0},
                          {"ex_impressao_nota_avulsa_aldroveno", {53505}, 0},
                          {"ex_impressao_nota_avulsa_pirvelo", {53505}, 0},
                          {"ex_impressao_nota_avulsa_pirvelo", {53506}, 0},
                          {"ex_impressao_nota_avulsa_quessado", {53506}, 0}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        host::ImpressaoHost impressao;
        impressao.rotina = c.rotina;
        impressao.notas = c.notas;
        impressao.propriedade = c.propriedade;
        // Files are numbered rather than named after the export, since a repeated name would
        // overwrite an earlier preview.
        impressao.preview = (pasta / (std::to_string(++n) + ".pdf")).string();
        // The host call gives 1 for a preview, against 0 for the real print further down.
        EXPECT_EQ(host::ImprimeNotasDoHost(impressao), 1);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the file begins with the PDF signature.
        EXPECT_EQ(LeArquivo(impressao.preview).rfind("%PDF-", 0), 0u);
    }
    // Checked before the real print below, which raises the same counter.
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA "
                     "BETWEEN 46001 AND 46008 AND SITUACAO = 'I'")
                  .AsInteger(),
              0);
    // A fresh request with no preview path, which makes the host print and mark the note instead
    // of writing a PDF.
    host::ImpressaoHost lomberica;
    lomberica.rotina = "ex_impressao_nota_avulsa_lomberica";
    lomberica.notas = {46007};
    lomberica.propriedade = 46001;
    EXPECT_EQ(host::ImprimeNotasDoHost(lomberica), 0);
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(Scalar("SELECT SITUACAO || ' ' || UF FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = 46007")
                  .AsString(),
              "I GO");
    // Failed EXPECT checks do not stop the test, so the folder is removed after them too.
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace velta::test
