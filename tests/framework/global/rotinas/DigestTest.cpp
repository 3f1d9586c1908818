#include <gtest/gtest.h>

#include "framework/global/Digest.h"

namespace {

std::string sha1Hex(std::string_view text) {
    return SHA1Hexadecimal(CalculaSHA1(text));
}

TEST(CalculaSHA1, PublishedTestVectors) {
    // FIPS 180 examples and the empty message.
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(CalculaSHA1, EachCharacterIsOneWindows1252Byte) {
    EXPECT_EQ(sha1Hex("ação"), "b56b17c43b9c70238c607ca12f781d7a8a86796a");
    EXPECT_EQ(sha1Hex("€"), "c78ebd3c85a39a596d9f5cfd2b8d240bc1b9c125");  // 0x80
    TSHA1Digest out{};
    CalculaSHA1("abc", out);
    EXPECT_EQ(out, CalculaSHA1("abc"));
    EXPECT_EQ(out[0], 0xa9);
}

TEST(CodificaRadix64, SixBitsAtATimeWithoutPadding) {
    const struct {
        std::string_view text;
        std::string encoded;
    } cases[] = {
        {"", ""},      {"a", "YQ"},  // 8 bits: one group and two bits filled with zeros
        {"ab", "YWI"}, {"abc", "YWJj"}, {"ação", "Yefjbw"},  // 8-bit character values
        {"ÿ", "/w"},                                         // 0xFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodificaRadix64(c.text), c.encoded) << c.text;
}

TEST(CodificaRadix64, TechnicalResponsibleHashChain) {
    EXPECT_EQ(CodificaRadix64(sha1Hex("abc")),
              "YTk5OTNlMzY0NzA2ODE2YWJhM2UyNTcxNzg1MGMyNmM5Y2QwZDg5ZA");
}

}  // namespace
