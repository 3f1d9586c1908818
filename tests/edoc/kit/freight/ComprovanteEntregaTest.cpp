// The console's delivery receipt on the real schema: its pages of 13 item
// lines per invoice, the totals and receipt sentence of the last page, the
// orders it records in key 13 and its payment-receipt footer; and the
// stored-layout invoice whose items follow it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../ImpressoraGravada.h"
#include "../../KitConsoleFixture.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Comprovante.h"
#include "framework/global/KeyLists.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"

using namespace velta;

namespace {

bool Tem(const std::vector<std::string>& textos, const std::string& texto) {
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

class ComprovanteEntregaTest : public test::KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        Romaneio(10);
        Nota(1, 5001, 10, "A");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (7, "
            "'ACOUGUE CENTRAL LTDA', '11.222.333/0001-81')");
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        // 27 items: the first sold by weight with its ICMS-ST, the others by
        // the box.
        for (int i = 1; i <= 27; ++i) {
            const std::string n = std::to_string(i);
            Exec(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "CODIGO_UNIDADE_MEDIDA) VALUES (" +
                n + ", '" + std::to_string(1000 + i) + "', 'PRODUTO " + n + "', 'CX')");
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, UNIDADE, "
                "VALOR_UNITARIO, VALOR_ICMS_ST) VALUES (" +
                n + ", 1, " + n + (i == 1 ? ", 4, 10.5, 'KG', 100, 3)" : ", 2, 24, 'CX', 5, 0)"));
        }
        InsereClausulaIn(1, 1);
        LimpaClausulaIn(13);
    }
    test::ImpressoraGravada impressora;
    std::vector<report::Document>& documentos = impressora.documentos;
};

TEST_F(ComprovanteEntregaTest, AnInvoiceOf27ItemsPrintsThreePagesOfThirteenLines) {
    TComprovanteEntrega comprovante;
    comprovante.imprimeComprovante(13, false);
    ASSERT_EQ(documentos.size(), 1u);
    const report::Document& d = documentos[0];
    ASSERT_EQ(d.PageCount(), 3);

    db::Query& q = comprovante.Q_ComprovanteQuebra;
    std::vector<std::string> paginas;
    for (q.First(); !q.Eof(); q.Next())
        paginas.push_back(q.FieldByName("QUEBRA").AsString() + "/" +
                          q.FieldByName("QUEBRA_FINAL").AsString() + " " +
                          q.FieldByName("INICIO_SELECAO").AsString() + "-" +
                          q.FieldByName("FIM_SELECAO").AsString());
    EXPECT_EQ(paginas, (std::vector<std::string>{"1/3 1-13", "2/3 14-26", "3/3 27-39"}));

    struct Pagina {
        const char* numero;
        const char* via;
        const char* primeiro;
        const char* ultimo;
        bool continua;
    };
    const Pagina esperadas[] = {{"1", "1a. Via", "PRODUTO 1", "PRODUTO 13", true},
                                {"2", "2a. Via", "PRODUTO 14", "PRODUTO 26", true},
                                {"3", "2a. Via", "PRODUTO 27", "PRODUTO 27", false}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto textos = d.Texts(p);
        EXPECT_TRUE(Tem(textos, esperadas[p].numero));
        EXPECT_TRUE(Tem(textos, "3"));
        EXPECT_TRUE(Tem(textos, esperadas[p].via));
        EXPECT_TRUE(Tem(textos, esperadas[p].primeiro));
        EXPECT_TRUE(Tem(textos, esperadas[p].ultimo));
        EXPECT_EQ(Tem(textos, "..............."), esperadas[p].continua);
        EXPECT_EQ(Tem(textos, "Itens:"), !esperadas[p].continua);
    }
    EXPECT_FALSE(Tem(d.Texts(0), "PRODUTO 14"));
    // The last page: the invoice's totals and the receipt sentence.
    const auto ultima = d.Texts(2);
    EXPECT_TRUE(Tem(ultima, "27"));
    EXPECT_TRUE(Tem(ultima, "1.313,00")) << "10.5 kg x 100 + 3 of ST, 26 x 2 boxes x 5";
    EXPECT_TRUE(Tem(ultima,
                    "Recebemos de ACOUGUE CENTRAL LTDA (11.222.333/0001-81) a importância de "
                    "R$ 1.313,00"));
    // The invoice's order is recorded once per page in key 13.
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NUMERO) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 13"), 1);
    EXPECT_EQ(Conta("SELECT MAX(NUMERO) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 13"), 1);
}

