#include <gtest/gtest.h>

#include "framework/global/Text.h"
#include "platform/rtl/Variant.h"

namespace {

using velta::rtl::Variant;

TEST(Text, SomenteNumerosAndNomeMes) {
    EXPECT_EQ(SomenteNumeros("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(SomenteNumeros("nº ½ ٣"), "");  // only the characters 0 to 9
    EXPECT_EQ(NomeMes(3), MesPorExtenso(3));
    EXPECT_EQ(NomeMes(7), "Julho");
}

TEST(Text, NvlVariantReplacesOnlyNull) {
    EXPECT_EQ(NvlVariant(Variant::Null(), 5), Variant(5));
    EXPECT_EQ(NvlVariant(Variant(""), 5), Variant(""));
    EXPECT_EQ(NvlVariant(Variant(0), 5), Variant(0));
    EXPECT_TRUE(NvlVariant(Variant(), 5).IsEmpty());  // Unassigned is not Null
}

TEST(Text, ApagaTrechoCountsCharacters) {
    const struct {
        std::string_view text;
        int position;
        int count;
        std::string expected;
    } cases[] = {
        {"abcdef", 2, 3, "aef"}, {"ação", 2, 2, "ao"}, {"abc", 3, 10, "ab"},  {"abc", 0, 1, "abc"},
        {"abc", 4, 1, "abc"},    {"abc", 1, 0, "abc"}, {"abc", 1, -1, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApagaTrecho(c.text, c.position, c.count), c.expected)
            << c.text << " " << c.position << " " << c.count;
}

TEST(Text, CodificaURLEncodesEveryReservedByte) {
    EXPECT_EQ(CodificaURL("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(CodificaURL("a b=c&d"), "a%20b%3Dc%26d");
    EXPECT_EQ(CodificaURL("linha1\r\nlinha2"), "linha1%0D%0Alinha2");
    EXPECT_EQ(CodificaURL("ação/€"), "a%C3%A7%C3%A3o%2F%E2%82%AC");
    EXPECT_EQ(CodificaURL("+%?#"), "%2B%25%3F%23");
    EXPECT_EQ(CodificaURL(""), "");
}

}  // namespace
