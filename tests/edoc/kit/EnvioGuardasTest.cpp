// The guards around sending: the billing day, the purchase-order mix of
// inbound and outbound invoices, the acquirer's key of a load shipped on an
// acquirer's order; the retained ICMS-ST recalculation and the reply audit.

#include <gtest/gtest.h>

#include "../EnvioFixture.h"
#include "framework/global/KeyLists.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

TEST_F(EnvioTest, TheBillingDayMustBeOpenAndMatchTheExitDate) {
    Exec(
        "INSERT INTO VELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, "
        "CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('11/05/2024', "
        "'DD/MM/YYYY'), 'A'), (2, 1, TO_DATE('13/05/2024', 'DD/MM/YYYY'), 'F'), (3, 1, "
        "TO_DATE('14/05/2024', 'DD/MM/YYYY'), 'P')");
    struct Caso {
        std::string faturamento, saida, mensagem;
    };
    const Caso casos[] = {
        {"11/05/2024", "11/05/2024", ""},
        {"11/05/2024", "10/05/2024",
         "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
         "escolhida na tela principal! (Data Saída Nota: 10/05/2024 Data de Faturamento: "
         "11/05/2024)"},
        {"11/05/2024", "12/05/2024",
         "A Data Movimento 12/05/2024 maior que a Data do Faturamento 11/05/2024"},
        {"13/05/2024", "13/05/2024",
         "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
        {"14/05/2024", "14/05/2024",
         "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"15/05/2024", "15/05/2024",
         "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
    };
    TF_eDoc_Nativo& c = Cria();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.faturamento + " " + caso.saida);
        if (caso.mensagem.empty()) {
            EXPECT_NO_THROW(c.validarDataFaturamento(&c, caso.faturamento, caso.saida, 1));
            continue;
        }
        ui->ExpectMessage(caso.mensagem);
        EXPECT_THROW(c.validarDataFaturamento(&c, caso.faturamento, caso.saida, 1), rtl::EAbort);
        ui.Verify();
    }
}

TEST_F(EnvioTest, MixedPurchaseOrderInvoicesAndAPendingAcquirerKeyStopTheSendFirst) {
    TF_eDoc_Nativo& c = Cria();
    NotaComChave(1, 101, kChave1, "D");
    NotaComChave(2, 102, kChave2, "D");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 1");
    c.TabSheetOrdemCompra.SetTabVisible(true);
    ui->ExpectMessage(
        "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!");
    TRetornoManager r;
    c.enviarLoteNFe(Seleciona(c, {1, 2}), r);
    ui.Verify();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "D");
    EXPECT_EQ(Coluna(2, "SITUACAO"), "D");
    c.TabSheetOrdemCompra.SetTabVisible(false);

    // A load shipped on an acquirer's order: the key and the closing of the
    // remittance are asked for; an order without its note lacks the key.
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (77, 1)");
    EXPECT_FALSE(c.remessaContaOrdemPendente(1));
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 77 WHERE SEQUENCIAL_PEDIDO "
        "= 1");
    EXPECT_TRUE(c.remessaContaOrdemPendente(1));
    Exec(
        "INSERT INTO VELTA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, "
        "SEQUENCIAL_PEDIDO, CHAVE_ACESSO_NOTA_VENDA) VALUES (1, 1, '" +
        kChave2 + "')");
    EXPECT_TRUE(c.remessaContaOrdemPendente(1));
    Exec("UPDATE VELTA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = SYSDATE");
    EXPECT_FALSE(c.remessaContaOrdemPendente(1));
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 1");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = NULL");
    EXPECT_FALSE(c.remessaContaOrdemPendente(1));
}

TEST_F(EnvioTest, RetainedIcmsStIsGivenBackToTheOtherNotesAndTheAuditKeepsItsText) {
    // Inbound note 10 brought 100 units of material 5; outbound notes 20 and
    // 21 used 30 and 50 of them.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 10, 5, 100)");
    Exec(
        "INSERT INTO VELTA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, "
        "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, "
        "UNIDADES_DISPONIVEIS) VALUES (1, 10, 5, 20, 30, 0), (2, 10, 5, 21, 50, 20), "
        "(3, 0, 6, 22, 5, 0)");
    TF_eDoc_Nativo& c = Cria();
    c.recalcularControleICMSSTRetido("21");
    c.excluirControleICMSSTRetido(21);
    EXPECT_EQ(Conta("SELECT UNIDADES_DISPONIVEIS FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE "
                    "ID_CONTROLE_ICMSST_RETIDO = 1"),
              70);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 21"),
              0);
    // Without an inbound note nothing is recalculated, the rows still go.
    c.recalcularControleICMSSTRetido("22");
    c.excluirControleICMSSTRetido(22);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO"), 1);

    c.Registra_Log_Retorno("TF_eDoc_Nativo", "Envia", "Rejeição 'duplicidade' da NF-e");
    EXPECT_EQ(
        Scalar("SELECT OBSERVACAO FROM VELTA.LOG_VELTA WHERE FORM = 'TF_eDoc_Nativo'").AsString(),
        "Rejeição 'duplicidade' da NF-e");
}

TEST_F(EnvioTest, TheConsolesChecksReadTitlesCategoriesAndManifests) {
    TF_eDoc_Nativo& c = Cria();
    // A CT-e whose title is settled; the outbound notes' titles of key 9.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
        "DATA_BAIXA) VALUES (1, 1, 50, NULL), (2, 1, 80, SYSDATE)");
    Exec(
        "INSERT INTO VELTA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, "
        "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 5, 1), (2, 6, 2)");
    EXPECT_FALSE(c.cteComTituloRecebido(5));
    EXPECT_TRUE(c.cteComTituloRecebido(6));
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1), (2, 2)");
    InsereClausulaIn(9, 2);
    EXPECT_TRUE(c.titulosNotasBaixados());
    InsereClausulaIn(9, 1);
    EXPECT_FALSE(c.titulosNotasBaixados());
    // The sales category of the invoice's order.
    Nota(1, 101, 1, "D");
    EXPECT_EQ(c.geraDocSemValidadeFiscal(&c, 1), 0);
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (78, 1)");
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 78");
    EXPECT_EQ(c.geraDocSemValidadeFiscal(&c, 1), 1);
    // A manifest without a model is a 58.
    Exec("INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (9, 1)");
    double empresa = 0;
    std::string modelo;
    EXPECT_TRUE(c.dadosMDFe(empresa, modelo, 9));
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(modelo, "58");
    EXPECT_FALSE(c.dadosMDFe(empresa, modelo, 10));
    EXPECT_FALSE(c.romaneioComPedidoLote(1));
}
