// The Zandrovi form (17 lines a form, body observations broken at carriage
// returns, the carrier's document by its person type) and the Lomberica
// forms (the screen's rural property, six digits, 14 lines a form).

#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaLombericaNovo.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Lomberica.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Zandrovi.h"

namespace velta::test {
namespace {

// Adds a carrier with a person type and rural properties to the common fixture, as the two form
// families read one or the other.
class ZandroviLombericaAvulsaTest : public NotaAvulsaTest {
protected:
    // The base set-up goes first, since the statements here update carrier rows it has stored. The
    // document is stored as 14 bare digits, so any punctuation on paper comes from the form.
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) "
            "VALUES (8, 80, 'TRANSPORTES RAPIDO SUL', 'J')");
        Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 8, CGC = '44555666000181'");
    }
    // With the default length the result runs to the end of the line, so a comparison also proves
    // that nothing follows the expected text.
    std::string Em(int pagina, int linha, int coluna, int tamanho = 200) const {
        return rtl::Copy(Linha(pagina, linha), coluna, tamanho);
    }
    // Stores a city, a postal code in that city and a property with that code. The property row
    // holds neither city nor UF, so a form that prints them must go through the postal code. The
    // id becomes the fifth digit, 1 giving 75901-000, so it has to be a single digit. An empty
    // cnpj is stored as NULL.
    void Propriedade(int id, const std::string& cnpj) {
        Exec("INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, DESCRICAO, UF) VALUES (" +
             std::to_string(id) + ", " + std::to_string(id) + ", 'RIO VERDE', 'GO')");
        Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('7590" + std::to_string(id) +
             "-000', " + std::to_string(id) + ")");
        Exec(
            "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, "
            "NUMERO, BAIRRO, CEP, INSCRICAO_PRODUTOR, CNPJ) VALUES (" +
            std::to_string(id) + ", 'FAZENDA', 'FAZENDA BOA VISTA', 'KM 12', 'ZONA RURAL', '7590" +
            std::to_string(id) + "-000', '1098765', " + (cnpj.empty() ? "NULL" : "'" + cnpj + "'") +
            ")");
    }
};

TEST_F(ZandroviLombericaAvulsaTest,
       ZandroviDezessetLinhasCabemEADecimaOitavaVaiAoFormularioSeguinte) {
    // The body observations are cleared below, so the items alone fill the rows: 17 take one form
    // and 18 take two, three pages in all. One dialog and one set-up serve both notes.
    NotaAvulsa(1, 17, 91);
    NotaAvulsa(2, 18, 92);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL");
    Seleciona({1, 2});
    Imprime(ex_impressao_nota_avulsa_zandrovi);
    EXPECT_EQ(tela.dialogos, 1);
    EXPECT_EQ(registro->setups, 1);
    ASSERT_EQ(Paginas(), 3);
    // Items start on row 19, so the 17th stands on 19 + 16 = 35.
    EXPECT_EQ(Em(1, 35, 2, 19), "    217     SERVICO");
    EXPECT_EQ(Linha(1, 36), "");
    EXPECT_EQ(Em(2, 35, 2, 19), "    217     SERVICO");
    // The carried sum is 17 items of 10,00. A form that is not the note's last shows asterisks in
    // place of its total.
    EXPECT_EQ(Em(2, 36, 28), "A TRANSPORTAR....    170,00");
    EXPECT_EQ(Em(2, 42, 12, 6), "******");
    EXPECT_EQ(Em(2, 63, 40, 10), "70 - ACOUG");
    EXPECT_EQ(Em(3, 3, 144, 6), "000092");
    // The brought-forward line takes row 19 itself, which pushes item 18 down to row 20.
    EXPECT_EQ(Em(3, 19, 10), "DE TRANSPORTE .....  170,00");
    EXPECT_EQ(Em(3, 20, 2, 19), "    218     SERVICO");
    EXPECT_EQ(Em(3, 47, 128), "44.555.666/0001-81");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "zandrovi_18_itens.txt", rd.Text());
    EXPECT_EQ(Estado(1), "91 I");
    EXPECT_EQ(Estado(2), "92 I");
}

TEST_F(ZandroviLombericaAvulsaTest, ZandroviQuebraAsObservacoesNosRetornosDeCarro) {
    NotaAvulsa(1, 1, 93);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'AB' || CHR(13) || CHR(10) || 'CD' "
        "|| CHR(13) || CHR(13) || 'EF'");
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_zandrovi);
    // The single item is on row 19 and the text starts below it. Each CR ends a line and the LF
    // after the first CR leaves no trace, while the two CRs in a row give the empty row 22.
    EXPECT_EQ(Linha(1, 20), "AB");
    EXPECT_EQ(Linha(1, 21), "CD");
    EXPECT_EQ(Linha(1, 22), "");
    EXPECT_EQ(Linha(1, 23), "EF");
}

