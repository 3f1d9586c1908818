// The two Lomberica forms: a return not yet printed numbered under the lock
// (six trailing zeros skipped) and printed as its last six digits, the
// inbound note's rural property in place of the client's address, rows
// counted into pages of 20 with the total carried, the newer form's IPI
// columns.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "platform/textprint/Page.h"

using namespace velta;
using namespace velta::test;

namespace {

class LombericaDevolucaoTest : public DevolucaoTest {
protected:
    void Uma(int id, int itens, const std::string& situacao = "P",
             const std::string& situacaoNota = "G") {
        Devolucao d;
        d.id = id;
        d.itens = itens;
        d.situacao = situacao;
        d.situacaoNota = situacaoNota;
        Cria(d);
    }
    // The text placed at the position, cut to `largura`, trailing blanks
    // cut.
    std::string Em(int pagina, int linha, int coluna, int largura) const {
        std::string texto = "<nada>";
        for (const textprint::PlacedText& t : rd.Pages().at(pagina - 1).Texts())
            if (t.row == linha && t.column == coluna)
                texto = t.text.substr(0, largura);
        texto.erase(texto.find_last_not_of(' ') + 1);
        return texto;
    }
};

TEST_F(LombericaDevolucaoTest, NumeraSobATravaEImprimeOsSeisUltimosDigitos) {
    struct Caso {
        double ultimo;
        const char* impresso;
        const char* estado;
    };
    const Caso casos[] = {
        {999999, "000001", "I 1000001"},
        {1234566, "234567", "I 1234567"},
        {41, "42", "I 42"},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        Uma(++id, 1);
        Sequencia(1, c.ultimo);
        Seleciona({id});
        Imprime(ex_impressao_nota_devolucao_lomberica);
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(Em(1, 3, 130, 7), c.impresso);
        EXPECT_EQ(Em(1, 64, 124, 7), c.impresso);
        EXPECT_EQ(Estado(id), c.estado);
    }
    EXPECT_EQ(registro->setups, 0);
    // Two returns of one company get consecutive numbers; a reprint and a
    // return whose inbound note is cancelled print their note's number and
    // write nothing.
    Uma(4, 1);
    Uma(5, 1);
    Uma(6, 1, "I");
    Uma(7, 1, "P", "C");
    Seleciona({4, 5, 6, 7});
    Imprime(ex_ImpressaoNotaDevolucaoLombericaNovo);
    ASSERT_EQ(Paginas(), 4);
    EXPECT_EQ(Em(1, 3, 130, 7), "43");
    EXPECT_EQ(Em(2, 3, 130, 7), "44");
    EXPECT_EQ(Em(3, 3, 130, 7), "1006");
    EXPECT_EQ(Em(4, 3, 130, 7), "1007");
    EXPECT_EQ(Estado(4), "I 43");
    EXPECT_EQ(Estado(5), "I 44");
    EXPECT_EQ(Estado(6), "I ");
    EXPECT_EQ(Estado(7), "P ");
    EXPECT_EQ(Sequencia(1), "44");
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(LombericaDevolucaoTest, VinteLinhasContadasCabemEVinteEUmaQuebram) {
    // Ten items with their ICMS notes: 20 counted lines on lines 19 to 38.
    Uma(1, 10);
    Seleciona({1});
    Imprime(ex_impressao_nota_devolucao_lomberica);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 19, 24, 7), "    101");
    EXPECT_EQ(Em(1, 20, 33, 80), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(1, 37, 24, 7), "    110");
    // The return's observation, whose lines 36 to 38 the rows take, prints
    // below them.
    EXPECT_EQ(Em(1, 38, 33, 80), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(1, 39, 33, 80), "MERCADORIA AVARIADA NO TRANSPORTE");
    // 21 plain items (the second return, number 2): 19 on the first page, the carry, the rest below
    // the brought-forward line.
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    Uma(2, 21);
    Seleciona({2});
    Imprime(ex_impressao_nota_devolucao_lomberica);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 37, 24, 7), "    119");
    EXPECT_EQ(Em(1, 38, 32, 40), "A TRANSPORTAR....    475,00");
    EXPECT_EQ(Em(1, 41, 24, 6), "******");
    EXPECT_EQ(Em(1, 50, 64, 8), "DIVERSAS");
    EXPECT_EQ(Em(1, 64, 124, 7), "2");
    EXPECT_EQ(Linha(1, 36).find("MERCADORIA"), std::string::npos);
    EXPECT_EQ(Em(2, 19, 32, 40), "DE TRANSPORTE .....  475,00");
    EXPECT_EQ(Em(2, 20, 24, 7), "    120");
    EXPECT_EQ(Em(2, 21, 24, 7), "    121");
    EXPECT_EQ(Em(2, 36, 33, 80), "MERCADORIA AVARIADA NO TRANSPORTE");
    EXPECT_EQ(Em(2, 41, 105, 21), "             2.625,00");
    EXPECT_EQ(Linha(2, 41).find('*'), std::string::npos);
}

TEST_F(LombericaDevolucaoTest, APropriedadeDaNotaDeEntradaEAsColunasDoIpi) {
    Uma(1, 1);
    Exec(
        "INSERT INTO VELTA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, "
        "CIDADE, CEP, UF, INSCRICAO_ESTADUAL, CNPJ, TELEFONE) VALUES (8, 'SITIO SAO JOSE', "
        "'ZONA RURAL', 'TATUI', '18270-000', 'SP', '987.654.321', '12345678000199', "
        "'15 3251-0000')");
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 8");
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_ICMS = NULL");
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_POSTO_FISCAL = '0123'");
    Seleciona({1});
    Imprime(ex_ImpressaoNotaDevolucaoLombericaNovo);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 11, 24, 40), "10- Açougue Bom Corte Ltda");
    EXPECT_EQ(Em(1, 11, 101, 20), "12345678000199");
    EXPECT_EQ(Em(1, 13, 24, 40), "SITIO SAO JOSE");
    EXPECT_EQ(Em(1, 13, 81, 20), "ZONA RURAL");
    EXPECT_EQ(Em(1, 13, 109, 9), "18270-000");
    EXPECT_EQ(Em(1, 15, 24, 20), "TATUI");
    EXPECT_EQ(Em(1, 15, 75, 15), "15 3251-0000");
    EXPECT_EQ(Em(1, 15, 102, 20), "987.654.321");
    EXPECT_EQ(Em(1, 53, 78, 40), "CODIGO DO POSTO FISCAL: 0123");
    // The newer form's item line: a missing ICMS rate is the percent sign.
    EXPECT_EQ(Em(1, 19, 80, 3), "000");
    EXPECT_EQ(Em(1, 19, 88, 10), "     2,000");
    EXPECT_EQ(Em(1, 19, 111, 11), "      25,00");
    EXPECT_EQ(Em(1, 19, 123, 3), "  %");
    EXPECT_EQ(Em(1, 19, 127, 2), " 5");
    EXPECT_EQ(Em(1, 19, 129, 9), "     6,25");
    EXPECT_EQ(Em(1, 41, 105, 21), "               125,00");
    EXPECT_EQ(Em(1, 50, 30, 1), "0");
}

}  // namespace
