// The item rules of a return order: an item's total rounded once to the
// cent from the exact product, a half to the even cent.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "logistics/returns/RegrasItemDevolucao.h"

namespace {

using velta::rtl::Currency;

TEST(ReturnItemRules, AnItemsTotalIsRoundedOnceToTheEvenCent) {
    const struct {
        const char* tipo;
        double quantidade;
        double pesoLiquido;
        std::int64_t unitario;  // ten-thousandths
        std::int64_t centavos;
    } casos[] = {
        // 0,5 kg at 20,0299: 10,01495 is 10,01 (through 10,0150 it was 10,02).
        {"P", 0.5, 0, 200299, 1001},
        // 120 kg at 58,90 and 75 kg at 42,50.
        {"P", 120, 0, 589000, 706800},
        {"P", 75, 0, 425000, 318750},
        // By the unit: 3 boxes of 12,5 kg at 10,05 the kilo (376,875).
        {"U", 3, 12.5, 100500, 37688},
        {"UN", 1, 2.5, 100500, 2512},  // 25,125: the even cent
        // 0,1 + 0,2 kg at 1,00: 0,30.
        {"P", 0.1 + 0.2, 0, 10000, 30},
    };
    for (const auto& c : casos)
        EXPECT_EQ(velta::returns::TotalItem(c.tipo, c.quantidade, c.pesoLiquido,
                                            Currency::FromRaw(c.unitario)),
                  Currency::FromCents(c.centavos))
            << c.tipo << " " << c.quantidade << " x " << c.unitario;
}

}  // namespace
