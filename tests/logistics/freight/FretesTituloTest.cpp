// The title data dialog's code fields with the unified chart of accounts:
// descriptions, the account rule that fills and locks the only cost object
// of an account, the warnings of an inactive account, the account search of
// the company's leaf accounts and F3.

#include <gtest/gtest.h>

#include "FretesFixture.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

class FretesTituloTest : public FretesTest {
protected:
    void SetUp() override {
        FretesTest::SetUp();
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET GERAR_TITULO_FRETE_CTRC = 1, "
            "PLANO_CONTAS_UNIFICADO = 1");
        Exec(
            "INSERT INTO VELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
            "(1, 'RECEITAS', 'R'), (2, 'DESPESAS', 'D')");
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'FRETES A PAGAR', 1, 1, 1), "
            "(3102, 'FRETES ANTIGOS', 1, 0, 1), (3105, 'FRETES (GRUPO)', 1, 1, 1), "
            "(3106, 'DESPESAS GERAIS', 2, 1, 1)");
        Exec(
            "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
            "CODIGO_CONTA_PAI, POSSUI_CENTRO_CUSTO) VALUES (11, 1, 3101, NULL, 1), "
            "(12, 1, 3102, NULL, 0), (15, 1, 3105, NULL, 1), (16, 1, 3199, 15, 0), "
            "(17, 1, 3106, NULL, 0)");
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
            "(40, 'LOGISTICA', 1)");
        Exec(
            "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, "
            "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 11, 40)");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES "
            "(1, 'BOLETO BANCARIO')");
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET EMPENHO_FRETE = 3101, ESPECIE_COBRANCA_FRETE = 1 "
            "WHERE CODIGO_EMPRESA = 1");
        // The cargo nature gives no account nor cost object.
        Frete(1, 7, "P");
        pesquisa = ui::Create<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa;
    }
    void TearDown() override {
        F_PesquisaGlobal2 = nullptr;
        ui::Free(pesquisa);
        FretesTest::TearDown();
    }
    TF_PesquisaGlobal2* pesquisa = nullptr;
};

TEST_F(FretesTituloTest, ContasObjetosDeCustoEPesquisa) {
    TF_Fretes_CTRC& l = AbreLista();
    SelecionaFretes({1});
    ui->ExpectModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& form) {
        auto& t = dynamic_cast<TF_Fretes_CTRC_Titulo&>(form);
        // The parameters' payable account: its only cost object, locked.
        EXPECT_EQ(t.lb_DescEmpenhoPagar.Caption(), "FRETES A PAGAR");
        EXPECT_EQ(t.edt_ObjetoCusto.Text(), "40");
        EXPECT_EQ(t.lb_DescObjetoCusto.Caption(), "LOGISTICA");
        EXPECT_TRUE(t.edt_ObjetoCusto.ReadOnly());
        EXPECT_FALSE(t.b_ObjetoCusto.Enabled());
        EXPECT_EQ(t.lb_DescEspecieCobranca.Caption(), "BOLETO BANCARIO");
        EXPECT_EQ(t.lb_EmpenhoReceber.Caption(), "Conta Contábil");

        // An inactive account warns and keeps the focus; an account without
        // cost centre empties and locks the cost object.
        t.edt_ObjetoCustoReceber.SetText("40");
        Fill(t.edt_EmpenhoReceber, "3102");
        ui->ExpectMessage("Conta Contábil Desativada!!");
        Focus(t.edt_EspecieCobranca);
        EXPECT_EQ(t.ActiveControl(), &t.edt_EmpenhoReceber);
        EXPECT_EQ(t.edt_ObjetoCustoReceber.Text(), "");
        EXPECT_TRUE(t.edt_ObjetoCustoReceber.ReadOnly());
        t.edt_EmpenhoReceber.SetText("");

        // A code that does not exist empties the field and its description.
        Fill(t.edt_EspecieCobranca, "77");
        Focus(t.mmo_ObservacaoReceber);
        EXPECT_EQ(t.edt_EspecieCobranca.Text(), "");
        EXPECT_EQ(t.lb_DescEspecieCobranca.Caption(), "");

        // F3 in the account: the company's active, financial leaf accounts of
        // revenue groups.
        std::string listados;
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
                listados += pesquisa->Query.Fields(1).AsString() + " ";
            pesquisa->Query.First();
            Click(pesquisa->B_OK);
        });
        Focus(t.edt_EmpenhoReceber);
        PressKey(form, ui::VK_F3);
        EXPECT_EQ(listados, "3101 ");
        EXPECT_EQ(t.edt_EmpenhoReceber.Text(), "3101");
        EXPECT_EQ(t.edt_ObjetoCustoReceber.Text(), "40");
        ui->ExpectMessage("Processo Cancelado!\rO frete não será impresso.");
        Click(t.B_Cancela);
    });
    Click(l.B_Print);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
}

}  // namespace
