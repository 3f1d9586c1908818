#include "platform/rtl/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

using namespace velta::rtl;

namespace {

struct Case {
    const char* mask;
    double value;
    const char* expected;
};

}  // namespace

TEST(FormatFloat, RoundsLikeDelphi) {
    const Case cases[] = {
        {"0.00", 2.675, "2,68"},  // 15 significant digits, then half away from zero
        {"0.00", -2.675, "-2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.005, "-0,01"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.49, "0"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"0.0000000000", 0.1 + 0.2, "0,3000000000"},
        {"0.00", -0.001, "0,00"},  // rounds to zero: no sign
        {"#,##0.00", -0.0, "0,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, DigitPlaceholdersAndThousands) {
    const Case cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", 12.5, "12,50"},
        {"#,###,###,##0.00", 1000, "1.000,00"},
        {",0.000", 1234.5, "1.234,500"},
        {",0.00", -1234.567, "-1.234,57"},
        {"#,##0", -1234567, "-1.234.567"},
        {"#,0.00", 0, "0,00"},
        {"000000", 42, "000042"},
        {"000000", 1234567, "1234567"},
        {"00", 3, "03"},
        {"00000000000", 12345678901, "12345678901"},
        {"#,##0.0", -99999999999999, "-99.999.999.999.999,0"},  // whole, as an amount
        {"#,##0.0", 1e14, "100.000.000.000.000,0"},
        {"000000000000000", 0, "000000000000000"},
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1,5"},
        {"00#.###", 5.5, "005,5"},
        {"###.000", 0.25, ",250"},
        {"#0.0", 12.34, "12,3"},
        {"00-00", 1234, "12-34"},
        {"0-0", 12345, "1234-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, SectionsAndLiterals) {
    const Case cases[] = {
        {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
        {"#,0.00;(#,0.00)", 1234.5, "1.234,50"},
        {"#,0.00;0", -5, "5"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;(0.00);\"zero\"", 0.001, "zero"},
        {"0.00;(0.00);\"zero\"", -0.001, "zero"},
        {"0.00;;'nada'", -1.5, "-1,50"},  // empty negative section: the first, with '-'
        {"0.00;-0.00;", 0, "0,00"},       // empty zero section: the first
        {"\"R$ \"#,##0.00", 1500, "R$ 1.500,00"},
        {"\"R$ \"#,##0.00", -1500, "-R$ 1.500,00"},
        {"R$ ,0.000;-R$ ,0.000", -2.5, "-R$ 2,500"},
        {"'a;b' 0", 7, "a;b 7"},  // a quoted ';' does not split
        {"0 'kg'", 12, "12 kg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, ScientificGeneralAndSpecialValues) {
    const Case cases[] = {
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.00E+00", -12355, "-1,24E+04"},
        {"0.###E-0", 1234, "1,234E3"},
        {"0.00E+00", 0, "0,00E+00"},
        {"", 1.5, "1,5"},
        {"", 1e20, "1E20"},
        {"0.00", 1e20, "1E20"},  // too many integer digits for a fixed mask
        {"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0.00", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, UsesTheGivenSeparators) {
    TFormatSettings us;
    us.DecimalSeparator = '.';
    us.ThousandSeparator = ',';
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, us), "1,234.50");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

TEST(FormatCurr, RoundsToCurrencyFirst) {
    const Case cases[] = {
        {"0.00", 2.675, "2,68"},
        {"#,##0.0000", 1.23456, "1,2346"},
        {"0.0000", 0.00005, "0,0000"},  // to four decimals a half goes to the even side
        {"0.0000", 0.00025, "0,0002"},
        {",0.00", -1234.565, "-1.234,57"},
        {"", 2.5, "2,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurr(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

// The exact amount formats its own digits: each of these, made a double, is
// what the double form rounds, and the exact amount gives the same text.
TEST(FormatCurr, TheExactAmountGivesTheTextOfItsDigits) {
    const struct {
        const char* mask;
        Currency value;
        const char* expected;
    } cases[] = {
        {"#,##0.00", Currency::FromCents(10) + Currency::FromCents(20), "0,30"},
        {"###,###,##0.00", Currency::FromCents(100010) - Currency::FromCents(30), "999,80"},
        {"0.00", Currency::FromRaw(26750), "2,68"},
        {"0.00", Currency::FromRaw(26749), "2,67"},
        {",0.00", Currency::FromRaw(-12345650), "-1.234,57"},
        {"#,0.00;0", Currency::FromRaw(-1), "0,00"},
        {"#,0.00;0", Currency::FromCents(-100), "1"},
        {"#,##0.00####", Currency::FromRaw(12345), "1,2345"},
        {"", Currency::FromCents(250), "2,5"},
        {"##,###,##0.00", Currency::FromRaw(INT64_MAX), "922.337.203.685.477,58"},
        {"#,##0.0", Currency::FromRaw(INT64_MIN), "-922.337.203.685.477,6"},
        {"0.00", Currency::FromRaw(-49), "0,00"},  // rounds to zero: no sign
        {"0.00", Currency::FromRaw(-50), "-0,01"},
        {"000000", Currency::FromRaw(12345), "000001"},
        {"0.000000", Currency::FromRaw(12345), "1,234500"},
        {"#.##", Currency(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurr(c.mask, c.value), c.expected) << c.mask << " " << c.value.Raw();
}

// Every mask the layouts and screens use, and masks that stress the rules
// (sections, literals, scientific, separators out of place), over values
// that stress the rounding (halves at the second and third decimal, values
// just below a half, sums that are not what they look like), the sign, the
// integer range of a double and its limits. The file holds the results as
// they stood when it was written: one line per case, kind ("F" FormatFloat,
// "C" FormatCurr), mask, value as a hexadecimal float, result.
TEST(FormatFloat, KeepsEveryResultOfTheTable) {
    std::ifstream in(std::string(VELTA_RTL_GOLDEN) + "/format_float_table.tsv");
    ASSERT_TRUE(in) << "no table";
    std::string linha;
    int casos = 0;
    while (std::getline(in, linha)) {
        const std::size_t a = linha.find('\t'), b = linha.find('\t', a + 1),
                          c = linha.find('\t', b + 1);
        ASSERT_NE(c, std::string::npos) << linha;
        const std::string tipo = linha.substr(0, a), mascara = linha.substr(a + 1, b - a - 1),
                          esperado = linha.substr(c + 1);
        const double valor = std::strtod(linha.substr(b + 1, c - b - 1).c_str(), nullptr);
        const std::string atual =
            tipo == "C" ? FormatCurr(mascara, valor) : FormatFloat(mascara, valor);
        EXPECT_EQ(atual, esperado)
            << tipo << " '" << mascara << "' " << linha.substr(b + 1, c - b - 1);
        ++casos;
    }
    EXPECT_GT(casos, 4000);
}
