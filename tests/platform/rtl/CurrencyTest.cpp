// Exact amounts: the one rounding (a half to the even neighbour), products
// and percentages held whole before that rounding, and shares that add up.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

using velta::rtl::Currency;

namespace {

Currency C(long long cents) {
    return Currency::FromCents(cents);
}

TEST(CurrencyTest, RoundsOnceWithAHalfToTheEvenNeighbour) {
    struct Caso {
        std::int64_t raw;
        int casas;
        std::int64_t esperado;
    } casos[] = {
        {181350, 2, 181400}, {181250, 2, 181200}, {-181350, 2, -181400},
        {181351, 2, 181400}, {181349, 2, 181300}, {25000, 0, 20000},
        {35000, 0, 40000},   {123456, 4, 123456}, {123456, 3, 123460},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Currency::FromRaw(c.raw).RoundedTo(c.casas).Raw(), c.esperado) << c.raw;
    // What binary floating point cannot hold comes in exact.
    EXPECT_EQ(Currency::FromDouble(0.1) + Currency::FromDouble(0.2), C(30));
    EXPECT_EQ(Currency::FromDouble(1000.10) - Currency::FromDouble(0.30), C(99980));
    EXPECT_EQ((Currency::FromDouble(1000.10) - Currency::FromDouble(0.30)).ToDouble(), 999.8);
}

TEST(CurrencyTest, PercentagesAndSharesAreExact) {
    const Currency cem = C(10000);
    // 10 % of 20,15 is 2,015: the net 18,135 goes to 18,14.
    EXPECT_EQ(C(2015).MulDiv(C(1000), cem), Currency::FromRaw(20150));
    EXPECT_EQ((C(2015) - C(2015).MulDiv(C(1000), cem)).RoundedTo(2), C(1814));
    // 2,5 % of 1 000,10.
    EXPECT_EQ(C(100010).MulDiv(Currency::FromRaw(25000), cem), Currency::FromRaw(250025));
    EXPECT_THROW(C(1).MulDiv(C(1), Currency()), velta::rtl::EInvalidOp);
    // 100,00 in three: 33,33 + 33,33 + 33,34.
    const Currency total = C(10000);
    EXPECT_EQ(total.ShareOf(0, 3), C(3333));
    EXPECT_EQ(total.ShareOf(1, 3), C(3333));
    EXPECT_EQ(total.ShareOf(2, 3), C(3334));
    Currency soma;
    for (int i = 0; i < 7; ++i)
        soma += C(100010).ShareOf(i, 7);
    EXPECT_EQ(soma, C(100010));
    EXPECT_EQ(C(-1000).ShareOf(2, 3), C(-334));
    EXPECT_EQ(C(250) * 3, C(750));
    // Percent is MulDiv by 100: 10 % of 20,15, and 0,0005 % of 1 050,00
    // (0,00525) with its half to the even ten-thousandth.
    EXPECT_EQ(C(2015).Percent(C(1000)), Currency::FromRaw(20150));
    EXPECT_EQ(C(105000).Percent(Currency::FromRaw(5)), Currency::FromRaw(52));
    // The database's ROUND of a percentage: 5 % of 0,70 is 0,035, to the cent
    // 0,04 (half away from zero; -0,04 below zero); 10 % of 0,3333 to 3 places.
    EXPECT_EQ(C(70).PercentRoundedAway(C(500), 2), C(4));
    EXPECT_EQ(C(-70).PercentRoundedAway(C(500), 2), C(-4));
    EXPECT_EQ(Currency::FromRaw(3333).PercentRoundedAway(C(1000), 3), Currency::FromRaw(330));
    EXPECT_EQ(C(70).PercentRoundedAway(C(500), 0), Currency());
}

TEST(CurrencyTest, APriceTimesAWeightIsRoundedOnce) {
    struct Caso {
        std::int64_t preco;  // ten-thousandths
        std::initializer_list<double> quantidades;
        double desconto;
        int casas;
        std::int64_t esperado;  // ten-thousandths
    } casos[] = {
        // 10 units of 1,5 kg at 20,00 the kilo.
        {200000, {10, 1.5}, 0, 2, 3000000},
        // 10,125 and 10,375 to the cent, a half to the even cent.
        {10125, {10}, 0, 2, 101200},
        {10375, {10}, 0, 2, 103800},
        {-10125, {10}, 0, 2, -101200},
        // A weight of five decimals: 25,99 x 12,34567 = 320,8639633.
        {259900, {12.34567}, 0, 4, 3208640},
        {259900, {12.34567}, 0, 2, 3208600},
        // 38,90 x 480 kg, and x 480 x 1: a short number after a longer one.
        {389000, {480, 1}, 0, 2, 186720000},
        {389000, {480.125, 1, 2.5}, 0, 2, 466921600},
        // 3,00 x 0,1 kg is 0,30 (0.30000000000000004 in binary).
        {30000, {0.1}, 0, 4, 3000},
        // One rounding, not two: 10,134995 is 10,13 (10,1350 would give 10,14).
        {10000, {10.134995}, 0, 2, 101300},
        // Less 10 %: 20,15 gives 18,135, to the even cent 18,14; 12,5 % off
        // 3 x 7,33 (21,99) is 19,24125.
        {201500, {1}, 10, 2, 181400},
        {73300, {3}, 12.5, 4, 192412},
        {73300, {3}, 12.5, 2, 192400},
        // A weight and a rate per kilo of a tonne's price: 20,00 x 12 000 x
        // 0,001; 250,50 x 1 234,5 x 0,001 = 309,24225.
        {200000, {12000, 0.001}, 0, 4, 2400000},
        {2505000, {1234.5, 0.001}, 0, 4, 3092422},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Currency::FromRaw(c.preco).Times(c.quantidades, c.desconto, c.casas).Raw(),
                  c.esperado)
            << c.preco << " " << c.desconto << " " << c.casas;
    EXPECT_EQ(C(300).Times(0.1), C(30));
    EXPECT_THROW(C(1).Times(std::nan("")), velta::rtl::EInvalidOp);
    EXPECT_THROW(C(100).Times(1e300), velta::rtl::EInvalidOp);
}

TEST(CurrencyTest, AStoredValueComesInExact) {
    using velta::rtl::CurrencyOf;
    using velta::rtl::Variant;
    EXPECT_EQ(CurrencyOf(Variant::Null()), Currency());
    EXPECT_EQ(CurrencyOf(Variant()), Currency());
    EXPECT_EQ(CurrencyOf(Variant(std::string(" "))), Currency());
    EXPECT_EQ(CurrencyOf(Variant(0.1 + 0.2)), C(30));
    EXPECT_EQ(CurrencyOf(Variant(999.8000000000001)), C(99980));
    EXPECT_EQ(CurrencyOf(Variant(std::string("1000,10"))), C(100010));
    EXPECT_EQ(CurrencyOf(Variant(7)), C(700));
    EXPECT_THROW(CurrencyOf(Variant(std::string("x"))), velta::rtl::Exception);
}

}  // namespace
