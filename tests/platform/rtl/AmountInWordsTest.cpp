#include "platform/rtl/AmountInWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/rtl/Currency.h"

using namespace velta::rtl;

TEST(AmountInWords, PortugueseGrammar) {
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {0, "zero reais"},
        {1, "um real"},
        {2, "dois reais"},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1.01, "um real e um centavo"},
        {123.45, "cento e vinte e três reais e quarenta e cinco centavos"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {14, "quatorze reais"},
        {219, "duzentos e dezenove reais"},
        {1000, "mil reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1250, "mil duzentos e cinquenta reais"},
        {2000, "dois mil reais"},
        {21000.99, "vinte e um mil reais e noventa e nove centavos"},
        {100000, "cem mil reais"},
        {1000000, "um milhão de reais"},
        {1000000.1, "um milhão de reais e dez centavos"},
        {1000001, "um milhão e um reais"},
        {1001000, "um milhão e mil reais"},
        {1200000, "um milhão e duzentos mil reais"},
        {2500000, "dois milhões e quinhentos mil reais"},
        {1234567.89,
         "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e "
         "nove centavos"},
        {3000000000, "três bilhões de reais"},
        {2.675, "dois reais e sessenta e oito centavos"},  // rounded half away from zero
        {0.004, "zero reais"},
        {-5, "menos cinco reais"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(Currency::FromDouble(c.amount)), c.words) << c.amount;
}

TEST(AmountInWords, OtherCurrencyAndLimits) {
    const CurrencyWords dollars{"dólar", "dólares", "centavo", "centavos"};
    EXPECT_EQ(AmountInWords(Currency::FromCents(150), dollars), "um dólar e cinquenta centavos");
    // The largest amount the exact type holds, and its negative, written whole.
    const Currency maior = Currency::FromRaw(INT64_MAX);
    const std::string palavras =
        "novecentos e vinte e dois trilhões trezentos e trinta e sete bilhões duzentos e três "
        "milhões seiscentos e oitenta e cinco mil quatrocentos e setenta e sete reais e "
        "cinquenta e oito centavos";
    EXPECT_EQ(AmountInWords(maior), palavras);
    EXPECT_EQ(AmountInWords(Currency::FromRaw(INT64_MIN)), "menos " + palavras);
}

// Amounts binary floating point cannot hold, written from their exact sums:
// 0,10 + 0,20, 1 000,10 - 0,30, a third of 100,00; the half cent of four
// decimals goes up as its digits print.
TEST(AmountInWords, ExactSumsAndTheHalfCent) {
    const struct {
        Currency amount;
        const char* words;
    } cases[] = {
        {Currency::FromCents(10) + Currency::FromCents(20), "trinta centavos"},
        {Currency::FromCents(100010) - Currency::FromCents(30),
         "novecentos e noventa e nove reais e oitenta centavos"},
        {Currency::FromCents(10000).ShareOf(0, 3), "trinta e três reais e trinta e três centavos"},
        {Currency::FromCents(10000).ShareOf(2, 3),
         "trinta e três reais e trinta e quatro centavos"},
        {Currency::FromRaw(10050), "um real e um centavo"},
        {Currency::FromRaw(10049), "um real"},
        {Currency::FromRaw(-50), "menos um centavo"},
        {Currency::FromRaw(-49), "zero reais"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(c.amount), c.words) << c.amount.Raw();
}
