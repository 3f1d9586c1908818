// The Aldroveno form: every return addressed to the rural property of the
// first return's first invoice, a return on the plant's own note numbered
// under the lock (six trailing zeros skipped), the item's product note with
// its lots, the ICMS group notes and the returned invoices at the end of the
// rows, sheets planned from the rows; the mark and the lots' documents
// stored with the job's hand-off.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "nota_devolucao/PlanosDasLeituras.h"
#include "support/db/ServerDatabases.h"

using namespace velta;
using namespace velta::test;

namespace {

class AldrovenoDevolucaoTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        Exec("INSERT INTO VELTA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'BOVINOS')");
        Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_ESTOQUE) "
            "SELECT SEQUENCIAL_PRODUTO, 'KG' FROM VELTA_VEN.PRODUTO");
        Exec(
            "UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_CAIXA = 1, SEQUENCIAL_LINHA = 1");
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET TEXTO_REGISTRO_MINISTERIO = 'REG. MAPA SP-12345', "
            "TEXTO_DEVOLUCAO_EMBALAGEM = 'RUA DAS PALMEIRAS 100'");
    }
    void Uma(int id, int itens, int notas = 1) {
        Devolucao d;
        d.id = id;
        d.itens = itens;
        d.notas = notas;
        Cria(d);
    }
    // A lot of the item with its current-account entry.
    void Lote(int entrada, int item, const std::string& numero) {
        Exec(
            "INSERT INTO VELTA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
            "SEQUENCIAL_PRODUTO, DOCUMENTO) VALUES (" +
            std::to_string(entrada) + ", 1, 'LOTE')");
        Exec(
            "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, "
            "ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE, NUMERO_LOTE) VALUES (" +
            std::to_string(entrada) + ", " + std::to_string(item) + ", " + std::to_string(entrada) +
            ", '" + numero + "')");
    }
    std::string Documento(int entrada) {
        return Scalar(
                   "SELECT DOCUMENTO FROM VELTA_VEN.CONTA_CORRENTE_PRODUTO WHERE "
                   "SEQUENCIAL_CONTA_CORRENTE = " +
                   std::to_string(entrada))
            .AsString();
    }
    void SemNotas() {
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        Exec("UPDATE VELTA_VEN.PRODUTO SET OBSERVACAO = NULL");
    }
};

