#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

#include "platform/rtl/Base64.h"

using namespace velta::rtl;

TEST(Encoding, Windows1252RoundTrip) {
    const std::string utf8 = "Ação €5 “ok” — Ñ ÿ";
    const std::string cp1252 = Utf8ToWin1252(utf8);
    EXPECT_EQ(cp1252,
              "A\xE7\xE3o \x80"
              "5 \x93ok\x94 \x97 \xD1 \xFF");
    EXPECT_EQ(Win1252ToUtf8(cp1252), utf8);
    EXPECT_EQ(Utf8ToWin1252("plain"), "plain");
    EXPECT_EQ(Win1252ToUtf8(""), "");
}

TEST(Encoding, CharactersOutsideWindows1252) {
    // One '?' per character that 1252 cannot hold, and per broken byte.
    EXPECT_EQ(Utf8ToWin1252("a→b ő 😀 \xC3"), "a?b ? ? ?");
    EXPECT_EQ(Utf8ToWin1252("x\xFFy"), "x?y");
    // The undefined bytes read as the control characters of the same number
    // and go back unchanged.
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    EXPECT_EQ(Win1252ToUtf8(undefined), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(undefined)), undefined);
}

TEST(Encoding, Base64DecodesWhatItEncodesAndRefusesTheRest) {
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                     std::string("abc"), std::string("\x00\xFF\x10 gzip", 8)})
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    EXPECT_EQ(DecodeBase64("TWFu"), "Man");
    EXPECT_EQ(DecodeBase64("TWE="), "Ma");
    EXPECT_EQ(DecodeBase64("TQ=="), "M");
    for (const char* ruim : {"TWF", "TW=u", "TQ==TQ==", "T*Fu", "TWFu\n"})
        EXPECT_FALSE(DecodeBase64(ruim).has_value()) << ruim;
}
