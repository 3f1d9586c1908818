// The Sorbique and Gravunel forms with product and service areas: the page
// breaks of each area, the withholding lines, the tax notes of a sale to a
// public body, and the marks of a previewed or printed job.

#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Gravunel.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Sorbique.h"

namespace velta::test {
namespace {

class AreasAvulsaTest : public NotaAvulsaTest {
protected:
    // The note's items become products.
    void ComoProdutos(int nota) {
        Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P' WHERE SEQUENCIAL_NOTA_SAIDA = " +
             std::to_string(nota));
    }
    // A service `n` of the note worth `valor`, `irrf`% withheld.
    void ServicoDaNota(int nota, int n, const std::string& descricao, double valor, double irrf) {
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, IRRF) VALUES (" +
            std::to_string(nota * 100 + 50 + n) + ", " + std::to_string(50 + n) + ", " +
            std::to_string(nota) + ", 'S', '" + descricao + "', 'UN', 1, " + std::to_string(valor) +
            ", " + std::to_string(valor) + ", " + std::to_string(irrf) + ")");
    }
};

TEST_F(AreasAvulsaTest, SorbiqueQuebraAposODecimoProdutoEMarcaSoOQueNaoFoiVisualizado) {
    NotaAvulsa(1, 11, 321);
    ComoProdutos(1);
    Seleciona({1});
    // The set-up leaves the preview on: shown without a print button,
    // nothing stored.
    Imprime(ex_impressao_nota_avulsa_sorbique);
    EXPECT_EQ(tela.dialogos, 0);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(rd.OpcoesPreview.BotaoImprimir, textprint::ButtonState::Inativo);
    EXPECT_EQ(Estado(1), "321 G");
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 72);
    EXPECT_EQ(rd.Pages()[0].Setup().columns, 83);
    EXPECT_EQ(Colocado(1, 6, 70), "000321");
    EXPECT_EQ(Colocado(1, 34, 8), "SERVICO 10");
    EXPECT_EQ(Colocado(1, 35, 28), "A TRANSPORTAR....    100,00");
    EXPECT_EQ(Colocado(1, 47, 2), "**********");
    EXPECT_EQ(Colocado(1, 42, 70), "<nada>");  // no services
    EXPECT_EQ(Colocado(1, 69, 71), "000321");
    EXPECT_EQ(Colocado(2, 18, 74), "08:30:00");
    EXPECT_EQ(Colocado(2, 25, 8), "DE TRANSPORTE ..... 100,00");
    EXPECT_EQ(Colocado(2, 26, 8), "SERVICO 11");
    EXPECT_EQ(Colocado(2, 47, 70), "    110,00");
    EXPECT_EQ(Colocado(1, 21, 8), "31/12/2026");

    // Printed with the preview switched off: marked with its own number.
    registro->desligaPreview = true;
    Imprime(ex_impressao_nota_avulsa_sorbique);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(1), "321 I");
    EXPECT_EQ(NumeroTitulo(1), "321-1");
}

// A service of 28 characters takes its last character in the next pass;
// each withholding line shows the tax withheld so far.
TEST_F(AreasAvulsaTest, SorbiqueImprimeOsServicosComARetencaoAcumulada) {
    NotaAvulsa(1, 0, 40);
    ServicoDaNota(1, 1, "CONSULTORIA TECNICA MENSAL X", 100, 1.5);
    ServicoDaNota(1, 2, "MANUTENCAO", 200, 1.5);
    Seleciona({1});
    registro->desligaPreview = true;
    Imprime(ex_impressao_nota_avulsa_sorbique);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Colocado(1, 39, 8), "CONSULTORIA TECNICA MENSAL ");
    EXPECT_EQ(Colocado(1, 40, 8), "X");
    EXPECT_EQ(Colocado(1, 41, 8), "Imposto de Renda Retido na Fonte 1,50");
    EXPECT_EQ(Colocado(1, 42, 8), "MANUTENCAO");
    EXPECT_EQ(Colocado(1, 43, 8), "Imposto de Renda Retido na Fonte 4,50");
    EXPECT_EQ(Colocado(1, 44, 70), "    300,00");
    EXPECT_EQ(Estado(1), "40 I");
}

