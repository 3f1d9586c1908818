#include "platform/rtl/AmountInWords.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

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
        EXPECT_EQ(AmountInWords(c.amount), c.words) << c.amount;
}

TEST(AmountInWords, OtherCurrencyAndLimits) {
    const CurrencyWords dollars{"dólar", "dólares", "centavo", "centavos"};
    EXPECT_EQ(AmountInWords(1.5, dollars), "um dólar e cinquenta centavos");
    EXPECT_EQ(AmountInWords(999999999999999.0),
              "novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões "
              "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e "
              "noventa e nove reais");
    EXPECT_THROW(AmountInWords(1e15), EConvertError);
}
