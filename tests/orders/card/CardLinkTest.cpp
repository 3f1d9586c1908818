// The order screens' side of the card checkout, against its stand-in on
// 127.0.0.1: the link made before the close of a card order (once), the
// error that keeps the order open, and the cancellation that voids the
// transaction and deletes the link first.

#include <gtest/gtest.h>

#include <functional>

#include "CardCheckoutFixture.h"
#include "orders/entry/U_DigitacaoPedidoCancelamento.h"
#include "orders/card/U_PagamentoCartaoPedido.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

class CardLinkTest : public CardCheckoutTest {
protected:
    void Edita(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [acao](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            if (f.Visible() && f.ModalResult() == ui::mrNone) {
                d.exibeMensagem = false;
                d.Close();
            }
        });
        ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, 1));
    }
    std::string Cancela() {
        try {
            return orders::CancelaPagamentoCartaoPedido("1", Texto("SELECT ORDER_NUMBER_LINK FROM"
                                                                   " VELTA_VEN.PEDIDO"))
                       ? "sim"
                       : "não";
        } catch (const rtl::Exception& e) {
            return e.what();
        }
    }
};

TEST_F(CardLinkTest, ClosingACardOrderMakesItsLinkOnceAndAnErrorKeepsItOpen) {
    // The service refuses: the order stays open, without a link.
    peers::Fault erro;
    erro.status = 400;
    erro.body = R"({"message":"Loja inativa"})";
    peer.ScriptFault("POST", std::string("/") + velta::testing::CheckoutPeer::kLinks, erro);
    Edita([this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessageContaining("Erro ao comunicar com a Cielo \r");
        Click(d.B_FecharPedido);
    });
    EXPECT_EQ(Numero("SELECT NVL(FECHADO, 0) FROM VELTA_VEN.PEDIDO"), 0);
    EXPECT_EQ(Cartao(), "-|-|A|-|-");

    // Retried: the link, then the close.
    Edita([](TF_DigitacaoPedidoDetalhe& d) { Click(d.B_FecharPedido); });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO"), 1);
    // (the refused attempt's link stays at the stand-in, which answered with a fault)
    EXPECT_EQ(Texto("SELECT ID_LINK || ' ' || CARTAO_SITUACAO FROM VELTA_VEN.PEDIDO"), "lnk-2 P");
    EXPECT_EQ(Historico(), "A 1 1234,50; ");
    const int links = peer.LinkCount();

    // A close of an order whose link lives asks for no second link.
    Exec("UPDATE VELTA_VEN.PEDIDO SET FECHADO = 0");
    Edita([](TF_DigitacaoPedidoDetalhe& d) { Click(d.B_FecharPedido); });
    EXPECT_EQ(peer.LinkCount(), links);
    EXPECT_EQ(Historico(), "A 1 1234,50; ");
}

TEST_F(CardLinkTest, ACardSpeciesWithoutTheIntegrationClosesWithoutALink) {
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 0 WHERE"
        " ID_ESPECIE_COBRANCA = 60");
    Edita([](TF_DigitacaoPedidoDetalhe& d) { Click(d.B_FecharPedido); });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO"), 1);
    EXPECT_EQ(Cartao(), "-|-|A|-|-");
    EXPECT_EQ(peer.RequestCount(), 0u);
}

TEST_F(CardLinkTest, CancellingVoidsTheTransactionAndDeletesTheLinkUnlessTheServiceRefuses) {
    const std::string link = LinkCriado();
    peer.Pay(link, "ord-9", "AUTHORIZED", 123450);

    // The void refused by the service stops the cancellation.
    peers::Fault erro;
    erro.status = 500;
    erro.body = R"({"message":"indisponível"})";
    peer.ScriptFault(
        "PUT", std::string("/") + velta::testing::CheckoutPeer::kOrders + "/ord-9/void", erro);
    const std::string recusa = Cancela();
    EXPECT_EQ(recusa.rfind("Erro cancelamento Cielo (CancelarTransacao) \r", 0), 0u) << recusa;
    EXPECT_FALSE(peer.LinkOf(link).deleted);
    EXPECT_EQ(Texto("SELECT ORDER_NUMBER_LINK FROM VELTA_VEN.PEDIDO"), "ord-9");

    // Again: voided, link deleted.
    EXPECT_EQ(Cancela(), "sim");
    EXPECT_TRUE(peer.LinkOf(link).deleted);
    EXPECT_EQ(Cartao(), "-|-|A|C|ord-9");
    EXPECT_EQ(Historico(), "A 1 1234,50; P 7 1234,50; C 2 1234,50; C 5 -1,00; ");
}

TEST_F(CardLinkTest, TheDialogCancelsAnExpiredLinkOrder) {
    Exec("INSERT INTO VELTA_VEN.MOTIVO_CANCELAMENTO VALUES (2, 'Desistência')");
    const std::string link = LinkCriado();
    Exec("UPDATE VELTA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE - 1");
    Exec("UPDATE VELTA_VEN.PEDIDO SET FECHADO = 1");
    auto* dialogo = new TF_DigitacaoPedidoCancelamento(nullptr);
    dialogo->pedido = 1;
    ui->ExpectModal("TF_DigitacaoPedidoCancelamento", [](ui::Form& f) {
        auto& c = static_cast<TF_DigitacaoPedidoCancelamento&>(f);
        c.cmbMotivo.SetKeyValue(2);
        Click(c.btnConfirmar);
    });
    dialogo->ShowModal();
    EXPECT_TRUE(dialogo->cancelado);
    ui::Free(dialogo);
    // The payments read as expired (no void: no checkout order), the link
    // deleted, the order cancelled.
    EXPECT_TRUE(peer.LinkOf(link).deleted);
    EXPECT_EQ(Historico(), "A 1 1234,50; C 4 0,00; C 5 -1,00; ");
    EXPECT_EQ(Texto("SELECT SITUACAO || CARTAO_SITUACAO || NVL(ID_LINK, '-') FROM"
                    " VELTA_VEN.PEDIDO"),
              "CC-");
}

}  // namespace
