// The client's credit panel: a chain client shows the chain's column
// instead of its own and may have its order distributed.

#include <gtest/gtest.h>

#include <string>

#include "../OrdersFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// Keeps one order detail open while the client's head office data changes underneath it, and
// checks after each reload which limits column is visible.
class CreditPanelTest : public OrdersTest {};

TEST_F(CreditPanelTest, AChainClientShowsTheChainColumnAndMayDistribute) {
    Pedido(1, "A", 0);
    struct Caso {
        const char* nome;
        const char* cliente;
        bool rede;
    };
    // The chain column needs a head office that is not ignored. The third case follows the chain
    // case, so it also proves that the panel switches back.
    const Caso casos[] = {
        {"no head office", "CGC_MATRIZ = NULL, IGNORAR_LIMITE_CREDITO_MATRIZ = 0", false},
        {"head office", "CGC_MATRIZ = '22.222.222/0001-22', IGNORAR_LIMITE_CREDITO_MATRIZ = 0",
         true},
        {"head office's limits ignored",
         "CGC_MATRIZ = '22.222.222/0001-22', IGNORAR_LIMITE_CREDITO_MATRIZ = 1", false},
    };
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // The form is already open when the row changes, so the credit is reloaded first and
            // the column is chosen after it.
            Exec(std::string("UPDATE VELTA_FIN.CLIENTE SET ") + c.cliente);
            d.atualizaCreditoCliente();
            d.exibeLimitesRede();
            for (ui::DBText* r : {&d.dbLimitePedidoR, &d.dbLimiteCreditoR, &d.dbTolLimiteCreditoR,
                                  &d.dbDebitoR, &d.dbSaldoR, &d.dbPedPendenteR})
                EXPECT_EQ(r->Visible(), c.rede) << r->Name();
            for (ui::DBText* p : {&d.dbLimitePedidoC, &d.dbLimiteCreditoC, &d.dbTolLimiteCreditoC,
                                  &d.dbSaldoC, &d.dbPedPendenteC})
                EXPECT_EQ(p->Visible(), !c.rede) << p->Name();
            // The client's own debit is kept out of the list above because it stays visible in all
            // three cases, next to the chain's debit in the second.
            EXPECT_TRUE(d.dbDebitoC.Visible());
            EXPECT_EQ(d.ckbDistribuicaoRede.Enabled(), c.rede);
        }
    });
}

}  // namespace
