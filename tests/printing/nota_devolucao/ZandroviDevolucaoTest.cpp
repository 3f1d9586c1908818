// The Zandrovi form: after the print dialog, rows over counted pages with
// the total carried, a "KG" item's pieces and weight, the return's own
// observation on three lines, the carrier's tax number by its person type,
// the mark decided on the inbound note's situation.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "platform/textprint/Page.h"

using namespace velta;
using namespace velta::test;

namespace {

class ZandroviDevolucaoTest : public DevolucaoTest {
protected:
    void Uma(int id, int itens, const std::string& situacaoNota = "G") {
        Devolucao d;
        d.id = id;
        d.itens = itens;
        d.situacaoNota = situacaoNota;
        Cria(d);
        Seleciona({id});
    }
    // The text placed at the position, cut.
    std::string Em(int pagina, int linha, int coluna, int largura) const {
        std::string texto = "<nada>";
        for (const textprint::PlacedText& t : rd.Pages().at(pagina - 1).Texts())
            if (t.row == linha && t.column == coluna)
                texto = t.text.substr(0, largura);
        texto.erase(texto.find_last_not_of(' ') + 1);
        return texto;
    }
};

TEST_F(ZandroviDevolucaoTest, DezesseteLinhasCabemEDezoitoSeguemNaFolhaSeguinte) {
    Uma(1, 17);
    Imprime(ex_impressao_nota_devolucao_zandrovi);
    EXPECT_EQ(tela.dialogos, 1);
    EXPECT_EQ(registro->setups, 0);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 19, 2, 7), "    101");
    EXPECT_EQ(Em(1, 35, 2, 7), "    117");
    EXPECT_EQ(Em(1, 59, 2, 20), "<nada>");
    EXPECT_EQ(Estado(1), "I 1001");

    Uma(2, 18);
    Imprime(ex_impressao_nota_devolucao_zandrovi);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 36, 28, 40), "A TRANSPORTAR....    2.125,00");
    EXPECT_EQ(Em(1, 59, 2, 40), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(Em(1, 39, 12, 60), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    EXPECT_EQ(Em(1, 42, 12, 6), "******");
    EXPECT_EQ(Em(1, 63, 40, 60), "Cliente: 70 - ACOUGUE BOM CORTE LTDA");
    EXPECT_EQ(Em(1, 63, 144, 6), "001002");
    EXPECT_EQ(Em(1, 11, 146, 10), "02/12/2026");
    EXPECT_EQ(Em(2, 11, 148, 10), "02/12/2026");
    EXPECT_EQ(Em(2, 19, 10, 40), "DE TRANSPORTE .....  2.125,00");
    EXPECT_EQ(Em(2, 20, 2, 7), "    118");
    EXPECT_EQ(Em(2, 59, 2, 40), "Folha 02 / 02");
    EXPECT_EQ(Em(2, 42, 138, 14), "2.250,00");
    EXPECT_EQ(Em(2, 63, 105, 40), "Valor Total: 2.250,00");
}

TEST_F(ZandroviDevolucaoTest, QuiloObservacaoTransportadoraENotaCancelada) {
    Uma(1, 1);
    Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = '" + std::string(152, 'A') +
         std::string(152, 'B') + std::string(152, 'C') + std::string(44, 'D') + "'");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) "
        "VALUES (8, 80, 'TRANSPORTES RAPIDO', 'J')");
    Exec(
        "UPDATE VELTA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 8, CGC = '11222333000181' "
        "WHERE SEQUENCIAL_TRANSPORTADORA = 5");
    Imprime(ex_impressao_nota_devolucao_zandrovi);
    ASSERT_EQ(Paginas(), 1);
    // A "KG" item: its pieces after the description, its weight at 55 and
    // 91, no quantity at 94.
    EXPECT_EQ(Em(1, 19, 14, 60), "CORTE BOVINO 1 RESFRIADO - 002");
    EXPECT_EQ(Em(1, 19, 55, 12), "      10,000");
    EXPECT_EQ(Em(1, 19, 91, 12), "      10,000");
    EXPECT_EQ(Em(1, 19, 94, 7), "<nada>");
    EXPECT_EQ(Em(1, 19, 140, 4), "12,0");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(Em(1, 37 + n, 1, 200), std::string(152, static_cast<char>('A' + n)));
    EXPECT_EQ(Em(1, 47, 128, 20), "11.222.333/0001-81");

    // A cancelled dialog prints nothing; a cancelled note prints and writes
    // nothing.
    const int antes = registro->impressoes;
    tela.confirma = false;
    Uma(2, 1, "C");
    Imprime(ex_impressao_nota_devolucao_zandrovi);
    EXPECT_EQ(registro->impressoes, antes);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(2), "P ");
    tela.confirma = true;
    Imprime(ex_impressao_nota_devolucao_zandrovi);
    EXPECT_EQ(registro->impressoes, antes + 1);
    EXPECT_EQ(Estado(2), "P ");
}

// A carrier of kind "J" or "F" whose tax number has no digit cannot be
// masked: the run stops with the conversion error, nothing printed or
// written.
TEST_F(ZandroviDevolucaoTest, TransportadoraSemDigitosParaARodada) {
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) "
        "VALUES (8, 80, 'TRANSPORTES RAPIDO', 'J')");
    int id = 0;
    for (const char* tipo : {"J", "F"}) {
        SCOPED_TRACE(tipo);
        Uma(++id, 1);
        Exec("UPDATE VELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = '" + std::string(tipo) +
             "' WHERE ID_ENTIDADE = 8");
        Exec(
            "UPDATE VELTA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 8, CGC = NULL "
            "WHERE SEQUENCIAL_TRANSPORTADORA = 5");
        const int antes = registro->impressoes;
        EXPECT_ANY_THROW(Imprime(ex_impressao_nota_devolucao_zandrovi));
        EXPECT_EQ(registro->impressoes, antes);
        EXPECT_FALSE(rd.Aberto());
        EXPECT_EQ(Estado(id), "P ");
    }
}

}  // namespace
