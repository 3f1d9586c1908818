#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace velta::rtl;

TEST(SysUtils, FloatToStrGeneralFormat) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {2.5, "2,5"},
        {0, "0"},
        {-1234.5, "-1234,5"},
        {0.1 + 0.2, "0,3"},
        {0.0001, "0,0001"},
        {0.00005, "5E-5"},
        {1.5e-7, "1,5E-7"},
        {999999999999999, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {1e15, "1E15"},
        {-1.25e20, "-1,25E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
}

TEST(SysUtils, TextToNumbers) {
    EXPECT_DOUBLE_EQ(StrToFloat(" -1,5 "), -1.5);
    EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);  // fiscal texts carry a point
    EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500);
    EXPECT_DOUBLE_EQ(StrToFloatDef("1.234,5", -1), -1);  // thousands separators are not numbers
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToIntDef("", 7), 7);
    EXPECT_EQ(StrToIntDef("99999999999", 7), 7);
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"abc", "'abc' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
        {"1,2,3", "'1,2,3' is not a valid floating point value"},
    };
    for (const auto& c : bad) {
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        StrToInt("12a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST(SysUtils, DateText) {
    EXPECT_EQ(DateToStr(EncodeDate(2024, 2, 29)), "29/02/2024");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0)), "29/12/1899 06:00:00");

    SetClockOverride(EncodeDate(2026, 6, 15));
    const struct {
        const char* text;
        TDateTime expected;
    } good[] = {
        {"29/02/2024", EncodeDate(2024, 2, 29)},
        {" 1/2/2024 ", EncodeDate(2024, 2, 1)},
        {"01/03/1850 18:45", EncodeDateTime(1850, 3, 1, 18, 45, 0, 0)},
        {"29/02/2024 8:05:09", EncodeDateTime(2024, 2, 29, 8, 5, 9, 0)},
        {"29/02/2024 08:05:09.5", EncodeDateTime(2024, 2, 29, 8, 5, 9, 500)},
        {"29/02/2024 3:15 PM", EncodeDateTime(2024, 2, 29, 15, 15, 0, 0)},
        {"12/05/75", EncodeDate(2075, 5, 12)},  // two-digit years: 1976..2075
        {"12/05/76", EncodeDate(1976, 5, 12)},
        {"12/05", EncodeDate(2026, 5, 12)},
        {"10:30", EncodeTime(10, 30, 0, 0)},
    };
    for (const auto& c : good) {
        TDateTime value = -1;
        EXPECT_TRUE(TryStrToDateTime(c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    }
    ClearClockOverride();
    for (const char* text : {"", "29/02/2023", "32/01/2024", "1/2/2024x", "29-02-2024", "10:61",
                             "29/02/2024 25:00", "123/01/2024", "29/02/2024 13:00 PM"}) {
        TDateTime value = 0;
        EXPECT_FALSE(TryStrToDateTime(text, value)) << text;
    }
    EXPECT_THROW(StrToDate("29/02/2024 10:00"), EConvertError);  // a date, not a time
    try {
        StrToDate("29/02/2023");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'29/02/2023' is not a valid date");
    }
    try {
        StrToDateTime("x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid date and time");
    }
}
