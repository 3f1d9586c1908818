// The item form's "Previdência" tab driven through the header: the switch
// fills the base and opens the fields, the tax type brings its rates and the
// database's withholding, an unknown service type is refused, the processes
// dialog stores its lines (a line without value refused) and their sum
// lowers the totals (100 - 10 - 20 = 70; with 30 - 5 the total is 95), a
// released withholding keeps what was typed, and the item keeps it all.

#include <gtest/gtest.h>

#include <functional>

#include "../InboundFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Seeds a tax type, a service type, a process with its suspension and an item of 1000, which the
// test opens from note 12001. Processos answers the dialog behind each withholding and the search
// nested in it. Guardado reads what the table holds, to be set against what the form shows.
class PrevidenciaItemTest : public InboundTest {
protected:
    PrevidenciaItemTest() {
        // The three rates differ, so that a mix-up shows: on 1000 the principal rate of 10 gives
        // 100, while 3.5 would give 35 and 4 would give 40.
        Exec(
            "INSERT INTO VELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA,"
            " REINF_RETENCAO_PREVIDENCIARIA, REINF_ALIQUOTA_PRINCIPAL, REINF_ALIQUOTA_CPRB,"
            " REINF_ALIQUOTA_15_ANOS) VALUES (97, 'INSS RETIDO 11%', 1, 1, 10, 3.5, 4)");
        Exec(
            "INSERT INTO VELTA_FIS.REINF_CLASSIFICACAO_SERVICO (CODIGO, DESCRICAO)"
            " VALUES ('100000003', 'Limpeza, conservação ou zeladoria')");
        // The company is taken from the note itself, so the process belongs to the company whose
        // item looks for it.
        Exec(
            "INSERT INTO VELTA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO,"
            " CODIGO_TIPO_PROCESSO, CODIGO_EMPRESA) SELECT 59701, '00012345620261234567', 2,"
            " CODIGO_EMPRESA FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
        Exec(
            "INSERT INTO VELTA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO,"
            " ID_REINF_PROCESSO, CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO)"
            " VALUES (59701, 59701, '7', '01')");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND,"
            " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL)"
            " VALUES (59701, 12001, 11001, 11001, 1, 1, 1000, 1000, 1000)");
    }
    // The processes of one kind: a line without value is refused, then
    // `valor` is stored (the script runs when the dialog opens).
    void Processos(double valor) {
        // Only registers the steps; they run when the caller clicks the label that opens the
        // dialog, so call this first. `valor` is captured by copy because the steps run after this
        // method has returned.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Processos", [this, valor](ui::Form& f) {
            auto& p = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
            // The search opens from inside the dialog, so its expectation is registered here, just
            // before the button that opens it.
            ui->ExpectModal("TF_PesquisaGlobal5", [](ui::Form&) {
                ASSERT_TRUE(F_PesquisaGlobal5->Query.Locate("ID", rtl::Variant(59701.0)));
                Click(F_PesquisaGlobal5->B_OK);
            });
            Click(p.b_add_obj_custo_empenho);
            db::Query& q = p.qryItemProcesso;
            ASSERT_EQ(q.State(), db::DatasetState::Insert);
            EXPECT_EQ(q.FieldByName("NUMERO_PROCESSO").AsString(), "00012345620261234567");
            EXPECT_EQ(q.FieldByName("DESCRICAO_TIPO_PROCESSO").AsString(), "Judicial");
            ui->ExpectMessage("O valor retido não foi informado");
            // The refused Post leaves the row in insertion, so the value can be set on the same
            // row afterwards.
            EXPECT_THROW(q.Post(), rtl::EAbort);
            q.FieldByName("VALOR").SetAsFloat(valor);
            // There is no second Post: leaving the dialog stores the pending row, as the count at
            // the end of the test confirms.
            Click(p.B_Sair);
        });
    }
    // NVL makes a column that is null read as 0, so the two cannot be told apart through this
    // method.
    double Guardado(const char* coluna) {
        return Scalar(std::string("SELECT NVL(") + coluna + ", 0)" +
                      " FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 59701")
            .AsFloat();
    }
};

