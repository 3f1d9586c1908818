// The instalments of a carrier's freight invoice, to the cent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inbound/financial/ParcelasFreteNota.h"

using velta::inbound::ParcelasFrete;
using velta::rtl::Currency;

namespace {

TEST(ParcelasFreteTest, SharesAddUpToTheAmountLessTheWithheldTaxes) {
    struct Caso {
        double valor, retidos;
        std::vector<double> percentuais, esperado;
    };
    const Caso casos[] = {
        {100.01, 0, {30, 30, 40}, {30.00, 30.00, 40.01}},
        {100.01, 10, {30, 30, 40}, {30.00, 30.00, 30.01}},
        {100.00, 45, {30, 30, 40}, {30.00, 25.00, 0.00}},  // spills to the one before
        {250.00, 12.5, {100}, {237.50}},
        {0.10, 0, {33.33, 33.33, 33.34}, {0.03, 0.03, 0.04}},
        // 64,6 % of 2,50 is 1,615 exactly (161.49999999999997 cents in
        // binary): half a cent goes away from zero.
        {2.50, 0, {64.6, 35.4}, {1.62, 0.88}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.valor) + " less " + std::to_string(c.retidos));
        const auto parcelas = ParcelasFrete(Currency::FromDouble(c.valor),
                                            Currency::FromDouble(c.retidos), c.percentuais);
        ASSERT_EQ(parcelas.size(), c.esperado.size());
        Currency soma;
        for (std::size_t i = 0; i < parcelas.size(); ++i) {
            EXPECT_EQ(parcelas[i], Currency::FromDouble(c.esperado[i])) << i;
            soma += parcelas[i];
        }
        EXPECT_EQ(soma, Currency::FromDouble(c.valor) - Currency::FromDouble(c.retidos));
    }
}

}  // namespace
