// Whole numbers held as doubles written as keys and file fields.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/WholeNumber.h"

using velta::rtl::WholeNumberText;

TEST(WholeNumberText, AllTheDigitsNeverAnExponent) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {10.0, "10"},
        {100.0, "100"},
        {1e3, "1000"},
        {1e4, "10000"},
        {1e5, "100000"},
        {2e5, "200000"},
        {9e5, "900000"},
        {1e6, "1000000"},
        {1e9, "1000000000"},
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {1e21, "1000000000000000000000"},
        {9007199254740992.0, "9007199254740992"},  // 2^53
        {9007199254740993.0, "9007199254740992"},  // beyond: the double's value
        {-9007199254740992.0, "-9007199254740992"},
        {-1.0, "-1"},
        {-100000.0, "-100000"},
        {-120.0, "-120"},
        {123456.0, "123456"},
        {99999.0, "99999"},
        {100001.0, "100001"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {1e-7, "0.0000001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WholeNumberText(value), text) << value;
    EXPECT_THROW(WholeNumberText(std::numeric_limits<double>::infinity()), velta::rtl::Exception);
    EXPECT_THROW(WholeNumberText(std::nan("")), velta::rtl::Exception);
    // The largest double has all its 309 digits.
    EXPECT_EQ(WholeNumberText(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(CutForLog, ALongTextKeepsItsStartAndSaysHowMuchWasLeftOut) {
    EXPECT_EQ(velta::rtl::CutForLog("curto", 5), "curto");
    EXPECT_EQ(velta::rtl::CutForLog("mais longo", 4), "mais... (mais 6 caracteres)");
    // Characters, not bytes: a letter is never split.
    EXPECT_EQ(velta::rtl::CutForLog("ãéíõú", 5), "ãéíõú");
    EXPECT_EQ(velta::rtl::CutForLog("ãéíõú", 2), "ãé... (mais 3 caracteres)");
    EXPECT_EQ(velta::rtl::CutForLog(std::string(5000, 'x')).size(),
              2000 + std::string("... (mais 3000 caracteres)").size());
}
