// The demo database against the SEFAZ simulator and the card checkout
// peer: the demo's card order 64003 travels on load 7001; billed and sent
// from the kit console with "Envia", its pre-authorisation is checked at
// the checkout and its transaction captured, and the order's history of
// card transactions ("Histórico Transação Pagamento") shows the payment.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "../KitConsoleDemo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "support/checkout/CheckoutPeer.h"

using namespace velta;
using namespace velta::test;

namespace {

std::string HojeUtc() {
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&agora, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT00:00:00Z", &tm);
    return texto;
}

class CartaoKitDemoTest : public KitConsoleDemo {
protected:
    void SetUp() override {
        KitConsoleDemo::SetUp();
        base.ExecSQL("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + peer.BaseUrl() +
                     "', USUARIO = '" + velta::testing::CheckoutPeer::kClientId + "', SENHA = '" +
                     velta::testing::CheckoutPeer::kClientSecret +
                     "' WHERE NOME = 'Cielo Checkout'");
        peer.KnowLink("demo-link-64003", "83790");
        peer.Pay("demo-link-64003", "demo-ord-64003", "AUTHORIZED", 83790, HojeUtc());
        base.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7001 WHERE SEQUENCIAL_PEDIDO = "
            "6403");
        base.ExecSQL(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 20 WHERE SEQUENCIAL_PEDIDO = "
            "6403");
    }
    velta::testing::CheckoutPeer peer;
};

TEST_F(CartaoKitDemoTest, SendingTheCardOrdersInvoiceChecksAndCapturesItsPreAuthorisation) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsInteger(7001);
    base.StartTransaction();
    base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:ROMANEIO); END;", p);
    base.Commit();
    const int antes =
        std::stoi(Coluna("(SELECT SEQUENCIAL_PEDIDO, COUNT(1) N FROM "
                         "VELTA_VEN.HISTORICO_TRANSACAO_CARTAO GROUP BY "
                         "SEQUENCIAL_PEDIDO)",
                         "SEQUENCIAL_PEDIDO", 6403, "N"));

    InsereClausulaIn(14, 7001);
    std::vector<std::string> log;
    ui->ExpectModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        auto& c = dynamic_cast<TF_eDoc_Nativo&>(f);
        c.FNumeroTentativas = 0;
        Click(c.btnEnvia);
        log = Log(c);
        Click(c.B_Sair);
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarRomaneio();
    ui.Verify();
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    EXPECT_NE(std::find(log.begin(), log.end(), "32768|Integração Vendas Cartão - Transação OK"),
              log.end())
        << texto;
    int capturas = 0;
    for (const auto& r : peer.Requests())
        capturas += r.target == "/api/public/v2/orders/demo-ord-64003/capture";
    EXPECT_EQ(capturas, 1) << texto;
    // The consultation and the capture are in the order's history.
    const int depois =
        std::stoi(Coluna("(SELECT SEQUENCIAL_PEDIDO, COUNT(1) N FROM "
                         "VELTA_VEN.HISTORICO_TRANSACAO_CARTAO GROUP BY "
                         "SEQUENCIAL_PEDIDO)",
                         "SEQUENCIAL_PEDIDO", 6403, "N"));
    EXPECT_GT(depois, antes) << texto;
}

}  // namespace
