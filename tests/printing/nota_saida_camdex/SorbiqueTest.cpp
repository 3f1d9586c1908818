// The Sorbique form from the invoiced-notes screen: each note's job shown in
// the preview window, marked only when the person printed it from there;
// 11 body lines a form with the carry-forward, the titles three to a line,
// the ICMS given up on a sale to a public body, and a carrier document that
// is no number.

#include <gtest/gtest.h>

#include <string>

#include "NotasFixture.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Sorbique.h"

using namespace velta;
using namespace velta::test;

namespace {

class SorbiqueTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_sorbique), nullptr);
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_sorbique'");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '7', CONTROLA_NUMERACAO_NOTA = 1");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        Exec(
            "INSERT INTO VELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) "
            "VALUES (3, 'SORBIQUE')");
        MaisProdutos(12);
    }
    // `n` more titles of the note's order, due on the days after the first
    // and worth 200,00, 300,00, ...: the first keeps what is left of the
    // note's value.
    void Titulos(int nota, int pedido, int n) {
        for (int i = 2; i <= n + 1; ++i) {
            const std::string id = std::to_string(nota * 10 + i);
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) VALUES (" +
                id + ", 1, '" + std::to_string(pedido) + "-" + std::to_string(i) +
                "', 10, TO_DATE('31/12/2026', 'DD/MM/YYYY') + " + std::to_string(i) + ", " +
                std::to_string(100 * i) + ")");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                id + ", " + std::to_string(pedido) + ", " + std::to_string(nota) + ")");
            Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = VALOR - " + std::to_string(100 * i) +
                 " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(nota));
        }
    }
    void Imprime(int nota) {
        if (F_Nota_Faturada == nullptr || !F_Nota_Faturada->Visible())
            AbreNotas();
        // 02/12/2026 08:30, the exit time of the first form (once the
        // console listed today's load).
        Db().SetServerClock([] { return 46358.0 + 8.5 / 24; });
        Seleciona({nota});
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    std::string Marca(int nota) {
        return Scalar(
                   "SELECT SITUACAO || SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(nota))
            .AsString();
    }
    const std::vector<textprint::Page>& Paginas() { return F_Nota_Faturada->RDprint.Pages(); }
    // A row of a page, trailing blanks cut.
    std::string Linha(std::size_t pagina, int linha) {
        std::string r = Paginas().at(pagina).Row(linha);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
};

TEST_F(SorbiqueTest, DozeLinhasVaoADuasFolhasEANotaSoEMarcadaImpressaDaVisualizacao) {
    NotaGerada(4001, 3001, 12);
    Titulos(4001, 3001, 4);
    // The preview closed without printing: nothing spooled, nothing marked.
    Imprime(4001);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Marca(4001), "G1");
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(Linha(0, 36).find("       A TRANSPORTAR..."), 0u) << Linha(0, 36);
    EXPECT_EQ(Linha(0, 65), "            Folha 01 / 02 - Continua...");
    EXPECT_EQ(Linha(1, 25).find("       DE TRANSPORTE..."), 0u) << Linha(1, 25);
    EXPECT_NE(Linha(1, 26).find("112  CORTE BOVINO 12 RESF - 001  5101"), std::string::npos)
        << Linha(1, 26);
    // The compressed texts take the columns they print in: nothing covers
    // the nature of the operation, the phone or the item's description.
    EXPECT_EQ(Linha(0, 11), " VENDA DE PRODUCAO DO ESTABELECIMENTO     5.101");
    EXPECT_EQ(Linha(1, 65), "            Folha 02 / 02");
    // Five titles: three on line 21, two on line 22.
    EXPECT_EQ(Linha(0, 21).substr(7, 10), "31/12/2026");
    EXPECT_EQ(Linha(0, 21).substr(18, 10), "    100,00");
    EXPECT_EQ(Linha(0, 21).substr(59, 10), "03/01/2027");
    EXPECT_EQ(Linha(0, 22).substr(7, 10), "04/01/2027");
    EXPECT_EQ(Linha(0, 22).substr(18, 10), "    400,00");
    EXPECT_EQ(Linha(0, 22).substr(33, 10), "05/01/2027");
    EXPECT_EQ(Linha(0, 22).size(), 54u);
    ComparaGolden("sorbique_duas_folhas.txt", F_Nota_Faturada->RDprint.Text());
    ComparaGolden("sorbique_duas_folhas.estilos", EstilosDasPaginas(F_Nota_Faturada->RDprint));

    // Printed from the preview window: spooled, then marked with the series.
    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(4001);
    EXPECT_EQ(registro->previews, 2);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->fila, "SORBIQUE");
    EXPECT_EQ(Marca(4001), "I7");
    // A reprint prints again and writes nothing.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '8'");
    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(4001);
    EXPECT_EQ(registro->impressoes, 2);
    EXPECT_EQ(Marca(4001), "I7");
}

TEST_F(SorbiqueTest, VendaAOrgaoPublicoMostraOIcmsDescontado) {
    NotaGerada(4001, 3001, 2);
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1");
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_REDUCAO = 10, ALIQUOTA_ICMS = 12");
    Exec("UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET BASE_ICMS = 125");
    Imprime(4001);
    ASSERT_EQ(Paginas().size(), 1u);
    // Two items: (125 - 12,50) x 12% = 13,50 each.
    EXPECT_EQ(Linha(0, 59), " Valor do ICMS descontado R$ 27,00");
    EXPECT_EQ(Linha(0, 65), "");
}

TEST_F(SorbiqueTest, TransportadoraSemDigitosParaANotaSemMarcar) {
    NotaGerada(4001, 3001, 2);
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET TIPO_PESSOA = 'J', CGC = 'SEM NUMERO', CNPJ = NULL");
    ui->ExpectMessageContaining("is not a valid integer value").Answer(ui::mrOk);
    Imprime(4001);
    EXPECT_EQ(registro->previews, 0);
    EXPECT_EQ(Marca(4001), "G1");
}

}  // namespace