TEST_F(AldrovenoDevolucaoTest, NumeraPelaSequenciaEnderecaAPropriedadeECarimbaOsLotes) {
    Uma(1, 2);
    Uma(2, 1);
    Uma(3, 1, 3);
    Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET TIPO_NOTA = 'T' WHERE ID_DEVOLUCAO_CLIENTE = 3");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 101 WHERE SEQUENCIAL_NOTA_SAIDA = 31");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 230 WHERE SEQUENCIAL_NOTA_SAIDA = 32");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 105 WHERE SEQUENCIAL_NOTA_SAIDA = 33");
    Exec(
        "INSERT INTO VELTA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, "
        "CEP, UF, INSCRICAO_ESTADUAL) VALUES (3, 'FAZENDA BOA VISTA', 'ESTRADA MUNICIPAL KM 12', "
        "'ITAPETININGA', '18200-000', 'SP', '123.456.789')");
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 3 WHERE SEQUENCIAL_NOTA_SAIDA = "
        "11");
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET OBSERVACAO = 'MANTER REFRIGERADO' WHERE SEQUENCIAL_PRODUTO = "
        "1");
    Exec("UPDATE VELTA_VEN.PRODUTO SET OBSERVACAO = '" + std::string(70, 'N') +
         "' WHERE SEQUENCIAL_PRODUTO = 2");
    Lote(1, 101, "L1");
    Lote(2, 101, "L2");
    Lote(3, 201, "L3");
    Lote(4, 301, "L4");
    Sequencia(1, 1999999);
    Seleciona({1, 2, 3});
    tela.propriedade = 99;  // the screen's property is not used
    Imprime(ex_impressao_nota_devolucao_aldroveno);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(tela.dialogos, 0);
    // A next number of 2 000 000 becomes 2 000 001; the run's next one
    // follows it; the return on the client's note keeps its note's.
    EXPECT_EQ(Em(1, 61, 5, 7), "2000001");
    EXPECT_EQ(Em(2, 61, 5, 7), "2000002");
    EXPECT_EQ(Em(3, 61, 5, 7), "001003");
    EXPECT_EQ(Estado(1), "I 2000001");
    EXPECT_EQ(Estado(2), "I 2000002");
    EXPECT_EQ(Estado(3), "I ");
    EXPECT_EQ(Sequencia(1), "2000002");
    EXPECT_EQ(Documento(1), "2000001");
    EXPECT_EQ(Documento(2), "2000001");
    EXPECT_EQ(Documento(3), "2000002");
    EXPECT_EQ(Documento(4), "1003");
    // Every return is addressed to the first return's first invoice's property.
    for (int pagina : {1, 2, 3}) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(Em(pagina, 12, 2, 46), "FAZENDA BOA VISTA-ESTRADA MUNICIPAL KM 12");
        EXPECT_EQ(Em(pagina, 12, 73, 9), "18200-000");
        EXPECT_EQ(Em(pagina, 14, 2, 20), "ITAPETININGA");
        EXPECT_EQ(Em(pagina, 14, 64, 20), "123.456.789");
    }
    EXPECT_EQ(Em(1, 2, 75, 2), "XX");
    EXPECT_EQ(Em(1, 10, 64, 18), "11.222.333/0001-81");
    // The item, its product note with lots, the long note on two lines, the
    // one ICMS note of both items and the returned invoices below.
    EXPECT_EQ(Em(1, 22, 2, 6), "101");
    EXPECT_EQ(Em(1, 22, 8, 39), "CORTE BOVINO 1 RESFRIADO/BOVINOS");
    EXPECT_EQ(Em(1, 22, 48, 3), "000");
    // The unit stays beside the weight: the weight's padding takes no cells.
    EXPECT_EQ(Em(1, 22, 53, 10), "KG   2,000");
    EXPECT_EQ(Em(1, 22, 65, 10), "     12,50");
    EXPECT_EQ(Em(1, 22, 79, 11), "      25,00");
    EXPECT_EQ(Em(1, 22, 94, 4), "12%");
    EXPECT_EQ(Em(1, 23, 8, 60), "MANTER REFRIGERADO     Lotes: L1, L2");
    EXPECT_EQ(Em(1, 25, 8, 60), std::string(55, 'N'));
    EXPECT_EQ(Em(1, 26, 8, 60), std::string(15, 'N'));
    EXPECT_EQ(Linha(1, 27), "");
    EXPECT_EQ(Em(1, 28, 2, 60), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(1, 29, 2, 60), "DEVOLUCAO REFERENTE NF(s): 5011");
    EXPECT_EQ(Em(3, 26, 2, 60), "DEVOLUCAO REFERENTE NF(s): 101/105/230");
    // The foot: observation, registration, totals, carrier, declaration.
    EXPECT_EQ(Em(1, 36, 2, 60), "MERCADORIA AVARIADA NO TRANSPORTE");
    EXPECT_EQ(Em(1, 40, 78, 19), "REG. MAPA SP-12345");
    EXPECT_EQ(Em(1, 42, 82, 14), "250,00");
    EXPECT_EQ(Em(1, 44, 24, 4), "0,00");
    EXPECT_EQ(Em(1, 44, 50, 4), "0,00");
    EXPECT_EQ(Em(1, 53, 2, 60), "Declaramos que o(s) produto(s) está(ao) adequadamente embala");
    EXPECT_EQ(Em(1, 57, 2, 60), " DEVOLUCAO DE EMBALAGEM VAZIA:RUA DAS PALMEIRAS 100");
    EXPECT_FALSE(Db().InTransaction());

    // A reprint keeps the stored number and writes nothing.
    Seleciona({1});
    Imprime(ex_impressao_nota_devolucao_aldroveno);
    EXPECT_EQ(Em(1, 61, 5, 7), "2000001");
    EXPECT_EQ(Sequencia(1), "2000002");
}

TEST_F(AldrovenoDevolucaoTest, AsFolhasSaemDoPlanoELevamOTotal) {
    SemNotas();
    struct Caso {
        int itens;
        int folhas;
    };
    const Caso casos[] = {{14, 1}, {15, 2}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        Uma(++id, c.itens);
        Seleciona({id});
        Imprime(ex_impressao_nota_devolucao_aldroveno);
        ASSERT_EQ(Paginas(), c.folhas);
    }
    // 15 items (the second return, number 2): lines 22 to 36, the carry
    // line on 37, asterisks and the number's digits at the foot; then the brought-forward line and
    // the invoices' row.
    EXPECT_EQ(Em(1, 36, 2, 6), "115");
    EXPECT_EQ(Em(1, 37, 28, 40), "A TRANSPORTAR....    375,00");
    EXPECT_EQ(Em(1, 42, 8, 6), "******");
    EXPECT_EQ(Em(1, 51, 85, 7), "*******");
    EXPECT_EQ(Em(1, 40, 78, 19), "REG. MAPA SP-12345");
    EXPECT_EQ(Em(1, 63, 5, 7), "2");
    EXPECT_EQ(Linha(1, 61), "");
    EXPECT_EQ(Em(2, 22, 1, 40), "DE TRANSPORTE .....  375,00");
    EXPECT_EQ(Linha(2, 23), "");
    EXPECT_EQ(Em(2, 24, 2, 60), "DEVOLUCAO REFERENTE NF(s): 5021");
    EXPECT_EQ(Em(2, 42, 82, 14), "1.875,00");
    EXPECT_EQ(Linha(2, 42).find('*'), std::string::npos);
    EXPECT_EQ(Em(2, 61, 5, 6), "000002");
}