// From line 59: a public body's discounted ICMS and the additional
// observations, or the reduced ICMS bases; nothing for a sale of known
// products without them.
TEST_F(AreasAvulsaTest, SorbiqueImprimeAsNotasDeOrgaoPublicoOuDaBaseReduzida) {
    Exec("INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA) VALUES ('000')");
    struct Caso {
        int orgaoPublico;
        double reducaoGrupo;
        const char* linha59;
        const char* linha60;
    };
    const Caso casos[] = {{1, 0, "Valor do ICMS descontado R$ 2,16", "ENTREGA NO ALMOXARIFADO"},
                          {0, 10, "Base Calc.Reduzida12%.R$", "ICMS CONFORME RICMS/SP ART. 52"},
                          {0, 0, "ICMS CONFORME RICMS/SP ART. 52", "<nada>"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha59);
        for (const char* tabela :
             {"VELTA_MAT.ITEM_NOTA_SERVICO", "VELTA_MAT.NOTA_SAIDA",
              "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER", "VELTA_FIS.TRIBUTACAO_SAIDA"})
            Exec(std::string("DELETE FROM ") + tabela + " WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        NotaAvulsa(1, 2, 70);
        ComoProdutos(1);
        Exec(
            "UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 101, REDUCAO_BASE_ICMS = 10 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'ENTREGA NO ALMOXARIFADO'");
        Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = " +
             std::to_string(c.orgaoPublico));
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = " + std::to_string(c.reducaoGrupo));
        Exec(
            "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "TIPO_IMPOSTO, ALIQUOTA, BASE_CALCULO) VALUES (1, 1, 1, 12, 18)");
        Seleciona({1});
        registro->desligaPreview = true;
        Imprime(ex_impressao_nota_avulsa_sorbique);
        EXPECT_EQ(Colocado(1, 59, 2), c.linha59);
        EXPECT_EQ(Colocado(1, 60, 2), c.linha60);
        if (c.reducaoGrupo > 0) {
            EXPECT_EQ(Colocado(1, 59, 29), "     18,00");
        }
    }
}

// Twelve products break after the tenth; the carrier's "." prints as it
// is; previewed, the job is marked only when printed from the preview.
TEST_F(AreasAvulsaTest, GravunelQuebraAposODecimoProdutoEMarcaOQueSaiDaVisualizacao) {
    NotaAvulsa(1, 12, 77);
    ComoProdutos(1);
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET CGC = '.'");
    Seleciona({1});
    tela.confirma = false;
    Imprime(ex_impressao_nota_avulsa_gravunel);
    EXPECT_EQ(registro->setups, 0);
    EXPECT_EQ(Paginas(), 0);

    tela.confirma = true;
    Imprime(ex_impressao_nota_avulsa_gravunel);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(Estado(1), "77 G");
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(rd.Pages()[0].Setup().columns, 175);
    EXPECT_EQ(Colocado(1, 4, 155), "000077");
    EXPECT_EQ(Colocado(1, 40, 11), "SERVICO 10");
    EXPECT_EQ(Colocado(1, 41, 28), "A TRANSPORTAR....    100,00");
    EXPECT_EQ(Colocado(1, 60, 145), "**********");
    EXPECT_EQ(Colocado(1, 90, 151), "000077");
    EXPECT_EQ(Colocado(2, 20, 152), "08:30:00");
    EXPECT_EQ(Colocado(2, 31, 8), "DE TRANSPORTE ..... 100,00");
    EXPECT_EQ(Colocado(2, 32, 11), "SERVICO 11");
    EXPECT_EQ(Colocado(2, 33, 11), "SERVICO 12");
    EXPECT_EQ(Colocado(2, 67, 135), ".");
    EXPECT_EQ(Colocado(2, 60, 145), "    120,00");
    EXPECT_EQ(Colocado(1, 25, 52), "    120,00");

    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(ex_impressao_nota_avulsa_gravunel);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(1), "77 I");
    EXPECT_EQ(NumeroTitulo(1), "77-1");
}

}  // namespace
}  // namespace velta::test
