// Re-invoicing of a demo return incident report: the report screen creates
// the order, hands the report over and opens the order detail with origin
// "BO"; the report's products go into the order, which joins the report's
// load with its link row; a load that cannot be made undoes the order.

#include <gtest/gtest.h>

#include "DemoReturns.h"
#include "framework/global/Lookups.h"
#include "logistics/returns/U_BoletimOcorrenciaRefaturamento.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace velta::test {
namespace {

class ReinvoicingHandOffTest : public DemoReturnsTest {
protected:
    ReinvoicingHandOffTest() {
        tela = ui::App().CreateForm<TF_BoletimOcorrenciaRefaturamento>();
        tela->Show();
    }
    ~ReinvoicingHandOffTest() override { ui::Free(tela); }

    // Picks the demo report and re-invoices it; `acao` runs in the order
    // detail before it is closed.
    void Refatura(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        ASSERT_TRUE(tela->Q_Boletins.Locate("ID_BOLETIM_OCORRENCIA_DEV", rtl::Variant(7510.0)));
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            ASSERT_NE(BoletimRefaturamento, nullptr);
            EXPECT_EQ(BoletimRefaturamento->id_boletim_ocorrencia_dev, 7510);
            acao(d);
            if (d.MainTable->State() == db::DatasetState::Edit)
                d.MainTable->Cancel();
            d.exibeMensagem = false;
            d.Close();
        });
        Click(tela->B_Refaturar);
        EXPECT_EQ(BoletimRefaturamento, nullptr);
    }
    std::string Pedido(const char* coluna) {
        return rtl::VarToStr(Scalar(std::string("SELECT ") + coluna +
                                    " FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                    std::to_string(tela->pedidoRefaturamento)));
    }

    TF_BoletimOcorrenciaRefaturamento* tela = nullptr;
};

TEST_F(ReinvoicingHandOffTest, TheReportsProductsGoIntoTheNewOrderWhichJoinsTheReportsLoad) {
    Refatura([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.gbAdicionaItensBO.Visible());
        Click(d.B_AdicionaItens);
    });
    const std::string pedido = std::to_string(tela->pedidoRefaturamento);
    EXPECT_EQ(Pedido("CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE"), "1003/6001");
    EXPECT_EQ(Lista("SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO"
                    " WHERE SEQUENCIAL_PEDIDO = " +
                    pedido),
              "5011:60");
    const double romaneio = rtl::StrToFloatDef(Pedido("NVL(SEQUENCIAL_ROMANEIO, 0)"), 0);
    EXPECT_GT(romaneio, 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE"
                  " ID_BOLETIM_OCORRENCIA_DEV = 7510 AND SEQUENCIAL_PEDIDO = " +
                  pedido + " AND SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio)),
              1);
}

TEST_F(ReinvoicingHandOffTest, ALoadThatCannotBeMadeUndoesTheOrder) {
    // The load's next key is taken already.
    const double proximo = ProximoValorSequencia("VELTA_VEN.SQ_ROMANEIO") + 1;
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (" +
         std::to_string(static_cast<long long>(proximo)) + ")");
    Refatura([&](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessageContaining("Não foi possível incluir o pedido. \r");
        Click(d.B_AdicionaItens);
    });
    EXPECT_EQ(Pedido("COUNT(*)"), "0");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                  std::to_string(tela->pedidoRefaturamento)),
              0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
}

TEST_F(ReinvoicingHandOffTest, AnOrderLeftWithoutItemsIsUndoneAndTheReportStaysPending) {
    Refatura([](TF_DigitacaoPedidoDetalhe&) {});
    EXPECT_EQ(Pedido("COUNT(*)"), "0");
    EXPECT_EQ(Num("SELECT PENDENTE_REFATURAMENTO FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV"
                  " WHERE ID_BOLETIM_OCORRENCIA_DEV = 7510"),
              1);
}

}  // namespace
}  // namespace velta::test
