/*
 * Prints standalone notes through three continuous-form exports and checks where the text lands,
 * what is stored on the note and, for carried notes, the whole output against a golden file. Each
 * test creates a note, selects it and only then prints, because the export works on the stored
 * selection. One test drives all three forms from a table, with a note that just fits and one that
 * is an item too long; the others cover texts peculiar to one form and the hand-off to another
 * form.
 */
#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Continuo.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Olvestre.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Porvenza.h"

namespace velta::test {
namespace {

class ContinuoAvulsaTest : public NotaAvulsaTest {
protected:
    // Cuts from a 1-based column; the large default length reaches the end of the line, so a
    // comparison without a length also covers everything to the right.
    std::string Em(int pagina, int linha, int coluna, int tamanho = 1000) const {
        return rtl::Copy(Linha(pagina, linha), coluna, tamanho);
    }
};

// Each continuous form: the items one page holds, then one more carried over
// to the next page.
TEST_F(ContinuoAvulsaTest, AsFolhasContinuasTransportamONotaLonga) {
    // The fields are line numbers except cabem, the items one page holds, colunaAsteriscos, a
    // 1-based column, and codigo, the 0-based offset of the first item's code.
    struct Caso {
        void (*exportada)(void*, void*);
        const char* nome;
        int cabem, primeira, aTransportar, deTransporte, asteriscos, colunaAsteriscos;
        std::size_t codigo;
    };
    // In each row primeira + cabem gives aTransportar, as in 28 + 25 = 53: the carry line comes
    // right below the last item.
    const Caso casos[] = {
        {ex_impressao_nota_avulsa_velunor_continuo, "continuo", 25, 28, 53, 28, 57, 19, 6},
        {ex_impressao_nota_avulsa_velunor_porvenza, "porvenza", 24, 28, 52, 28, 53, 18, 5},
        // Its carry line has line 51 to itself, above the totals row.
        {ex_impressao_nota_avulsa_velunor_olvestre, "olvestre", 24, 27, 51, 27, 52, 19, 6},
    };
    // Serves as both note sequence and printed number, and grows twice per form, so no note has to
    // be deleted between runs.
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        NotaAvulsa(id, c.cabem, id);
        // Without body observations, only the items count towards the page length.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL");
        Seleciona({id});
        Imprime(c.exportada);
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(Em(1, c.primeira, 1, 12).find("201"), c.codigo);
        EXPECT_EQ(Linha(1, c.aTransportar).find("TRANSPORTAR"), std::string::npos);
        EXPECT_EQ(Estado(id), std::to_string(id) + " I");

        ++id;
        NotaAvulsa(id, c.cabem + 1, id);
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL");
        Seleciona({id});
        Imprime(c.exportada);
        ASSERT_EQ(Paginas(), 2);
        // Items cost 10,00 each, so 25 of them carry 250,00.
        const std::string soma = rtl::FormatFloat("0", c.cabem * 10) + ",00";
        const std::string carry = "A TRANSPORTAR....           " + soma;
        EXPECT_EQ(Em(1, c.aTransportar, 10, static_cast<int>(carry.size())), carry);
        EXPECT_EQ(Em(1, c.asteriscos, c.colunaAsteriscos, 8), "********");
        EXPECT_EQ(Em(2, c.deTransporte, 10), "DE TRANSPORTE....           " + soma);
        // Codes run from 201, so item 26 is 226, one line below the carried sum.
        EXPECT_NE(Em(2, c.deTransporte + 1, 1, 12).find(std::to_string(200 + c.cabem + 1)),
                  std::string::npos);
        ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, std::string(c.nome) + "_transporte.txt", rd.Text());
    }
}

TEST_F(ContinuoAvulsaTest, OlvestreImprimeARazaoFixaDaEmpresa9EONumeroNosDadosAdicionais) {
    Empresa(9, "Olvestre", "FRIG");
    Exec("UPDATE VELTA_FIS.EMPRESA SET SIF = '777' WHERE CODIGO_EMPRESA = 9");
    NotaAvulsa(1, 2, 321, "G", 9);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_velunor_olvestre);
    // The company was created as plain Olvestre, so the longer name comes from the form; only the
    // SIF number is read from the company row.
    EXPECT_EQ(Em(1, 64, 3), "MERCADORIA PRODUZIDA POR OLVESTRE ALIMENTOS LTDA SIF 777");
    EXPECT_EQ(Em(1, 69, 108, 6), "000321");
    EXPECT_EQ(Em(1, 19, 17, 11), "VINTE REAIS");
}

TEST_F(ContinuoAvulsaTest, AMaiorEmpresa4LevaOFormularioContinuoACrivetta) {
    Empresa(4, "Velunor Crivetta", "FRIG");
    NotaAvulsa(1, 1, 5, "G", 4);
    Seleciona({1});
    // The abort ends the first form after the other has done the work, so the page and the printed
    // state are still there.
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_velunor_continuo), rtl::EAbort);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 96);
    EXPECT_EQ(Estado(1), "5 I");
}

}  // namespace
}  // namespace velta::test
