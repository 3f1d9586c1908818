#include "platform/rtl/Math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Exceptions.h"

using namespace velta::rtl;

TEST(Math, RoundGoesHalfToEven) {
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2},  {-3.5, -4},
                 {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-2.6, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_DOUBLE_EQ(Int(-2.7), -2);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_THROW(Round(std::nan("")), EInvalidOp);
    EXPECT_THROW(Trunc(1e19), EInvalidOp);
}

TEST(Math, RoundToAndSimpleRoundTo) {
    const struct {
        double value;
        int digit;
        double simple;   // half away from zero
        double bankers;  // half to even
    } cases[] = {
        {2.675, -2, 2.68, 2.68},
        {-2.675, -2, -2.68, -2.68},
        {1.245, -2, 1.25, 1.24},
        {1.235, -2, 1.24, 1.24},
        {-1.245, -2, -1.25, -1.24},
        {1.2451, -2, 1.25, 1.25},
        {1.005, -2, 1.01, 1.0},
        {2.5, 0, 3, 2},
        {-0.5, 0, -1, -0},
        {1234567, 3, 1235000, 1235000},
        {1234500, 3, 1235000, 1234000},
        {0.0004, -3, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(SimpleRoundTo(c.value, c.digit), c.simple) << c.value << " " << c.digit;
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.digit), c.bankers) << c.value << " " << c.digit;
    }
    EXPECT_DOUBLE_EQ(SimpleRoundTo(10.555), 10.56);  // default: hundredths
    EXPECT_THROW(RoundTo(1, 38), EConvertError);
}
