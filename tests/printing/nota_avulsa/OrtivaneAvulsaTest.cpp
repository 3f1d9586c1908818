/*
 * Drives the printing entry points of three note forms through the shared fixture and compares the
 * composed pages with what the run stored. A test first seeds the company's last number and the
 * notes, then selects note ids, then calls `Imprime`; the pages stay readable through `Linha` and
 * `rd` afterwards, while `Estado`, `NumeroTitulo` and `Sequencia` read back the database. The
 * counters in `registro` and the dialog answers in `tela` tell whether a job reached the printer.
 * Expected amounts follow from the seeded items, which are worth 10,00 each and coded from 201
 * upwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Ortivane.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_OrtivaneNorte.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Sinclove.h"

namespace velta::test {
namespace {

// From column `coluna` (counted from 1) of the row.
std::string Desde(const std::string& linha, int coluna) {
    // The guard returns an empty string for a row that ends before the column, where `substr`
    // could throw, so a missing field fails as a plain mismatch. A row of 90 characters read from
    // column 86 gives its last five. `coluna` must be at least 1.
    return linha.size() < static_cast<std::size_t>(coluna) ? std::string()
                                                           : linha.substr(coluna - 1);
}

TEST_F(NotaAvulsaTest, OrtivaneNumeraSobControleETransportaANotaLonga) {
    ControlaFormulario("1");
    // 455 is the last number used, so the run has to draw 456, print it padded to six digits and
    // write it back as the new last number.
    Sequencia(1, 455);
    NotaAvulsa(1, 15);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_ortivane);

    // Fourteen items fill the first form and the fifteenth opens the second. The carried amount is
    // 14 x 10,00 = 140,00, and the total of 150,00 appears on the last page, while the first page
    // has asterisks in that box.
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Desde(Linha(1, 3), 86), "000456");
    EXPECT_EQ(rtl::Copy(Linha(1, 32), 1, 16), "  214 SERVICO 14");
    EXPECT_EQ(Desde(Linha(1, 33), 28), "A TRANSPORTAR....    140,00");
    EXPECT_EQ(Desde(Linha(1, 41), 82), "******");
    EXPECT_EQ(Desde(Linha(1, 61), 86), "000456");
    EXPECT_EQ(Desde(Linha(2, 19), 10), "DE TRANSPORTE .....  140,00");
    EXPECT_EQ(rtl::Copy(Linha(2, 20), 1, 16), "  215 SERVICO 15");
    EXPECT_EQ(Desde(Linha(2, 43), 82), "150,00");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "ortivane_15_itens.txt", rd.Text());
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "ortivane_15_itens.estilos", EstilosDasPaginas(rd));

    EXPECT_EQ(Estado(1), "456 I");
    // The seeded title is "1-1"; the part before the dash follows the number drawn for the note
    // and the instalment after it stays.
    EXPECT_EQ(NumeroTitulo(1), "456-1");
    EXPECT_EQ(Sequencia(1), "456");
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(tela.dialogos, 1);
}

TEST_F(NotaAvulsaTest, OrtivaneQuatorzeItensCabemNumFormulario) {
    NotaAvulsa(1, 14, 42);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_ortivane);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(rtl::Copy(Linha(1, 32), 1, 16), "  214 SERVICO 14");
    // The row that would hold the carry line stays empty: with exactly fourteen items nothing is
    // left over, so no second form may start.
    EXPECT_EQ(Linha(1, 33), "");
    EXPECT_EQ(Desde(Linha(1, 3), 86), "000042");
    EXPECT_EQ(Desde(Linha(1, 43), 82), "140,00");
}

// The number each case prints and stores, by form control, the company's
// last number and the note's state.
TEST_F(NotaAvulsaTest, OrtivaneNumeraConformeOControleDoFormulario) {
    // `titulo` and `ultimo` may hold the markers "<id>-1" and "455+1", which the loop turns into
    // real values before comparing.
    struct Caso {
        const char* controla;
        double sequencia;
        const char* situacao;
        double numero;
        const char *impresso, *estado, *titulo, *ultimo;
    };
    const Caso casos[] = {
        {"1", 455, "G", 0, "000456", "456 I", "456-1", "455+1"},
        {"1", 999999, "G", 0, "000001", "1000001 I", "1000001-1", "1000001"},
        {"0", 455, "G", 77, "000077", "77 I", "77-1", "455"},
        {"NULL", 455, "G", 77, "000077", "77 I", "77-1", "455"},
        {"1", 455, "I", 1234567, "234567", "1234567 I", "<id>-1", "455"},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + " " + c.impresso);
        // The cases share one database, so each takes a fresh note id, while the form control and
        // last number are set again for each case.
        ++id;
        ControlaFormulario(c.controla);
        Sequencia(1, c.sequencia);
        NotaAvulsa(id, 2, c.numero, c.situacao);
        Seleciona({id});
        Imprime(ex_impressao_nota_avulsa_ortivane);
        EXPECT_EQ(Desde(Linha(1, 3), 86), c.impresso);
        EXPECT_EQ(Desde(Linha(1, 61), 86), c.impresso);
        EXPECT_EQ(Estado(id), c.estado);
        // The reprint is the fifth case, so its marker becomes "5-1", the title as it was seeded.
        const std::string titulo =
            std::string(c.titulo) == "<id>-1" ? std::to_string(id) + "-1" : c.titulo;
        EXPECT_EQ(NumeroTitulo(id), titulo);
        EXPECT_EQ(Sequencia(1), std::string(c.ultimo) == "455+1" ? "456" : c.ultimo);
    }
}

TEST_F(NotaAvulsaTest, SoAsNotasAvulsasDaSelecaoImprimem) {
    ControlaFormulario("1");
    Sequencia(1, 10);
    NotaAvulsa(1, 1);
    // Note 2 is seeded with "A" as its last argument and has to be skipped. It must not use up a
    // number either: notes 1 and 3 get 11 and 12 with no gap.
    NotaAvulsa(2, 1, 0, "G", 1, "A");
    NotaAvulsa(3, 1);
    Seleciona({1, 2, 3});
    Imprime(ex_impressao_nota_avulsa_ortivane);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Desde(Linha(1, 3), 86), "000011");
    EXPECT_EQ(Desde(Linha(2, 3), 86), "000012");
    EXPECT_EQ(Estado(1), "11 I");
    EXPECT_EQ(Estado(2), "0 G");
    EXPECT_EQ(Estado(3), "12 I");
    EXPECT_EQ(Sequencia(1), "12");
}

TEST_F(NotaAvulsaTest, EmpresaSemSequenciaComecaEmUmEGanhaSuaLinha) {
    Empresa(2, "Ortivane Norte", "FRIG");
    ControlaFormulario("1");
    // No last number is seeded for company 2, so the run starts at 1 and must leave that 1 stored
    // for the next note.
    NotaAvulsa(1, 1, 0, "G", 2);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_ortivane);
    EXPECT_EQ(Desde(Linha(1, 3), 86), "000001");
    EXPECT_EQ(Estado(1), "1 I");
    EXPECT_EQ(Sequencia(2), "1");
}

TEST_F(NotaAvulsaTest, DialogoCanceladoNaoAbreTrabalho) {
    ControlaFormulario("1");
    Sequencia(1, 455);
    NotaAvulsa(1, 1);
    Seleciona({1});
    // Declining the dialog must end the run before a number is drawn; otherwise 455 would move on
    // with no form printed.
    tela.confirma = false;
    Imprime(ex_impressao_nota_avulsa_ortivane);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Paginas(), 0);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(1), "0 G");
    EXPECT_EQ(Sequencia(1), "455");
}

TEST_F(NotaAvulsaTest, FalhaNaTerceiraNotaNaoImprimeNemGravaNada) {
    ControlaFormulario("1");
    Sequencia(1, 455);
    for (int id = 1; id <= 5; ++id)
        NotaAvulsa(id, 2);
    // The 120-character address belongs to note 3 alone, so the failure comes in the middle of the
    // selection, with notes 1 and 2 ahead of it and 4 and 5 behind.
    Exec(
        "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, NUMERO) "
        "VALUES (9, '" +
        std::string(120, 'X') + "', '1')");
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    Seleciona({1, 2, 3, 4, 5});
    // Throwing from the overflow handler stands for any failure during composition; the exception
    // must reach the caller after the job is closed and the transaction ended.
    rd.OnOverflow = [](const textprint::Overflow&) { throw rtl::Exception("fora do formulário"); };
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_ortivane), rtl::Exception);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_FALSE(Db().InTransaction());
    // Notes 1 and 2 are checked as well: the run stores all of its notes or none, so a later
    // failure takes back their numbers, marks and titles too.
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(Estado(id), "0 G") << id;
        EXPECT_EQ(NumeroTitulo(id), std::to_string(id) + "-1");
    }
    EXPECT_EQ(Sequencia(1), "455");
}

// A field longer than its box (a rural property's address of 120
// characters runs past the form's last column): the note does not fit its
// form. The run names the text and its place, prints nothing and
// stores no number, mark or title.
TEST_F(NotaAvulsaTest, UmCampoMaiorQueSuaCaixaNaoImprimeNemNumera) {
    ControlaFormulario("1");
    Sequencia(1, 455);
    NotaAvulsa(1, 2);
    Exec(
        "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, NUMERO) "
        "VALUES (9, '" +
        std::string(120, 'X') + "', '1')");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 9");
    Seleciona({1});
    std::string erro;
    try {
        Imprime(ex_impressao_nota_avulsa_ortivane);
    } catch (const rtl::Exception& e) {
        erro = e.what();
    }
    // `rfind` with position 0 matches at the start of the string alone, so this checks the
    // message's prefix.
    EXPECT_EQ(erro.rfind("A nota não cabe no formulário: ", 0), 0u) << erro;
    // The text is the address, a space and the number "1", 122 characters in all. Starting at
    // column 2 it would end at column 123, beyond column 96.
    EXPECT_NE(erro.find(std::string(120, 'X') +
                        " 1\" (folha 1, linha 13, coluna 2) passa da última coluna da folha (96)"),
              std::string::npos)
        << erro;
    EXPECT_NE(erro.find(". Nada foi impresso nem gravado."), std::string::npos) << erro;
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(1), "0 G");
    EXPECT_EQ(NumeroTitulo(1), "1-1");
    EXPECT_EQ(Sequencia(1), "455");
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(NotaAvulsaTest, ClienteIsentoESelecaoVazia) {
    Exec("UPDATE VELTA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 10");
    NotaAvulsa(1, 1, 5);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_ortivane);
    EXPECT_EQ(rtl::Copy(Desde(Linha(1, 11), 62), 1, 18), "00.000.000/0000-00");
    EXPECT_EQ(Desde(Linha(1, 15), 62), "ISENTO");

    Seleciona({});
    Imprime(ex_impressao_nota_avulsa_ortivane);
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Linha(1, 3), "");
}

TEST_F(NotaAvulsaTest, OrtivaneNorteQuebraDepoisDeOnzeItens) {
    // This form holds eleven items, so the twelfth moves on and 110,00 is carried. All seven
    // digits of the stored number print here, not just the last six.
    NotaAvulsa(1, 12, 1234567);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_ortivanenorte);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Desde(Linha(1, 2), 88), "1234567");
    EXPECT_EQ(Desde(Linha(1, 33), 28), "A TRANSPORTAR....    110,00");
    EXPECT_EQ(Desde(Linha(2, 22), 10), "DE TRANSPORTE .....  110,00");
    EXPECT_EQ(rtl::Copy(Linha(2, 23), 1, 16), "  212 SERVICO 12");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "ortivanenorte_12_itens.txt", rd.Text());
    EXPECT_EQ(EstilosDasPaginas(rd), "");
}

TEST_F(NotaAvulsaTest, SincloveEnderecaAPropriedadeRural) {
    Exec(
        "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, "
        "NUMERO, INSCRICAO_PRODUTOR) VALUES (9, 'FAZENDA SANTA RITA', 'ESTRADA MUNICIPAL', 'KM 4', "
        "'PR-123')");
    NotaAvulsa(1, 15, 88);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET PESO = 12.34 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_sinclove);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(rtl::Copy(Linha(1, 14), 1, 19), " FAZENDA SANTA RITA");
    EXPECT_EQ(Desde(Linha(1, 33), 1).substr(0, 16), "  214 SERVICO 14");
    // Six columns are compared, so a digit after the 3 would go unnoticed here; the golden text
    // below covers the whole row.
    EXPECT_EQ(rtl::Copy(Desde(Linha(1, 33), 64), 1, 6), "  12,3");
    EXPECT_EQ(Desde(Linha(1, 34), 28), "A TRANSPORTAR....    140,00");
    EXPECT_EQ(Desde(Linha(1, 63), 86), "000088");
    EXPECT_EQ(Desde(Linha(2, 20), 10), "DE TRANSPORTE .....  140,00");
    EXPECT_EQ(rtl::Copy(Linha(2, 21), 1, 16), "  215 SERVICO 15");
    EXPECT_EQ(rtl::Copy(Desde(Linha(2, 34), 7), 1, 20), "SERVICO PRESTADO CON");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "sinclove_15_itens.txt", rd.Text());
}

}  // namespace
}  // namespace velta::test
