// The demo's load ready to bill, billed by the package and handed to the
// slips as the billing run hands them (typed line only): the titles of the
// bank-slip species carry its bank and account, so each gets its number, its
// stored slip and its typed line; the portfolio title gets none.

#include "boleto/SlipsFixture.h"
#include "framework/global/U_VELTA.h"

namespace {

TEST_F(SlipsTest, DemoLoadBilledStoresTheSlipsOfItsBankTitles) {
    Exec(
        "BEGIN FOR REG IN (SELECT R.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO R"
        " WHERE R.SEQUENCIAL_ROMANEIO = 2700 OR R.SEQUENCIAL_ROMANEIO_MESTRE = 2700) LOOP"
        " VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, TRUNC(SYSDATE));"
        " END LOOP; END;");
    EXPECT_EQ(Um("SELECT INCLUIR_LINHA_DIGITAVEL_DANFE FROM VELTA_VEN.PARAMETROS"
                 " WHERE CODIGO_EMPRESA = 2"),
              "1");
    const std::string titulos =
        " FROM VELTA_FIN.TITULO_RECEBER TR JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
        "   ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
        " WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)";
    EXPECT_EQ(Linhas("SELECT RT.SEQUENCIAL_PEDIDO, TR.CODIGO_BANCO, TR.SEQUENCIAL_CONTA_CORRENTE" +
                     titulos + " ORDER BY 1"),
              (std::vector<std::string>{"2700|237|5002", "2701||", "2702|237|5002"}));

    // The billing run's keys: 7 the NF-e rows, 9 the invoices.
    std::vector<int> nfes, notas;
    for (const std::string& n :
         Linhas("SELECT ID_NOTA_FISCAL || '|' || SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA"
                " WHERE SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)")) {
        nfes.push_back(std::stoi(n.substr(0, n.find('|'))));
        notas.push_back(std::stoi(n.substr(n.find('|') + 1)));
    }
    ASSERT_EQ(notas.size(), 3u);
    Chave(7, nfes);
    Chave(9, notas);
    TF_eDocImpressaoBoleto& f = Tela();
    f.Faturamento = 1;
    f.Empresa = 2;
    EXPECT_TRUE(f.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, true));

    const auto gerados = Linhas(
        "SELECT RT.SEQUENCIAL_PEDIDO, TR.NUMERO_TITULO_BANCO, TR.LINHA_DIGITAVEL_BOLETO,"
        " (SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO B"
        "   WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER AND B.ORIGEM = 'A'"
        "     AND SUBSTR(B.BOLETO_IMPRESSO, 1, 4) = '%PDF')" +
        titulos + " ORDER BY 1");
    ASSERT_EQ(gerados.size(), 3u);
    for (int i : {0, 2}) {
        const std::string& g = gerados[i];
        const auto primeiro = g.find('|'), segundo = g.find('|', primeiro + 1),
                   terceiro = g.rfind('|');
        EXPECT_GT(segundo, primeiro + 1) << g;  // a nosso número
        EXPECT_EQ(SomenteNumeros(g.substr(segundo + 1, terceiro - segundo - 1)).size(), 47u) << g;
        EXPECT_EQ(g.substr(terceiro + 1), "1") << g;
    }
    EXPECT_EQ(gerados[1], "2701|||0");
}

}  // namespace
