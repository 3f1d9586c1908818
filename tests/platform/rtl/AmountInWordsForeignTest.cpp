#include "platform/rtl/AmountInWordsForeign.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rtl/Currency.h"

using namespace velta::rtl;

namespace {

const CurrencyWords kDolares{"dólar", "dólares", "centavo", "centavos"};
const CurrencyWords kGuaranies{"guaraní", "guaraníes", "", ""};
const CurrencyWords kDollars{"dollar", "dollars", "cent", "cents"};

}  // namespace

TEST(AmountInWordsForeign, SpanishAndEnglishOfTheTrickyNumbers) {
    const struct {
        double amount;
        const char* espanol;
        const char* english;
    } cases[] = {
        {0, "cero dólares", "zero dollars"},
        {1, "un dólar", "one dollar"},
        {15, "quince dólares", "fifteen dollars"},
        {16, "dieciséis dólares", "sixteen dollars"},
        {21, "veintiún dólares", "twenty-one dollars"},
        {22, "veintidós dólares", "twenty-two dollars"},
        {31, "treinta y un dólares", "thirty-one dollars"},
        {100, "cien dólares", "one hundred dollars"},
        {101, "ciento un dólares", "one hundred one dollars"},
        {115, "ciento quince dólares", "one hundred fifteen dollars"},
        {500, "quinientos dólares", "five hundred dollars"},
        {1000, "mil dólares", "one thousand dollars"},
        {1001, "mil un dólares", "one thousand one dollars"},
        {2000, "dos mil dólares", "two thousand dollars"},
        {21000, "veintiún mil dólares", "twenty-one thousand dollars"},
        {100000, "cien mil dólares", "one hundred thousand dollars"},
        {101000, "ciento un mil dólares", "one hundred one thousand dollars"},
        {1000000, "un millón de dólares", "one million dollars"},
        {2000000, "dos millones de dólares", "two million dollars"},
        {2500000, "dos millones quinientos mil dólares",
         "two million five hundred thousand dollars"},
        {21000000, "veintiún millones de dólares", "twenty-one million dollars"},
        {1000000000, "mil millones de dólares", "one billion dollars"},
        {0.01, "un centavo", "one cent"},
        {0.5, "cincuenta centavos", "fifty cents"},
        {1.01, "un dólar con un centavo", "one dollar and one cent"},
        {0.21, "veintiún centavos", "twenty-one cents"},
        {1234567.89,
         "un millón doscientos treinta y cuatro mil quinientos sesenta y siete dólares con ochenta "
         "y nueve centavos",
         "one million two hundred thirty-four thousand five hundred sixty-seven dollars and "
         "eighty-nine cents"},
        {-15.5, "menos quince dólares con cincuenta centavos",
         "minus fifteen dollars and fifty cents"},
        {0.005, "un centavo", "one cent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountInWordsSpanish(Currency::FromDouble(c.amount), kDolares), c.espanol);
        EXPECT_EQ(AmountInWordsEnglish(Currency::FromDouble(c.amount), kDollars), c.english);
    }
}

TEST(AmountInWordsForeign, ACurrencyWithoutCentsRoundsToWholeUnitsAndTheLargestAmountIsWritten) {
    EXPECT_EQ(AmountInWordsSpanish(Currency::FromRaw(15000006000), kGuaranies),
              "un millón quinientos mil un guaraníes");
    EXPECT_EQ(AmountInWordsSpanish(Currency::FromRaw(4000), kGuaranies), "cero guaraníes");
    EXPECT_EQ(AmountInWordsSpanish(Currency::FromRaw(-5000), kGuaranies), "menos un guaraní");
    EXPECT_EQ(AmountInWordsSpanish(Currency::FromCents(100), kGuaranies), "un guaraní");
    EXPECT_EQ(AmountInWordsEnglish(Currency::FromRaw(INT64_MAX), kDollars),
              "nine hundred twenty-two trillion three hundred thirty-seven billion two hundred "
              "three million six hundred eighty-five thousand four hundred seventy-seven dollars "
              "and fifty-eight cents");
    // 0,10 + 0,20 exactly.
    EXPECT_EQ(AmountInWordsEnglish(Currency::FromCents(10) + Currency::FromCents(20), kDollars),
              "thirty cents");
}
