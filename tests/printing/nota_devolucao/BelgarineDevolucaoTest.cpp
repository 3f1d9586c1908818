// The Belgarine form: printed at once on 66 x 140, items carried over as
// many sheets as they need with each ICMS group note below its item, the
// return note's own number (its last six digits), the situation alone
// written unless the note is cancelled.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"

using namespace velta;
using namespace velta::test;

namespace {

class BelgarineDevolucaoTest : public DevolucaoTest {
protected:
    // A new return of `itens` rows and `notas` invoices, selected.
    void Uma(int itens, int notas = 1, const std::string& situacaoNota = "G") {
        Devolucao d;
        d.id = ++id;
        d.itens = itens;
        d.notas = notas;
        d.situacaoNota = situacaoNota;
        Cria(d);
        Seleciona({id});
    }
    void SemNotaDoGrupo() { Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL"); }

    int id = 0;
};

// Seventeen items with their ICMS notes take 34 lines of a sheet planned
// for 17: the rows run onto the totals and the return does not fit its form.
// Nothing prints and the return is not marked.
TEST_F(BelgarineDevolucaoTest, UmaDevolucaoAlemDoPlanoNaoCabeENaoMarca) {
    Uma(17);
    const std::string antes = Estado(id);
    EsperaErro([this] { Imprime(ex_impressao_nota_devolucao_belgarine); },
               "A nota não cabe no formulário: ");
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(registro->previews, 0);
    EXPECT_EQ(Estado(id), antes);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(BelgarineDevolucaoTest, PlanejaAsFolhasELevaOTotalDeUmaAOutra) {
    SemNotaDoGrupo();
    Uma(17);
    Imprime(ex_impressao_nota_devolucao_belgarine);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(tela.dialogos, 0);
    EXPECT_EQ(Em(1, 21, 1, 8), "     101");
    EXPECT_EQ(Em(1, 37, 1, 8), "     117");
    // The return's observation below the rows that take its line 36.
    EXPECT_EQ(Linha(1, 36).find("MERCADORIA"), std::string::npos);
    EXPECT_EQ(Em(1, 38, 30, 40), "MERCADORIA AVARIADA NO TRANSPORTE");
    EXPECT_EQ(Em(1, 42, 114, 21), "             2.125,00");

    Uma(19);
    Imprime(ex_impressao_nota_devolucao_belgarine);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 38, 1, 8), "     118");
    EXPECT_EQ(Em(1, 39, 28, 40), "A TRANSPORTAR....    2.250,00");
    EXPECT_EQ(Em(1, 42, 14, 6), "******");
    EXPECT_EQ(Em(1, 51, 127, 7), "*******");
    EXPECT_EQ(Em(1, 63, 124, 6), "1002");
    EXPECT_EQ(Em(2, 21, 10, 40), "DE TRANSPORTE .....  2.250,00");
    EXPECT_EQ(Em(2, 22, 1, 8), "     119");
    EXPECT_EQ(Em(2, 12, 104, 9), "13010-000");
    EXPECT_EQ(Em(2, 42, 114, 21), "             2.375,00");
    EXPECT_EQ(Em(2, 62, 124, 6), "1002");
    for (int linha : {42, 44, 47, 49, 51})
        EXPECT_EQ(Linha(2, linha).find('*'), std::string::npos) << linha;
    // Only the situation is written.
    EXPECT_EQ(Estado(id), "I ");
}

TEST_F(BelgarineDevolucaoTest, ANotaDoGrupoIcmsVemSobOItemEConta) {
    // 18 items of two lines each fill two sheets; the full second sheet
    // starts a third for the totals.
    Uma(18);
    Imprime(ex_impressao_nota_devolucao_belgarine);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Em(1, 21, 1, 8), "     101");
    EXPECT_EQ(Em(1, 22, 15, 80), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(1, 37, 1, 8), "     109");
    EXPECT_EQ(Em(1, 39, 28, 40), "A TRANSPORTAR....    1.125,00");
    EXPECT_EQ(Em(2, 21, 10, 40), "DE TRANSPORTE .....  1.125,00");
    EXPECT_EQ(Em(2, 22, 1, 8), "     110");
    EXPECT_EQ(Em(2, 23, 15, 80), "ICMS CONFORME RICMS/SP ART. 52");
    // A sheet after a brought-forward line holds one line less.
    EXPECT_EQ(Em(2, 39, 15, 80), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(2, 40, 28, 40), "A TRANSPORTAR....    2.250,00");
    EXPECT_EQ(Linha(3, 21), "");
    EXPECT_EQ(Em(3, 42, 114, 21), "             2.250,00");
}

TEST_F(BelgarineDevolucaoTest, NumeroAliquotaObservacaoVolumesENotasDevolvidas) {
    Uma(2, 6);
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 1234567");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 3");
    Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = '" + std::string(80, 'A') +
         std::string(80, 'B') + std::string(80, 'C') + std::string(10, 'D') + "'");
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_ICMS = NULL");
    // Under form control the note's own number prints too.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    Imprime(ex_impressao_nota_devolucao_belgarine);
    ASSERT_EQ(Paginas(), 1);
    for (int linha : {3, 62})
        EXPECT_EQ(Em(1, linha, 124, 7), "234567") << linha;
    EXPECT_EQ(Em(1, 2, 109, 2), "X");
    EXPECT_EQ(Em(1, 21, 132, 5), "    %");
    EXPECT_EQ(Em(1, 36, 30, 81), std::string(80, 'A'));
    EXPECT_EQ(Em(1, 37, 30, 81), std::string(80, 'B'));
    EXPECT_EQ(Em(1, 38, 30, 81), std::string(80, 'C'));
    EXPECT_EQ(Em(1, 51, 4, 4), "18");
    EXPECT_EQ(Em(1, 53, 23, 40), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(1, 54, 23, 21), "NOTA FISCAL Nro. 5011");
    EXPECT_EQ(Em(1, 57, 23, 21), "NOTA FISCAL Nro. 5014");
    EXPECT_EQ(Linha(1, 58), "");
    EXPECT_EQ(Em(1, 10, 90, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(1, 10, 2, 30), "Açougue Bom Corte Ltda");
    EXPECT_EQ(Estado(id), "I ");
}

TEST_F(BelgarineDevolucaoTest, UmaNotaCanceladaImprimeENadaGrava) {
    Uma(2, 1, "C");
    Imprime(ex_impressao_nota_devolucao_belgarine);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 21, 132, 5), "  12%");
    EXPECT_EQ(Estado(id), "P ");
}

}  // namespace
