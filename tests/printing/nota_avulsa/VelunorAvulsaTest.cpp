#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Crivetta.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Sarnelo.h"

namespace velta::test {
namespace {

class VelunorAvulsaTest : public NotaAvulsaTest {
protected:
    std::string Em(int pagina, int linha, int coluna, int tamanho) const {
        return rtl::Copy(Linha(pagina, linha), coluna, tamanho);
    }
};

// The highest company of the selection picks the branch form for every
// note, and the call ends silently.
TEST_F(VelunorAvulsaTest, AMaiorEmpresaDaSelecaoLevaTodasAsNotasAoFormularioDaFilial) {
    struct Caso {
        int empresa;
        int linhaXX, colunaXX;
    };
    for (const Caso c : {Caso{4, 3, 87}, Caso{5, 2, 85}}) {
        SCOPED_TRACE(c.empresa);
        // Company 4 gives notes 41 and 42, one value serving as key and number, so Estado(41)
        // reads "41 I". Only b is put in the company under test, yet the branch form must appear
        // on both pages.
        const int a = c.empresa * 10 + 1, b = c.empresa * 10 + 2;
        Empresa(c.empresa, "Velunor " + std::to_string(c.empresa), "FRIG");
        NotaAvulsa(a, 1, a);
        NotaAvulsa(b, 1, b, "G", c.empresa);
        Seleciona({a, b});
        // EAbort ends the call after the work is done: both pages exist and both notes are marked.
        EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_velunor), rtl::EAbort);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(rd.Pages()[0].Setup().rows, 96);
        for (int p = 1; p <= 2; ++p)
            EXPECT_EQ(Em(p, c.linhaXX, c.colunaXX, 2), "XX");
        EXPECT_EQ(Estado(a), std::to_string(a) + " I");
        EXPECT_EQ(Estado(b), std::to_string(b) + " I");
    }
}

TEST_F(VelunorAvulsaTest, VinteLinhasCabemEAVigesimaPrimeiraRecusaANota) {
    // 19 items and one observation line: 20 lines.
    NotaAvulsa(1, 19, 7);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_velunor);
    EXPECT_EQ(Estado(1), "7 I");
    EXPECT_EQ(Em(1, 52, 11, 16), "SERVICO PRESTADO");
    EXPECT_EQ(registro->impressoes, 1);

    // The CIF freight line makes the 21st.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G', FRETE = 10");
    // The expected message is registered first, because it is shown during the call below.
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_velunor), rtl::EAbort);
    // The refused note keeps number 7 and state G, the count stays at the first run's 1, and
    // neither report nor transaction is left open.
    EXPECT_EQ(Estado(1), "7 G");
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(VelunorAvulsaTest, VelunorImprimeOExtensoComOsTitulosAoLado) {
    NotaAvulsa(1, 3, 42);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_velunor);
    // Three items of 10,00 each make the 30,00 written out here.
    EXPECT_EQ(Em(1, 25, 14, 12), "TRINTA REAIS");
    EXPECT_EQ(Em(1, 25, 101, 3), "1-1");
    EXPECT_EQ(Em(1, 4, 98, 6), "000042");
    EXPECT_EQ(Em(1, 16, 1, 5), "70 - ");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "velunor_3_itens.txt", rd.Text());
}

TEST_F(VelunorAvulsaTest, CrivettaRepeteOsItensNoCanhotoEImprimeAOrigem) {
    Exec("UPDATE VELTA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1");
    NotaAvulsa(1, 20, 9);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL, OBSERVACOES_ADICIONAIS = "
        "'ENTREGA NO PERIODO DA MANHA'");
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_velunor_crivetta);
    EXPECT_EQ(Estado(1), "9 I");
    // The stub gives each of the 20 items one row: code 201 on row 72, code 220 on row 72 + 19 =
    // 91.
    EXPECT_EQ(Em(1, 72, 9, 16), "    201 SERVICO ");
    EXPECT_EQ(Em(1, 91, 9, 17), "    220 SERVICO 2");
    EXPECT_EQ(Em(1, 55, 5, 25), "MERCADORIA PRODUZIDA POR ");
    EXPECT_EQ(Em(1, 57, 5, 10), "ENTREGA NO");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "crivetta_20_itens.txt", rd.Text());
}

TEST_F(VelunorAvulsaTest, SetupCanceladoNaoImprimeNemMarca) {
    NotaAvulsa(1, 1, 5);
    Seleciona({1});
    // Cancelling the set-up is a normal return, without an exception, and the note stays at G.
    registro->cancelaSetup = true;
    Imprime(ex_impressao_nota_avulsa_velunor_sarnelo);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(1), "5 G");
}

}  // namespace
}  // namespace velta::test
