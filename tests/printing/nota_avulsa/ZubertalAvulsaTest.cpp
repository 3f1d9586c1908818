// The Zubertal text form: Windows-1252 text with ESC/P codes written to the
// library's temporary folder and spooled raw through the component's queue;
// marked only once the spool took it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Zubertal.h"

namespace velta::test {
namespace {

// Puts a small shell script in place of the spooler's submit program, so that what the queue would
// receive can be read back from files in a folder made for each test.
class ZubertalAvulsaTest : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        // mkdtemp overwrites the X characters in place with a unique suffix, so the name must be a
        // writable array and not a pointer to a literal.
        char modelo[] = "/tmp/velta-zubertal-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta_ = modelo;
        const std::string programa = pasta_ + "/grava-lp";
        {
            // The inner block closes the stream, so the script is fully written before anything
            // runs it. It puts each argument on its own line in one file and copies standard input
            // to another.
            std::ofstream f(programa);
            f << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << pasta_ << "/argumentos\"\ncat > \""
              << pasta_ << "/trabalho\"\n";
        }
        // A newly created file has no execute permission, and without it the script could not be
        // started.
        std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
        rd.SubmitProgram = programa;
        rd.Queue = "balcao";
    }
    void TearDown() override {
        std::filesystem::remove_all(pasta_);
        NotaAvulsaTest::TearDown();
    }
    // Gives number, state and series in one string, such as "4321 I 1", so one comparison covers
    // all that marking may change.
    std::string Situacao(int nota) {
        return Scalar(
                   "SELECT NOTA_SAIDA || ' ' || SITUACAO || ' ' || SERIE FROM "
                   "VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(nota))
            .AsString();
    }
    std::string pasta_;
};

TEST_F(ZubertalAvulsaTest, ANotaLongaVaiAoSpoolComOsCodigosEPassaDeFolhaAposDozeLinhas) {
    ControlaFormulario("1");
    NotaAvulsa(1, 14, 4321);
    NotaAvulsa(2, 1, 4322);
    // Title n is tied to note n, and a further title added below gives note 1 two of them.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = SEQUENCIAL_TITULO_RECEBER");
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, SEQUENCIAL_NOTA_SAIDA, VALOR) VALUES (3, 1, '1-2', 1, 5)");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, "
        "SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (1, 1, 'PR', 2.5, 3.5)");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, "
        "SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (2, 1, 'XX', 1, 1)");
    Seleciona({1, 2});
    Imprime(ex_impressao_nota_avulsa_zubertal);

    ASSERT_EQ(registro->impressoes, 1);
    const std::string& bytes = registro->bytes;
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "zubertal_14_itens.bin", bytes);
    // The component's queue got the same bytes, raw, from the submit program.
    EXPECT_EQ(LeArquivo(pasta_ + "/trabalho"), bytes);
    const std::string argumentos = LeArquivo(pasta_ + "/argumentos");
    // With one argument per line, the newline between option and value shows that they were passed
    // as separate arguments.
    EXPECT_NE(argumentos.find("-d\nbalcao\n"), std::string::npos) << argumentos;
    EXPECT_NE(argumentos.find("-o\nraw\n"), std::string::npos) << argumentos;
    EXPECT_EQ(LeArquivo(os::TemporaryFolder() + "Nota.txt"), bytes);
    // ESC 0 (1/8-inch spacing), ESC 2 (1/6), ESC G and ESC H (double strike).
    EXPECT_EQ(bytes.substr(0, 12),
              "\x1b"
              "0\r\n\x1b"
              "2\r\n\x1b"
              "G\r\n");
    EXPECT_NE(bytes.find("\x1b"
                         "H\r\n"),
              std::string::npos);
    // Windows-1252: "ç" and "Ç" are one byte each.
    EXPECT_NE(bytes.find("A\xE7ougue"), std::string::npos) << "no 1252 client name";
    EXPECT_NE(bytes.find("SERVI\xC7O 12"), std::string::npos);
    // After twelve rows: the carried line, seven empty lines, a header
    // whose postal code stands nine columns further right.
    const std::size_t transportar = bytes.find("     A TRANSPORTAR");
    ASSERT_NE(transportar, std::string::npos);
    // The offset skips 5 blanks, the 13 characters of the caption and 40 more. The amount, twelve
    // rows of 10,00, is right-aligned in 12 columns and followed by CR LF.
    EXPECT_EQ(bytes.substr(transportar + 5 + 13 + 40, 14), "      120,00\r\n");
    // 58 + 14 = 72 is the end of the carried line; then come seven CR LF pairs and the four bytes
    // that open the next header.
    EXPECT_EQ(bytes.substr(transportar + 72, 14 + 4),
              "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\x1b"
              "0\r\n");
    EXPECT_NE(bytes.find("             13010-000"), std::string::npos);
    EXPECT_NE(bytes.find("       DE TRANSPORTE"), std::string::npos);
    // Type PR prints with a name, while the unknown type XX leaves the name blank and shows just
    // its percentage.
    EXPECT_NE(bytes.find("DESCONTO PROMOCIONAL (  2,50% )"), std::string::npos);
    EXPECT_NE(bytes.find("   (  1,00% )"), std::string::npos);
    EXPECT_NE(bytes.find("VENCIMENTO(s):"), std::string::npos);
    EXPECT_NE(bytes.find("C/APRES  -  "), std::string::npos);
    // Only the first note, marked once the spool took it.
    EXPECT_EQ(Situacao(1), "4321 I 1");
    // The second selected note was not printed, so its number, state and series stay as stored.
    EXPECT_EQ(Situacao(2), "4322 G 1");
}

