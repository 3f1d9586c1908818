#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace velta::rtl;

TEST(DateTime, EncodesDelphiDayNumbers) {
    struct Case {
        int y, m, d;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {2000, 2, 29, 36585}, {2024, 2, 29, 45351}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        const DateParts p = DecodeDate(c.serial);
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.m);
        EXPECT_EQ(p.day, c.d);
    }
}

TEST(DateTime, RejectsInvalidDates) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTime, TimeOfDayAndWeekday) {
    const TDateTime t = EncodeDateTime(2026, 12, 16, 15, 30, 45, 250);
    const TimeParts p = DecodeTime(t);
    EXPECT_EQ(p.hour, 15);
    EXPECT_EQ(p.minute, 30);
    EXPECT_EQ(p.second, 45);
    EXPECT_EQ(p.millisecond, 250);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 16)), 4);  // Wednesday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
}

TEST(DateTime, IncMonthClampsToMonthEnd) {
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2023, 1, 31)), EncodeDate(2023, 2, 28));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 12, 15), 1), EncodeDate(2025, 1, 15));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 1, 15), -13), EncodeDate(2022, 12, 15));
}

TEST(DateTime, ClockOverride) {
    SetClockOverride(EncodeDateTime(2026, 1, 2, 3, 4, 5, 0));
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2026, 1, 2));
    ClearClockOverride();
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}