TEST_F(PrevidenciaItemTest, TheWithholdingTabComputesDeductsItsProcessesAndIsKept) {
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            db::Dataset& i = *item.MainTable;
            // Reads the dataset being edited, which may be ahead of the table that Guardado reads.
            const auto valor = [&i](const char* c) { return i.FieldByName(c).AsFloat(); };
            item.PageControl4.SetActivePage(&item.TabPrevidencia);
            EXPECT_FALSE(item.edtPrevBaseCalculo.Enabled()) << "off until the switch";
            EXPECT_FALSE(item.chkLiberaRetencaoPrincipal.Enabled());
            Click(item.chkPossuiContribuicao);
            EXPECT_TRUE(item.edtPrevBaseCalculo.Enabled());
            EXPECT_FALSE(item.edtPrevBaseCalculo.ReadOnly());
            EXPECT_TRUE(item.edtPrincipalTotal.ReadOnly());
            EXPECT_EQ(valor("PREV_BASE_CALCULO"), 1000) << "goods + expenses - discount";
            Fill(item.edtTipoImposto, "97");
            Focus(item.edtTipoServico);
            EXPECT_EQ(item.txtTipoImposto.Caption(), "INSS RETIDO 11%");
            EXPECT_EQ(valor("PREV_ALIQUOTA"), 10);
            // 1000 at 10 % is 100.
            EXPECT_EQ(valor("PREV_RETENCAO_PRINCIPAL"), 100);
            // Registered before the focus leaves the field, where the code is looked up.
            ui->ExpectMessage("Código tipo serviço informado não foi encontrado.");
            Fill(item.edtTipoServico, "999");
            Focus(item.edtPrincipalSub);
            EXPECT_TRUE(i.FieldByName("DESCRICAO_TIPO_SERVICO").IsNull());
            Fill(item.edtTipoServico, "100000003");
            Focus(item.edtPrincipalSub);
            EXPECT_EQ(item.txtTipoServico.Caption(), "Limpeza, conservação ou zeladoria");
            Fill(item.edtPrincipalSub, "10");
            Focus(item.edtPrevBaseCalculo);
            // 10 of the 100 is deducted as subcontracted: 100 - 10 = 90.
            EXPECT_EQ(valor("PREV_TOTAL_PRINCIPAL"), 90);
            // 20 not withheld by a process: 100 - 10 - 20.
            Processos(20);
            Click(item.lblPrevProcessoPrincipal);
            EXPECT_EQ(valor("PREV_VALOR_PROCESSO_PRINCIPAL"), 20);
            EXPECT_EQ(valor("PREV_TOTAL_PRINCIPAL"), 70);
            // The additional withholding: 750 at 4 % is 30, less 5 by a process.
            item.pgcPrevidencia.SetActivePage(&item.tbAdicional);
            Fill(item.edt15Anos, "750");
            Focus(item.edt20anos);
            // Only the 15-year base is filled, so its 4 % makes up the whole additional amount.
            EXPECT_EQ(valor("PREV_RETENCAO_ADICIONAL"), 30);
            Processos(5);
            Click(item.lblPrevProcessoAdicional);
            EXPECT_EQ(valor("PREV_TOTAL_ADICIONAL"), 25);
            // Principal and additional together: 70 + 25 = 95.
            EXPECT_EQ(valor("PREV_TOTAL_GERAL"), 95);
            // The processes' opening stored the item with what was typed.
            EXPECT_EQ(Guardado("PREV_TOTAL_PRINCIPAL"), 70);
            // The item was stored as the second dialog opened, before its 5 came back, so the
            // table still has 0 while the form already counts it.
            EXPECT_EQ(Guardado("PREV_VALOR_PROCESSO_ADICIONAL"), 0);
            EXPECT_EQ(Guardado("PREV_BASE_15_ANOS"), 750);
            EXPECT_EQ(Guardado("CODIGO_TIPO_IMPOSTO"), 97);
            // A released withholding keeps the typed value when recomputed.
            item.pgcPrevidencia.SetActivePage(&item.tbPrincipal);
            Click(item.chkLiberaRetencaoPrincipal);
            EXPECT_FALSE(item.edtPrincipalRetApurada.ReadOnly());
            Fill(item.edtPrincipalRetApurada, "120");
            Focus(item.edtPrevBaseCalculo);
            // Recomputed on purpose: while the box is ticked, the typed 120 must not fall back to
            // the calculated 100.
            item.CalculaPrevidencia();
            EXPECT_EQ(valor("PREV_RETENCAO_PRINCIPAL"), 120);
            // The deductions still apply to the typed value: 120 - 10 - 20 = 90.
            EXPECT_EQ(valor("PREV_TOTAL_PRINCIPAL"), 90);
            // Unticked, the database's value comes back.
            Click(item.chkLiberaRetencaoPrincipal);
            EXPECT_EQ(valor("PREV_RETENCAO_PRINCIPAL"), 100);
            item.Cancela();
            item.Close();
        });
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(59701.0)));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        d.Cancela();
    });
    // The process lines outlive the cancelled item and header: two lines, 20 + 5 = 25. The refused
    // attempts left no row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || SUM(VALOR) FROM VELTA_MAT.ITEM_ENTRADA_PROCESSO"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 59701")
                  .AsString(),
              "2/25");
}

}  // namespace