TEST_F(ZubertalAvulsaTest, FalhaDoSpoolNaoMarcaESemControleASerieViraU) {
    ControlaFormulario("0");
    NotaAvulsa(1, 2, 55);
    Seleciona({1});
    // While this text is set the spool refuses the job, and the call must raise with number, state
    // and series unchanged.
    registro->recusaImpressao = "impressora desligada";
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_zubertal), rtl::Exception);
    EXPECT_EQ(Situacao(1), "55 G 1");
    EXPECT_FALSE(Db().InTransaction());

    registro->recusaImpressao.clear();
    // The same note can be sent again because the failure left it at G. With form control off,
    // marking also changes the series from 1 to U.
    Imprime(ex_impressao_nota_avulsa_zubertal);
    EXPECT_EQ(Situacao(1), "55 I U");
    // A page whose twelfth row ends the note starts no other; nothing
    // selected sends nothing.
    NotaAvulsa(2, 12, 56);
    Seleciona({2});
    Imprime(ex_impressao_nota_avulsa_zubertal);
    EXPECT_EQ(registro->bytes.find("A TRANSPORTAR"), std::string::npos);
    Seleciona({});
    Imprime(ex_impressao_nota_avulsa_zubertal);
    // The two jobs are the repeated note 1 and note 2; the refused job and the empty selection are
    // not counted.
    EXPECT_EQ(registro->impressoes, 2);
}

TEST_F(ZubertalAvulsaTest, ComAVisualizacaoLigadaSoImprimeOQueSaiDaJanela) {
    ControlaFormulario("1");
    NotaAvulsa(1, 14, 57);
    Seleciona({1});
    // With the preview on, the call shows the pages and sends nothing by itself, so the note stays
    // at G. Its 14 items make two pages, 12 rows and then 2.
    rd.OpcoesPreview.Preview = true;
    Imprime(ex_impressao_nota_avulsa_zubertal);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(Paginas(), 2);
    EXPECT_EQ(Linha(1, 4), std::string(69, ' ') + "      57");
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Situacao(1), "57 G 1");

    // The answer is registered before the call that opens the window. Accepting there sends the
    // same raw form, starting with ESC 0, and only then is the note marked.
    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(ex_impressao_nota_avulsa_zubertal);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->bytes.substr(0, 2),
              "\x1b"
              "0");
    EXPECT_EQ(Situacao(1), "57 I 1");
}

}  // namespace
}  // namespace velta::test
