// The Sondevas service invoice printed for a calling screen of three
// datasets: a long description over several rows, items past row 45 on a
// new page under the header, the electronic-document row set "A" only for
// a job handed to the printer, and a screen without one of its datasets.

#include <gtest/gtest.h>

#include "NotasFixture.h"
#include "platform/db/dataset/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/U_ImpressaoNotaSaidaAvulsaServicoSondevas.h"

using namespace velta;
using namespace velta::test;

namespace {

// The calling screen: the note, its items and its service taxes, kept in
// small tables of the test.
class TelaTeste : public TelaNotaServicoAvulsa {
public:
    TelaTeste() {
        notas.SQL().SetText(
            "SELECT 'J' TIPO_PESSOA, '11222333000181' CNPJ_CLIENTE, 'PRESTACAO DE SERVICO' "
            "DESCRICAO_NATUREZA_OPERACAO, '5933' CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, "
            "NOTA_SAIDA, '000010 - ACOUGUE BOM CORTE' NOME_CLIENTE, 'RUA DAS PALMEIRAS 120' "
            "ENDERECO_CLIENTE, 'CAMPINAS' CIDADE_CLIENTE, 'SP' UF_CLIENTE, '110042490114' "
            "INSCRICAO_ESTADUAL_CLIENTE, SEQUENCIAL_NOTA_SAIDA, OBSERVACOES_CORPO "
            "OBSERVACOES_CORPO, VALOR_TOTAL FROM VELTA_MAT.NOTA_SAIDA WHERE "
            "SEQUENCIAL_NOTA_SAIDA IN (4001, 4002) ORDER BY SEQUENCIAL_NOTA_SAIDA");
        itens.SQL().SetText(
            "SELECT P.DESCRICAO, P.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, "
            "I.QUANTIDADE * I.VALOR_UNITARIO VALOR_TOTAL FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I "
            "JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE "
            "I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ORDER BY "
            "I.SEQUENCIAL_ITEM_SAIDA_PRODUTO");
        impostos.SQL().SetText(
            "SELECT 1000 BASE_CALCULO, 5 ALIQUOTA, 50 IMPOSTO_DEBITADO FROM DUAL WHERE "
            ":sequencial_nota_saida > 0");
    }
    std::vector<db::Query*> DatasetsImpressao() override {
        if (semImpostos)
            return {&notas, &itens};
        return {&notas, &itens, &impostos};
    }
    db::Query notas, itens, impostos;
    bool semImpostos = false;
};

class SondevasTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_avulsa_servico_Sondevas),
                  nullptr);
        NotaGerada(4001, 3001, 3);
        Exec("INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (71, 'P')");
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 71, OBSERVACOES_CORPO = '" +
             std::string(300, 'B') + "' WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
        // A 200-character description.
        Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = '" + std::string(84, 'D') +
             std::string(84, 'E') + std::string(32, 'F') + "' WHERE SEQUENCIAL_PRODUTO = 1");
    }
    std::string SituacaoNFe() {
        return Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 71")
            .AsString();
    }
    TelaTeste tela;
    textprint::TextPrinter rd;
};

TEST_F(SondevasTest, DescricaoLongaEmVariasLinhasEMarcaSoQuandoEntregue) {
    ex_impressao_nota_saida_avulsa_servico_Sondevas(&tela, &rd);
    ASSERT_EQ(rd.Pages().size(), 1u);
    const textprint::Page& p = rd.Pages()[0];
    EXPECT_EQ(p.Setup().columns, 165);
    EXPECT_EQ(p.Row(22).substr(30, 84), std::string(84, 'D'));
    EXPECT_EQ(p.Row(23).substr(30, 84), std::string(84, 'E'));
    EXPECT_EQ(p.Row(24).substr(30, 32), std::string(32, 'F'));
    // The values stand on the description's last row.
    EXPECT_NE(p.Row(24).find("12,50"), std::string::npos);
    EXPECT_EQ(p.Row(22).find("12,50"), std::string::npos);
    // A body text of 300: rows 47, 48 and 49; the tax line on 54.
    EXPECT_EQ(p.Row(47).substr(1), std::string(140, 'B'));
    EXPECT_EQ(p.Row(49).substr(1), std::string(20, 'B'));
    EXPECT_NE(p.Row(54).find("1.000,00"), std::string::npos);
    ComparaGolden("sondevas_nota.txt", rd.Text());
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(SituacaoNFe(), "A");
}

TEST_F(SondevasTest, SituacaoGuardadaAntesDeIrParaAImpressora) {
    FalhasDaEntrega(
        {"VELTA_NFE__NOTA_FISCAL", "NEW.SITUACAO = 'A'", [this] { return SituacaoNFe(); }, "P", "A",
         "4001", "notas 4001",
         [this](const std::string& erro) {
             EsperaErro([this] { ex_impressao_nota_saida_avulsa_servico_Sondevas(&tela, &rd); },
                        erro);
         }});
}

TEST_F(SondevasTest, UmaVisualizacaoNaoMudaASituacao) {
    registro->ligaPreview = true;
    ex_impressao_nota_saida_avulsa_servico_Sondevas(&tela, &rd);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(SituacaoNFe(), "P");
}

TEST_F(SondevasTest, ItensAlemDaLinha45ContinuamNaPaginaSeguinte) {
    NotaGerada(4002, 3002, 14);
    ex_impressao_nota_saida_avulsa_servico_Sondevas(&tela, &rd);
    // Note 4001 on page 1; note 4002's 14 items fit rows 22 to 45.
    ASSERT_EQ(rd.Pages().size(), 2u);
    Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = '" + std::string(200, 'G') + "'");
    ex_impressao_nota_saida_avulsa_servico_Sondevas(&tela, &rd);
    // Three rows per item now: the 8th item ends on row 45, the 9th starts
    // a new page at row 22 under the repeated header.
    ASSERT_EQ(rd.Pages().size(), 3u);
    const textprint::Page& p = rd.Pages()[2];
    EXPECT_NE(p.Row(13).find("PRESTACAO DE SERVICO"), std::string::npos);
    EXPECT_EQ(p.Row(22).substr(30, 10), std::string(10, 'G'));
}

TEST_F(SondevasTest, TelaSemOConjuntoDeImpostosDaErroComONome) {
    tela.semImpostos = true;
    try {
        ex_impressao_nota_saida_avulsa_servico_Sondevas(&tela, &rd);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("impostos"), std::string::npos) << e.what();
    }
    EXPECT_EQ(SituacaoNFe(), "P");
}

}  // namespace