// The carrier's document by its person type; one without digits stops
// the run and nothing is marked.
TEST_F(ZandroviLombericaAvulsaTest, ZandroviMascaraODocumentoDaTransportadora) {
    struct Caso {
        const char *tipo, *cgc, *impresso;
    };
    // J takes the 14-digit mask and F the 11-digit one. Text without digits prints unchanged for J
    // with "." and for X with "ABC"; for F it raises, which the null expected text stands for.
    const Caso casos[] = {{"J", "44555666000181", "44.555.666/0001-81"},
                          {"F", "12345678901", "123.456.789-01"},
                          {"J", ".", "."},
                          {"X", "ABC", "ABC"},
                          {"F", "SEM DOC", nullptr}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        // Each case gets a note of its own, so its state starts at G whatever the earlier cases
        // did.
        ++id;
        Exec(std::string("UPDATE VELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + c.tipo +
             "' WHERE ID_ENTIDADE = 8");
        Exec(std::string("UPDATE VELTA_VEN.TRANSPORTADORA SET CGC = '") + c.cgc + "'");
        NotaAvulsa(id, 1, id);
        Seleciona({id});
        if (c.impresso == nullptr) {
            EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_zandrovi), rtl::Exception);
            EXPECT_EQ(Estado(id), std::to_string(id) + " G");
            EXPECT_FALSE(rd.Aberto());
        } else {
            Imprime(ex_impressao_nota_avulsa_zandrovi);
            EXPECT_EQ(Em(1, 47, 128), c.impresso);
        }
    }
    // A cancelled print dialog opens nothing.
    tela.confirma = false;
    NotaAvulsa(9, 1, 9);
    Seleciona({9});
    Imprime(ex_impressao_nota_avulsa_zandrovi);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(9), "9 G");
    // Four of the five cases printed; the failed one and the cancelled dialog add nothing to the
    // count.
    EXPECT_EQ(registro->impressoes, 4);
}

TEST_F(ZandroviLombericaAvulsaTest, LombericaEnderecaAPropriedadeDaTelaComSeuCnpj) {
    Propriedade(1, "12.345.678/0001-90");
    Propriedade(2, "");
    NotaAvulsa(1, 1, 11);
    NotaAvulsa(2, 1, 12);
    Seleciona({1, 2});
    // The property is chosen once on the screen and addresses both notes of the run.
    tela.propriedade = rtl::Variant(1);
    Imprime(ex_impressao_nota_avulsa_lomberica);
    ASSERT_EQ(Paginas(), 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(Colocado(p, 11, 101), "12.345.678/0001-90");
        EXPECT_EQ(Colocado(p, 13, 24), "FAZENDA BOA VISTA KM 12");
        EXPECT_EQ(Colocado(p, 15, 24), "RIO VERDE");
        EXPECT_EQ(Colocado(p, 15, 92), "GO");
        EXPECT_EQ(Colocado(p, 15, 102), "1098765");
    }
    // The run also writes the UF of the property's city to the note.
    EXPECT_EQ(
        Scalar("SELECT UF FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2").AsString(),
        "GO");
    // A property without a CNPJ prints the client's; no property, the
    // client's address.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    // Property 2 has a NULL CNPJ, so only the document falls back to the client's, printed as bare
    // digits; the address is still the property's.
    tela.propriedade = rtl::Variant(2);
    Imprime(ex_impressao_nota_avulsa_lomberica);
    EXPECT_EQ(Colocado(1, 11, 101), "11222333000181");
    EXPECT_EQ(Colocado(1, 13, 24), "FAZENDA BOA VISTA KM 12");
    tela.propriedade = rtl::Variant::Null();
    // Both notes are already marked by the run before, and they print again all the same.
    Imprime(ex_impressao_nota_avulsa_lomberica);
    EXPECT_EQ(Colocado(1, 13, 24), "Rua das Palmeiras 120");
    EXPECT_EQ(Colocado(1, 15, 24), "Campinas");
}

// The number each case prints at the head and the foot, and stores.
TEST_F(ZandroviLombericaAvulsaTest, LombericaNumeraComSeisDigitos) {
    struct Caso {
        const char* controla;
        double sequencia, numero;
        const char* situacao;
        const char *impresso, *estado;
    };
    const Caso casos[] = {{"1", 999999, 0, "G", "000001", "1000001 I"},
                          {"1", 41, 0, "G", "42", "42 I"},
                          {"1", 41, 1234567, "I", "234567", "1234567 I"},
                          {"0", 41, 77, "G", "77", "77 I"}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        ++id;
        ControlaFormulario(c.controla);
        Sequencia(1, c.sequencia);
        NotaAvulsa(id, 1, c.numero, c.situacao);
        Seleciona({id});
        Imprime(ex_impressao_nota_avulsa_lomberica);
        // Head and foot must carry the same digits, while the database keeps the whole number.
        EXPECT_EQ(Colocado(1, 3, 130), c.impresso);
        EXPECT_EQ(Colocado(1, 64, 124), c.impresso);
        EXPECT_EQ(Estado(id), c.estado);
    }
    // The title line shows the whole number.
    EXPECT_EQ(Colocado(1, 16, 45), "Titulo : 77-1  VENC : 31/12/2026 Valor : 10");
}