TEST_F(AldrovenoDevolucaoTest, ControleDeFormularioCancelamentoEFalhaNaoGravamNumeroAlheio) {
    Uma(1, 1);
    Lote(1, 101, "L1");
    Seleciona({1});
    // A cancelled set-up ends silently with nothing written.
    registro->cancelaSetup = true;
    Imprime(ex_impressao_nota_devolucao_aldroveno);
    registro->cancelaSetup = false;
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(1), "P ");
    EXPECT_EQ(Documento(1), "LOTE");
    // A refused lot stamp or release: the frame's hand-off order.
    EntregaComFalhas c;
    c.tabela = "VELTA_VEN__CONTA_CORRENTE_PRODUTO";
    c.quando = "1";
    c.estado = [this] { return Estado(1) + " " + Documento(1) + " " + Sequencia(1); };
    c.antes = "P  LOTE ";
    c.depois = "I 1 1 1";
    c.numero = "000001";
    c.formularios = "notas de devolução 000001";
    c.imprime = [this](const std::string& erro) {
        EsperaErro([this] { Imprime(ex_impressao_nota_devolucao_aldroveno); }, erro);
    };
    Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    FalhasDaEntrega(c);
    // Under form control the return note's own number prints and is stored.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    Uma(2, 1);
    Lote(2, 201, "L2");
    Seleciona({2});
    Imprime(ex_impressao_nota_devolucao_aldroveno);
    EXPECT_EQ(Em(1, 61, 5, 7), "001002");
    EXPECT_EQ(Estado(2), "I ");
    EXPECT_EQ(Documento(2), "1002");
}

// The rows of a return's lots find the stock unit's product of their material
// by index: no read of the print builds an index of its own for a pass.
TEST_F(AldrovenoDevolucaoTest, AsLinhasDosLotesAchamOProdutoDoMaterialPeloIndice) {
    Uma(1, 20);
    Lote(1, 101, "L1");
    Seleciona({1});
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the plans are the embedded engine's";
    const auto planos = PlanosDasLeituras(Db().Handle(), "VELTA_VEN__PRODUTO", [this] {
        Imprime(ex_impressao_nota_devolucao_aldroveno);
    });
    ASSERT_GE(Paginas(), 1);
    bool material = false;
    for (const PlanoDaLeitura& p : planos) {
        EXPECT_EQ(p.passos.find("AUTOMATIC"), std::string::npos) << p.sql << "\n" << p.passos;
        material = material || p.passos.find("VELTA_VEN__IX_PRODUTO_MATERIAL") != std::string::npos;
    }
    EXPECT_TRUE(material);
}

// An item's lot numbers are read from an index in the order of their lots:
// the function the item rows call twice per item sorts nothing of its own.
TEST_F(AldrovenoDevolucaoTest, OsNumerosDosLotesSaemDoIndiceSemOrdenar) {
    Uma(1, 20);
    Lote(2, 101, "L2");
    Lote(1, 101, "L1");
    Seleciona({1});
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the plans are the embedded engine's";
    const auto planos =
        PlanosDasLeituras(Db().Handle(), "NUMERO_LOTE FROM VELTA_VEN__DEVOLUCAO_CLIENTE_ITEM_LOTE",
                          [this] { Imprime(ex_impressao_nota_devolucao_aldroveno); });
    ASSERT_GE(Paginas(), 1);
    ASSERT_FALSE(planos.empty());
    for (const PlanoDaLeitura& p : planos) {
        EXPECT_EQ(p.passos.find("TEMP B-TREE"), std::string::npos) << p.sql << "\n" << p.passos;
        EXPECT_NE(p.passos.find("COVERING INDEX"), std::string::npos) << p.sql << "\n" << p.passos;
    }
    EXPECT_EQ(Em(1, 23, 8, 60), "Lotes: L1, L2");
}

}  // namespace
