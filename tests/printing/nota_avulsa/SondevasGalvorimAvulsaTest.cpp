// The SondevasTrivancada form (amount in words, seven titles, pages of 32
// and 31 lines) and the Galvorim form (13 body lines at most).

#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaGalvorim.h"
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaSondevasTrivancada.h"

namespace velta::test {
namespace {

// Adds further titles to a note, for the two forms that print a list of instalments, and reads
// fields by page, row and column.
class SondevasGalvorimTest : public NotaAvulsaTest {
protected:
    std::string Em(int pagina, int linha, int coluna, int tamanho = 200) const {
        return rtl::Copy(Linha(pagina, linha), coluna, tamanho);
    }
    // `n` more titles of note `nota`, due on the 1st to the n-th of
    // November (earlier than the fixture's own).
    void Titulos(int nota, int n) {
        // Note 1 gets title ids from 101 and numbers from "1-2", because the fixture already
        // created "1-1". The day of the due date is `i`, so `n` may not exceed the 30 days of
        // November.
        for (int i = 1; i <= n; ++i) {
            const std::string id = std::to_string(nota * 100 + i);
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) VALUES (" +
                id + ", 1, '" + std::to_string(nota) + "-" + std::to_string(i + 1) +
                "', 10, TO_DATE('" + std::to_string(i) + "/11/2026', 'DD/MM/YYYY'), 1)");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                id + ", " + std::to_string(nota) + ")");
        }
    }
};

TEST_F(SondevasGalvorimTest, SondevasImprimeOExtensoESeteTitulosEMarcaSoASituacao) {
    NotaAvulsa(1, 3, 64);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234567.89");
    // Eight titles and the fixture's own make nine, two more than the form prints. Sorted by due
    // date, "1-2" to "1-8" remain; "1-9" and the fixture's title, due on 31/12/2026, are left out.
    Titulos(1, 8);
    Seleciona({1});
    Imprime(ex_ImpressaoNotaAvulsaSondevasTrivancada);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 88);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(tela.dialogos, 0);
    // Upper case, without accents, over two lines of 80 from line 19.
    EXPECT_EQ(Em(1, 19, 17, 15), "UM MILHAO DUZEN");
    EXPECT_NE(Em(1, 20, 17), "");
    EXPECT_EQ(rtl::Trim(Em(1, 21, 17, 80)), "");
    // The seven earliest of nine titles, on lines 18 to 24.
    EXPECT_EQ(Em(1, 18, 107, 3), "1-2");
    // The seventh takes line 24; the items start below it.
    EXPECT_EQ(Em(1, 24, 107, 3), "1-8");
    EXPECT_EQ(Em(1, 24, 149, 10), "      1,00");
    EXPECT_EQ(Em(1, 24, 1, 60).find("SERVICO"), std::string::npos);
    EXPECT_NE(Em(1, 25, 1, 60).find("SERVICO"), std::string::npos);
    EXPECT_EQ(rd.Text().find("31/12/2026"), std::string::npos);
    EXPECT_EQ(Em(1, 3, 147, 6), "000064");
    EXPECT_EQ(Em(1, 83, 147, 6), "000064");
    EXPECT_EQ(Em(1, 83, 35, 16), "Cliente: 70 - AC");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "sondevas_trivancada_extenso.txt", rd.Text());
    EXPECT_EQ(Estado(1), "64 I");
    EXPECT_EQ(NumeroTitulo(1), "64-1");
}

TEST_F(SondevasGalvorimTest, SondevasTrintaEDuasLinhasEnchemAPrimeiraFolha) {
    NotaAvulsa(1, 33, 65);
    // Without the observation the items alone fill the body: 32 of them take rows 24 to 55, 320,00
    // is carried, and item 33 prints on the second page.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL");
    Seleciona({1});
    Imprime(ex_ImpressaoNotaAvulsaSondevasTrivancada);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 55, 1, 16), "     232 SERVICO");
    EXPECT_EQ(Em(1, 56, 10), "A TRANSPORTAR....           320,00");
    EXPECT_EQ(Em(1, 59, 17, 8), "********");
    EXPECT_EQ(Em(2, 24, 10), "DE TRANSPORTE....           320,00");
    EXPECT_EQ(Em(2, 25, 1, 16), "     233 SERVICO");
    EXPECT_EQ(Em(2, 3, 147, 6), "000065");
    EXPECT_EQ(rtl::Trim(Em(2, 61, 150)), "330,00");
}

// Body lines: the items, the observation's chunks and the CIF line.
TEST_F(SondevasGalvorimTest, GalvorimTrezeLinhasCabemEADecimaQuartaRecusa) {
    struct Caso {
        int itens;
        double frete;
        bool imprime;
        int linhaCif;
    };
    // Eleven items, one observation row and the CIF row make 13 and fit; twelve with both make 14
    // and are refused; twelve without freight make 13 again. Items start on row 22, so eleven end
    // on row 32 and the CIF line falls on row 34. With five items it falls on row 28, also two
    // rows below the last.
    const Caso casos[] = {
        {11, 100, true, 34}, {12, 100, false, 0}, {5, 100, true, 28}, {12, 0, true, 0}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        NotaAvulsa(id, c.itens, id);
        // An expected CIF row of 28 also picks the case whose observation is cleared.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET FRETE = " + std::to_string(c.frete) +
             (c.linhaCif == 28 ? ", OBSERVACOES_CORPO = NULL" : "") +
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(id));
        Seleciona({id});
        if (c.imprime) {
            Imprime(ex_ImpressaoNotaAvulsaGalvorim);
        } else {
            ui->ExpectMessage("A nota possui mais itens que o permitido!");
            EXPECT_THROW(Imprime(ex_ImpressaoNotaAvulsaGalvorim), rtl::EAbort);
        }
        EXPECT_EQ(Estado(id), std::to_string(id) + (c.imprime ? " I" : " G"));
        if (c.linhaCif > 0) {
            EXPECT_EQ(Em(1, c.linhaCif, 11, 24), "VENDA SOB. CLAUSULA CIF.");
        }
    }
    // Three of the four cases print; the refused one must not reach the printer.
    EXPECT_EQ(registro->impressoes, 3);
}

TEST_F(SondevasGalvorimTest, GalvorimLevaOsTitulosPelaLinhaDaFatura) {
    NotaAvulsa(1, 2, 66);
    Titulos(1, 8);
    // Twenty extra characters make the title numbers long, so the list has to wrap within the
    // invoice rows.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = NUMERO_TITULO || '" +
         std::string(20, 'T') + "'");
    Seleciona({1});
    Imprime(ex_ImpressaoNotaAvulsaGalvorim);
    EXPECT_EQ(Em(1, 4, 96, 2), "XX");
    EXPECT_EQ(Em(1, 4, 128, 6), "000066");
    EXPECT_EQ(Em(1, 18, 1, 3), "1-2");
    // Each title takes 41 columns and 10 of space: three a line.
    EXPECT_EQ(Em(1, 18, 52, 3), "1-3");
    // Steps of 41 + 10 = 51 columns put the titles at columns 1, 52 and 103; the fourth would
    // start at 154 and moves to the next row.
    EXPECT_EQ(Em(1, 18, 103, 3), "1-4");
    EXPECT_EQ(Em(1, 19, 1, 3), "1-5");
    EXPECT_EQ(Em(1, 22, 1, 16), "  201   SERVIÇO ");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "galvorim_2_itens.txt", rd.Text());
    EXPECT_EQ(Estado(1), "66 I");
}

}  // namespace
}  // namespace velta::test