TEST_F(ZandroviLombericaAvulsaTest, LombericaQuatorzeLinhasNaoQuebramEQuinzeSim) {
    NotaAvulsa(1, 14, 21);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_lomberica);
    EXPECT_EQ(Paginas(), 1);

    NotaAvulsa(2, 15, 22);
    Seleciona({2});
    Imprime(ex_impressao_nota_avulsa_lomberica);
    ASSERT_EQ(Paginas(), 2);
    // Items fill rows 19 to 32, so the 14th is the last on the form and 14 x 10,00 = 140,00 is
    // carried.
    EXPECT_EQ(Colocado(1, 32, 33), "SERVICO 14");
    EXPECT_EQ(Colocado(1, 34, 32), "A TRANSPORTAR....    140,00");
    EXPECT_EQ(Colocado(1, 41, 24), "******");
    EXPECT_EQ(Colocado(1, 53, 78), "CODIGO DO POSTO FISCAL: 000000");
    EXPECT_EQ(Colocado(2, 13, 109), "13010-000");
    // Unlike on the Zandrovi form, the brought-forward line has row 18 to itself, and the next
    // item still starts on row 19.
    EXPECT_EQ(Colocado(2, 18, 32), "DE TRANSPORTE .....  140,00");
    EXPECT_EQ(Colocado(2, 19, 33), "SERVICO 15");
    EXPECT_EQ(Colocado(2, 43, 105), "               150,00");
    // The 8-inch line at 17 cpi holds every position of the form.
    EXPECT_FALSE(rd.HasOverflow());
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "lomberica_15_itens.txt", rd.Text());
    EXPECT_EQ(Estado(2), "22 I");
}

// The ICMS-group observation of an item's product: a blank line, then 55
// characters and the next 100 in comp17.
TEST_F(ZandroviLombericaAvulsaTest, LombericaImprimeAsObservacoesDoGrupoDeIcmsEntreOsItens) {
    // A text of 56 characters leaves just the final Z for the second row. One of 200 fills it with
    // characters 56 to 155, all G, so the Z must not show there.
    for (int tamanho : {56, 200}) {
        SCOPED_TRACE(tamanho);
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + std::string(tamanho - 1, 'G') +
             "Z'");
        // The length doubles as note key and number. Both items are then moved to product 101, yet
        // the observation comes once, below the second item.
        NotaAvulsa(tamanho, 2, tamanho);
        Exec(
            "UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 101 WHERE "
            "SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(tamanho));
        Seleciona({tamanho});
        Imprime(ex_impressao_nota_avulsa_lomberica);
        EXPECT_EQ(Colocado(1, 20, 33), "SERVICO 2");
        // Colocado answers "<nada>" where nothing was placed, which is how the blank row is
        // recognised.
        EXPECT_EQ(Colocado(1, 21, 24), "<nada>");
        EXPECT_EQ(Colocado(1, 22, 24), std::string(55, 'G'));
        EXPECT_EQ(Colocado(1, 23, 24), tamanho == 56 ? std::string("Z") : std::string(100, 'G'));
        // Finding the entry at position 0 means the style listing begins with this 55-character
        // run, so no styled text comes before it.
        EXPECT_EQ(EstilosDasPaginas(rd).find("1 22 24 55"), 0u) << EstilosDasPaginas(rd);
    }
}

TEST_F(ZandroviLombericaAvulsaTest, LombericaNovoImprimeAAliquotaEOValorDoIpi) {
    NotaAvulsa(1, 2, 31);
    Exec(
        "UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET IPI = 10, IPI_VALOR = 12.5 WHERE "
        "ID_ITEM_NOTA_SERVICO = 101");
    Seleciona({1});
    Imprime(ex_ImpressaoNotaAvulsaLombericaNovo);
    EXPECT_EQ(Colocado(1, 19, 127), "10%");
    // The amount is the stored 12.5, not one worked out from the rate, since 10% of 10,00 would be
    // 1,00.
    EXPECT_EQ(Colocado(1, 19, 129), "    12,50");
    // The second item has no IPI rate; its blank number still keeps the percent sign.
    EXPECT_EQ(Colocado(1, 20, 127), "  %");
    EXPECT_EQ(Colocado(1, 19, 123), "12%");
    EXPECT_EQ(Colocado(1, 19, 111), "      10,00");
    EXPECT_EQ(Estado(1), "31 I");
}

}  // namespace
}  // namespace velta::test
