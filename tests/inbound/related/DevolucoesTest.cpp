// A customer's return on demo invoice 56502: the first bulletin saves the
// header and gives client, issue date and total, a second adds its value,
// removing them leaves 0; a bulletin without items is refused; a card-paid
// order forces "Reembolso" and locks the rule. A reception another invoice
// uses is refused where it changes and kept where it stays.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr const char* kSomaInvoices =
    "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?";

class DevolucoesTest : public InboundTest {
protected:
    DevolucoesTest() {
        busca.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = busca.get();
        Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE) - 30");
    }
    ~DevolucoesTest() override { F_PesquisaGlobal5 = nullptr; }
    // Adds the bulletin through the search.
    void AdicionaBO(TF_Nota_Entrada_Detalhe_Novo& d, double bo, const char* recusa = nullptr) {
        ui->ExpectModal("TF_PesquisaGlobal5", [this, bo](ui::Form&) {
            ASSERT_TRUE(busca->Query.Locate("Número", rtl::Variant(bo))) << bo;
            Click(busca->B_OK);
        });
        if (recusa != nullptr)
            ui->ExpectMessage(recusa);
        Click(d.SpeedButton8);
    }
    void RemoveBO(TF_Nota_Entrada_Detalhe_Novo& d, double bo) {
        ASSERT_TRUE(d.Q_BO.Locate("ID_BOLETIM_OCORRENCIA_DEV", rtl::Variant(bo)));
        ui->ExpectMessage("Deseja excluir o registro selecionado?").Answer(ui::IDYES);
        Click(d.SpeedButton9);
    }
    double Total(TF_Nota_Entrada_Detalhe_Novo& d) {
        return std::round(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat() * 100) / 100;
    }
    ui::Owned<TF_PesquisaGlobal5> busca;
};

TEST_F(DevolucoesTest, BulletinsAddAndTakeOffTheirValueAndACardOrderForcesReimbursement) {
    AbreNota(56502, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grbBoletimOcorrencia.Visible());
        ASSERT_TRUE(d.GRB_RegraFinanceira.Visible());
        AdicionaBO(d, 56501);
        EXPECT_EQ(Total(d), 155);
        // With a bulletin linked, the products value and the dates are the
        // bulletin's: each refuses the change and keeps its value.
        ui->ExpectMessage(
            "Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
            "Ocorrencia vinculado na Nota de Entrada ");
        EXPECT_THROW(d.DBEdit7Enter(&d.DBEdit7), rtl::EAbort);
        EXPECT_TRUE(d.DBEdit7.ReadOnly());
        // The dates, on an invoice of the plant's own issue.
        const double propria = d.MainTable->FieldByName("IMPRIME_NOTA").AsFloat();
        d.MainTable->FieldByName("IMPRIME_NOTA").SetAsFloat(1);
        ui->ExpectMessage(
            "Não é possível alterar a \"Data de Entrada\", pois existe Boletim de "
            "Ocorrencia vinculado na Nota de Entrada ");
        d.DBDateEdit1Enter(&d.DBDateEdit1);
        EXPECT_TRUE(d.DBDateEdit1.ReadOnly());
        ui->ExpectMessage(
            "Não é possível alterar a \"Data de Emissão\", pois existe Boletim de "
            "Ocorrencia vinculado na Nota de Entrada ");
        d.dbDataEmissaoEnter(&d.dbDataEmissao);
        EXPECT_TRUE(d.dbDataEmissao.ReadOnly());
        d.MainTable->FieldByName("IMPRIME_NOTA").SetAsFloat(propria);
        EXPECT_EQ(d.MainTable->FieldByName("TOTAL_PRODUTOS").AsFloat(), 155);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE").AsFloat(), 1001);
        EXPECT_FALSE(d.MainTable->FieldByName("DATA_EMISSAO").IsNull());
        EXPECT_EQ(
            Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA || '/' || NOTA_ENTRADA FROM"
                   " VELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 56501")
                .AsString(),
            "56502/1");
        EXPECT_FALSE(Scalar("SELECT DATA_EMISSAO FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                            " SEQUENCIAL_NOTA_ENTRADA = 56502")
                         .IsNull());
        AdicionaBO(d, 56502);
        EXPECT_EQ(Total(d), 260.10);
        AdicionaBO(d, 56503,
                   "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este "
                   "B.O. ");
        EXPECT_EQ(Total(d), 260.10);
        EXPECT_TRUE(d.cxDB_RegraFinanceira.Enabled());
        AdicionaBO(d, 56504);
        EXPECT_EQ(d.MainTable->FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").AsString(), "R");
        EXPECT_FALSE(d.cxDB_RegraFinanceira.Enabled());
        RemoveBO(d, 56504);
        EXPECT_TRUE(d.cxDB_RegraFinanceira.Enabled());
        RemoveBO(d, 56502);
        RemoveBO(d, 56501);
        EXPECT_EQ(Total(d), 0);
        // Without bulletins the fields take typing again.
        d.DBEdit7Enter(&d.DBEdit7);
        d.DBDateEdit1Enter(&d.DBDateEdit1);
        EXPECT_FALSE(d.DBEdit7.ReadOnly());
        EXPECT_FALSE(d.DBDateEdit1.ReadOnly());
        EXPECT_FALSE(d.SpeedButton9.Enabled());
        ui->ExpectMessageContaining("Deseja gravar").Answer(ui::IDNO);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 56502 OR NOTA_ENTRADA = 1")
                  .AsFloat(),
              0);
}

TEST_F(DevolucoesTest, AReceptionAnotherInvoiceUsesIsRefusedWhereItChanges) {
    struct Caso {
        double nota;
        const char* recepcao;
        bool aceita;
    };
    for (const Caso& c :
         {Caso{56500, "56502", false}, Caso{56500, "56501", true}, Caso{56510, "56502", true}}) {
        SCOPED_TRACE(std::to_string(c.nota) + " " + c.recepcao);
        AbreNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (!d.DBEdit16.Text().empty() && d.DBEdit16.Text() == c.recepcao) {
                d.DBEdit16Exit(&d.DBEdit16);
            } else {
                d.MainTable->FieldByName("ID_RECEPCAO_PRODUTO").SetAsString(c.recepcao);
                if (!c.aceita)
                    ui->ExpectMessage("Recepção do Produto não informada no Sistema!");
                try {
                    d.DBEdit16Exit(&d.DBEdit16);
                } catch (const rtl::EAbort&) {
                }
            }
            EXPECT_EQ(d.MainTable->FieldByName("ID_RECEPCAO_PRODUTO").IsNull(), !c.aceita);
            d.MainTable->Cancel();
            // Invoice 56500's category carries export invoices, none linked.
            if (c.nota == 56500)
                ui->ExpectMessage(kSomaInvoices).Answer(ui::IDYES);
        });
    }
}

}  // namespace
