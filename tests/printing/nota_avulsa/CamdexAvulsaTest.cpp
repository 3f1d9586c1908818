// The Camdex family of standalone forms: the Camdex form hands a selection
// whose highest company is 6 to the Camdex Quimica form; Camdex Quimica (13
// lines a form, due dates), Camdex (12, text lines without values) and
// Tarsilo (10) carry a full form to the next.

#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Camdex.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Tarsilo.h"

namespace velta::test {
namespace {

class CamdexAvulsaTest : public NotaAvulsaTest {
protected:
    std::string Em(int pagina, int linha, int coluna, int tamanho = 200) const {
        return rtl::Copy(Linha(pagina, linha), coluna, tamanho);
    }
    void Produtos() { Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P'"); }
    // Runs the export; the silent end of a hand-off is swallowed.
    void ImprimeCamdex() {
        try {
            Imprime(ex_impressao_nota_avulsa_camdex);
        } catch (const rtl::EAbort&) {
            repassada = true;
        }
    }
    bool repassada = false;
};

TEST_F(CamdexAvulsaTest, CamdexRepassaAEmpresaSeisAoFormularioQuimica) {
    NotaAvulsa(1, 14, 501, "G", 6);
    NotaAvulsa(2, 1, 502, "G", 2);
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) VALUES (11, 2, '2-2', 10, "
        "TO_DATE('15/01/2027', 'DD/MM/YYYY'), 5)");
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (11, 2)");
    Seleciona({1, 2});
    ImprimeCamdex();
    EXPECT_TRUE(repassada);
    EXPECT_EQ(tela.dialogos, 1);
    EXPECT_EQ(registro->setups, 0);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Em(1, 20, 6, 23), "    201         SERVICO");
    EXPECT_EQ(Em(1, 32, 6, 23), "    213         SERVICO");
    EXPECT_EQ(Em(1, 33, 28), "A TRANSPORTAR....    130,00");
    EXPECT_EQ(Em(1, 39, 12, 6), "******");
    EXPECT_EQ(Em(1, 62, 142), "000501");
    EXPECT_EQ(Em(2, 4, 144, 6), "000501");
    EXPECT_EQ(Em(2, 20, 10), "DE TRANSPORTE .....  130,00");
    EXPECT_EQ(Em(2, 21, 6, 23), "    214         SERVICO");
    EXPECT_EQ(Em(2, 21, 112, 10), "     10,00");
    EXPECT_EQ(Em(2, 21, 135, 2), "12");
    EXPECT_EQ(Em(2, 56, 5), "Data Vencimento: 31/12/2026");
    EXPECT_EQ(Em(2, 62, 31, 20), "Cliente: 70 - ACOUGU");
    // The company-2 note prints on the same form, its two due dates listed.
    EXPECT_EQ(Em(3, 4, 144, 6), "000502");
    EXPECT_EQ(Em(3, 56, 5), "Data Vencimento:  / 31/12/2026 / 15/01/2027");
    EXPECT_EQ(Estado(1), "501 I");
    EXPECT_EQ(Estado(2), "502 I");
}

TEST_F(CamdexAvulsaTest, CamdexDozeLinhasCabemELinhasDeTextoNaoTemValores) {
    NotaAvulsa(1, 13, 601, "G", 6);
    NotaAvulsa(2, 1, 602, "G", 7);
    Produtos();
    // An item without quantity is a text line: no values, not carried.
    Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Seleciona({1, 2});
    ImprimeCamdex();
    EXPECT_FALSE(repassada);
    EXPECT_EQ(registro->setups, 1);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Em(1, 31, 2, 19), "    212   SERVICO 1");
    EXPECT_EQ(Em(1, 32, 28), "A TRANSPORTAR....    120,00");
    EXPECT_EQ(Em(1, 44, 2, 16), "****************");
    EXPECT_EQ(Em(2, 4, 106, 2), "XX");
    EXPECT_EQ(Em(2, 21, 10), "DE TRANSPORTE .....  120,00");
    EXPECT_EQ(Em(2, 22, 2, 20), "    213   SERVICO 13");
    EXPECT_EQ(Em(2, 22, 120, 10), "     10,00");
    EXPECT_EQ(Em(3, 20, 2), "    201   SERVICO 1");
    EXPECT_EQ(Estado(1), "601 I");
    EXPECT_EQ(Estado(2), "602 I");
}

TEST_F(CamdexAvulsaTest, TarsiloQuebraDepoisDaDecimaLinha) {
    NotaAvulsa(1, 11, 701);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_tarsilo);
    EXPECT_EQ(registro->setups, 0);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 24, 2, 19), "    201   SERVICO 1");
    EXPECT_EQ(Em(1, 34, 28), "A TRANSPORTAR....    100,00");
    EXPECT_EQ(Em(1, 42, 12, 6), "******");
    EXPECT_EQ(Em(1, 63, 144), "000701");
    EXPECT_EQ(Em(2, 8, 102, 2), "XX");
    EXPECT_EQ(Em(2, 19, 79, 6), "CENTRO");
    EXPECT_EQ(Em(2, 25, 10), "DE TRANSPORTE .....  100,00");
    EXPECT_EQ(Em(2, 26, 2, 20), "    211   SERVICO 11");
    EXPECT_EQ(Em(2, 64, 95), "Valor Total: 110,00");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "tarsilo_11_itens.txt", rd.Text());
    EXPECT_EQ(Estado(1), "701 I");
}

// A cancelled dialog opens nothing; an empty selection opens and closes an
// empty job; a reprint writes nothing.
TEST_F(CamdexAvulsaTest, DialogoCanceladoSelecaoVaziaEReimpressao) {
    NotaAvulsa(1, 1, 801);
    Seleciona({1});
    tela.confirma = false;
    Imprime(ex_impressao_nota_avulsa_tarsilo);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(1), "801 G");
    EXPECT_EQ(registro->impressoes, 0);
    tela.confirma = true;
    Seleciona({});
    ImprimeCamdex();
    EXPECT_FALSE(repassada);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(rd.Text().find_first_not_of(" \n\f"), std::string::npos);
    NotaAvulsa(2, 1, 802, "I");
    Seleciona({2});
    Sequencia(1, 900);
    Imprime(ex_impressao_nota_avulsa_tarsilo);
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Estado(2), "802 I");
    EXPECT_EQ(Sequencia(1), "900");
}

}  // namespace
}  // namespace velta::test
