#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace velta::rtl;

TEST(Variant, ConvertsLikeDelphi) {
    EXPECT_EQ(Variant("12,5").AsFloat(), 12.5);
    EXPECT_EQ(Variant(" 7 ").AsInteger(), 7);
    EXPECT_EQ(Variant(2.5).AsString(), "2,5");
    EXPECT_EQ(Variant(42).AsString(), "42");
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_FALSE(Variant("0").AsBoolean());
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant::Null().AsString(), "");
}

TEST(Variant, NullAndBadTextRaise) {
    EXPECT_THROW(Variant::Null().AsInteger(), EVariantError);
    EXPECT_THROW(Variant::Null().AsFloat(), EVariantError);
    try {
        Variant("abc").AsFloat();
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

TEST(Variant, DatesAndEquality) {
    const Variant d = Variant::FromDateTime(EncodeDate(2024, 2, 29));
    EXPECT_EQ(d.AsString(), "29/02/2024");
    EXPECT_EQ(Variant("29/02/2024").AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(Variant(3), Variant(3.0));
    EXPECT_FALSE(Variant::Null() == Variant());
}