TEST_F(ComprovanteEntregaTest, ThePaymentReceiptFooterEndsTheRunOnlyWhenTheCompanyPrintsIt) {
    for (int imprime : {1, 0}) {
        SCOPED_TRACE(imprime);
        documentos.clear();
        Exec("UPDATE VELTA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = " +
             std::to_string(imprime) + " WHERE CODIGO_EMPRESA = 1");
        TComprovanteEntrega comprovante;
        comprovante.imprimeComprovante(13, true);
        EXPECT_TRUE(documentos.empty()) << "a preview is not printed";
        EXPECT_EQ(impressora.previas, 1);
        impressora.previas = 0;
        comprovante.ppComprovante.DeviceType = "Printer";
        comprovante.ppComprovante.Print();
        ASSERT_EQ(documentos.size(), 1u);
        EXPECT_EQ(comprovante.LinhasRastreabilidade(), 0);
        EXPECT_EQ(Tem(documentos[0].Texts(2), "RECIBO"), imprime == 1);
        EXPECT_TRUE(Tem(documentos[0].Texts(0), "RECIBO"));
    }
}

// A company that prints the slaughter traceability: after the receipts, a
// page of the batches behind the orders printed, client by client under
// its header, instead of the payment-receipt footer.
TEST_F(ComprovanteEntregaTest, TheTraceabilityOfTheOrdersFollowsTheReceiptsClientByClient) {
    Nota(2, 5002, 10, "A");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (8, "
        "'CASA DE CARNES SERRA LTDA', '07.526.557/0001-00')");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, UNIDADE, VALOR_UNITARIO, "
        "VALOR_ICMS_ST) VALUES (28, 2, 1, 2, 40, 'KG', 31.5, 0)");
    InsereClausulaIn(1, 2);
    Exec(
        "INSERT INTO VELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (3, '28 DIAS')");
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 7, SEQUENCIAL_CONDICAO_PAGAMENTO = 3 "
        "WHERE SEQUENCIAL_PEDIDO = 1");
    Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_PEDIDO = 2");
    Exec(
        "INSERT INTO VELTA_PEC.ESPECIE (ID_ESPECIE, DESCRICAO) VALUES (1, 'BOVINO MACHO'), (2, "
        "'BOVINO FEMEA')");
    Exec(
        "INSERT INTO VELTA_VEN.RASTREABILIDADE_PEDIDO (ID_RASTREABILIDADE_PEDIDO, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, ID_ESPECIE, SEQUENCIA_ABATE, DATA_ABATE, "
        "QUANTIDADE, PESO, VALOR_UNITARIO) VALUES "
        "(1, 1, 1, 1, 118, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 12, 212.4, 62.9), "
        "(2, 1, 2, 2, 119, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 10, 187.65, 48.5), "
        "(3, 2, 1, 1, 121, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 3, 40, 31.5), "
        "(4, 3, 1, 1, 130, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 1, 10, 1)");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    for (int imprime : {0, 1}) {
        SCOPED_TRACE(imprime);
        documentos.clear();
        LimpaClausulaIn(13);
        Exec("UPDATE VELTA_VEN.PARAMETROS SET IMP_RASTREAB_COMPROV_ENTREGA = " +
             std::to_string(imprime) + " WHERE CODIGO_EMPRESA = 1");
        TComprovanteEntrega comprovante;
        comprovante.imprimeComprovante(13, false);
        ASSERT_EQ(documentos.size(), 1u);
        const report::Document& d = documentos[0];
        // Three pages of invoice 1, one of invoice 2, then the traceability.
        ASSERT_EQ(d.PageCount(), imprime == 1 ? 5 : 4);
        EXPECT_EQ(comprovante.LinhasRastreabilidade(), imprime == 1 ? 3 : 0);
        // The run's last page: the payment receipt, or the traceability.
        EXPECT_EQ(Tem(d.Texts(d.PageCount() - 1), "RECIBO"), imprime == 0);
        if (imprime == 0)
            continue;
        std::string pagina;
        for (const std::string& t : d.Texts(4))
            pagina += t + "\n";
        test::kitconsole::ConfereGolden(pagina, "comprovante/rastreabilidade.txt");
    }
}

TEST_F(ComprovanteEntregaTest, TheStoredLayoutsItemsFollowTheInvoice) {
    Nota(2, 5002, 10, "A");
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO) VALUES (" +
             std::to_string(i) + ", " + (i < 3 ? "1" : "2") + ", 'ITEM " + std::to_string(i) +
             "')");
    TF_eDoc_Nativo& c = Cria();
    for (int nota : {1, 2}) {
        c.Q_NotaFiscal.Close();
        c.Q_NotaFiscal.ParamByName("id_nota_fiscal").SetAsInteger(nota);
        c.Q_NotaFiscal.Open();
        c.Q_NotaFiscal.First();
        ASSERT_TRUE(c.Q_ItemNota.Active());
        EXPECT_EQ(c.Q_ItemNota.RecordCount(), nota == 1 ? 2 : 1);
        EXPECT_EQ(c.Q_ItemNota.FieldByName("ID_NOTA_FISCAL").AsInteger(), nota);
    }
}

}  // namespace
