// The laser trade bill of the invoices in key 8: two copies of each title
// with the amount in words, by invoice or through the invoice's order; and
// the amount in words itself.

#include <memory>

#include "boleto/SlipsFixture.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"

namespace {

std::string Juntos(const velta::report::Document& d) {
    std::string r;
    for (int p = 0; p < d.PageCount(); ++p)
        for (const std::string& t : d.Texts(p))
            r += t + "\n";
    return r;
}

TEST_F(SlipsTest, TradeBillsPreviewTwoCopiesWithTheAmountInWords) {
    Chave(8, {2011});
    // A title of the invoice's order without the invoice bills the invoice
    // total.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
        " NUMERO_TITULO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, VALOR, DATA_EMISSAO,"
        " DATA_VENCIMENTO) VALUES (5260, 1, 'P2001', 1001, 5001, 1, TRUNC(SYSDATE),"
        " TRUNC(SYSDATE) + 90)");
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
        " SEQUENCIAL_PEDIDO) VALUES (5260, 2001)");
    TF_eDocImpressaoBoleto& f = Tela();
    auto paginas = std::make_shared<velta::report::Document>();
    ui->ExpectModal("TF_Preview", [paginas](velta::ui::Form&) {
        if (F_Preview->ppViewer1.PageCount() == 0)
            F_Preview->ppViewer1.GeneratePages();
        *paginas = F_Preview->ppViewer1.Pages();
        velta::test::Click(F_Preview->B_Sair);
    });
    ASSERT_TRUE(f.VisualizarDuplicatas());
    ASSERT_EQ(paginas->PageCount(), 3);
    const std::string texto = Juntos(*paginas);
    EXPECT_NE(texto.find("1ª Via"), std::string::npos);
    EXPECT_NE(texto.find("2ª Via"), std::string::npos);
    EXPECT_NE(texto.find("**doze mil e oitocentos reais**"), std::string::npos) << texto;
    EXPECT_NE(texto.find("**vinte e cinco mil e seiscentos reais**"), std::string::npos);
    EXPECT_NE(texto.find("60.701.190/0001-04"), std::string::npos);
    EXPECT_NE(texto.find("Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL"),
              std::string::npos);

    // Without an invoice in key 8 there is nothing to preview.
    Chave(8, {});
    EXPECT_FALSE(f.VisualizarDuplicatas());
}

TEST_F(SlipsTest, AmountsInWords) {
    const std::pair<const char*, const char*> casos[] = {
        {"1", "um real"},
        {"0.01", "um centavo"},
        {"0.5", "cinquenta centavos"},
        {"100", "cem reais"},
        {"101.1", "cento e um reais e dez centavos"},
        {"1000", "mil reais"},
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"12800", "doze mil e oitocentos reais"},
        {"2000000", "dois milhões de reais"},
    };
    for (const auto& [valor, extenso] : casos)
        EXPECT_EQ(Um(std::string("SELECT VELTA.EXTENSO(") + valor + ") FROM DUAL"), extenso)
            << valor;
}

}  // namespace
