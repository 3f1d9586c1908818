#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/rtl/Utf8.h"

using namespace velta::rtl;

// Lengths and offsets on texts where plain runs meet multi-byte and broken
// sequences at every place of an eight-byte block, against a count made one
// character at a time.
TEST(StrUtils, Utf8LengthsAndOffsetsAcrossPlainRuns) {
    const std::string pedacos[] = {"é", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\x80", "\xFF"};
    for (std::size_t antes = 0; antes < 18; ++antes)
        for (const std::string& meio : pedacos) {
            const std::string texto = std::string(antes, 'a') + meio + std::string(11, 'b') + meio;
            std::size_t esperado = 0;
            std::vector<std::size_t> inicios;
            for (std::size_t pos = 0; pos < texto.size(); ++esperado) {
                inicios.push_back(pos);
                DecodeUtf8(texto, pos);
            }
            ASSERT_EQ(Utf8Length(texto), esperado) << antes << " " << meio;
            for (std::size_t k = 0; k < inicios.size(); ++k)
                ASSERT_EQ(Utf8Offset(texto, k), inicios[k]) << antes << " " << k;
            EXPECT_EQ(Utf8Offset(texto, esperado + 5), texto.size());
        }
}

TEST(StrUtils, CharacterPositionsInUtf8) {
    const std::string text = "Açúcar é doce";  // 13 characters, 16 bytes
    EXPECT_EQ(Length(text), 13);
    EXPECT_EQ(Length(""), 0);
    const struct {
        int index, count;
        const char* expected;
    } copies[] = {
        {1, 6, "Açúcar"}, {8, 1, "é"},      {0, 2, "Aç"},
        {-5, 1, "A"},     {10, 99, "doce"}, {14, 1, ""},
        {3, 0, ""},       {3, -1, ""},      {1, 99, "Açúcar é doce"},
    };
    for (const auto& c : copies) {
        EXPECT_EQ(Copy(text, c.index, c.count), c.expected) << c.index;
        // A text of the caller's own, cut in place, gives the same.
        EXPECT_EQ(Copy(std::string(text), c.index, c.count), c.expected) << c.index;
    }
    EXPECT_EQ(Copy(text, 8), "é doce");
    EXPECT_EQ(Pos("é", text), 8);
    EXPECT_EQ(Pos("doce", text), 10);
    EXPECT_EQ(Pos("x", text), 0);
    EXPECT_EQ(Pos("", text), 0);
    EXPECT_EQ(PosEx("c", text, 5), 12);
    EXPECT_EQ(PosEx("c", text, 4), 4);
    EXPECT_EQ(PosEx("c", text, 0), 0);
    EXPECT_EQ(PosEx("c", text, 99), 0);
    EXPECT_EQ(LeftStr(text, 2), "Aç");
    EXPECT_EQ(RightStr(text, 6), "é doce");
    EXPECT_EQ(RightStr("ção", 9), "ção");

    std::string s = text;
    Delete(s, 2, 5);
    EXPECT_EQ(s, "A é doce");
    Delete(s, 20, 1);
    Delete(s, 0, 1);
    EXPECT_EQ(s, "A é doce");
    Insert("çã", s, 2);
    EXPECT_EQ(s, "Açã é doce");
    Insert("!", s, 99);
    Insert(">", s, -1);
    EXPECT_EQ(s, ">Açã é doce!");
}

TEST(StrUtils, PaddingCountsCharacters) {
    EXPECT_EQ(PadLeft("ção", 5), "  ção");
    EXPECT_EQ(PadRight("ção", 5, '.'), "ção..");
    EXPECT_EQ(PadLeft("12", 5, '0'), "00012");
    EXPECT_EQ(PadLeft("texto longo", 3), "texto longo");  // never cut
    EXPECT_EQ(PadRight("x", 0), "x");
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -1), "");
    EXPECT_EQ(DupeString("ab", 3), "ababab");
}

TEST(StrUtils, TrimCaseAndQuotes) {
    EXPECT_EQ(Trim(" \t\r\n ação \x01"), "ação");
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(UpperCase("ação"), "AçãO");  // ASCII only, as Delphi
    EXPECT_EQ(LowerCase("AÇÃO"), "aÇÃo");
    EXPECT_EQ(AnsiUpperCase("ação é ÿ ß"), "AÇÃO É Ÿ ß");
    EXPECT_EQ(AnsiLowerCase("AÇÃO É Ÿ"), "ação é ÿ");
    EXPECT_EQ(AnsiUpperCase("a\xE9z"), "A\xE9Z");  // a stray byte stays as it is
    EXPECT_EQ(QuotedStr("d'Ávila"), "'d''Ávila'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(std::int64_t{-1}, 2), "FFFFFFFFFFFFFFFF");
}

TEST(StrUtils, StringReplaceFlags) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        TReplaceFlags flags;
        const char* expected;
    } cases[] = {
        {"aaa", "aa", "a", rfReplaceAll, "aa"},  // replaced text is not searched again
        {"a-b-c", "-", "+", rfNone, "a+b-c"},
        {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
        {"Ação AÇÃO ação", "ação", "x", rfReplaceAll | rfIgnoreCase, "x x x"},
        {"Ação AÇÃO", "ação", "x", rfReplaceAll, "Ação AÇÃO"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"abc", "c", "", rfNone, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringReplace(c.text, c.from, c.to, c.flags), c.expected) << c.text;
}

TEST(StrUtils, Comparisons) {
    EXPECT_TRUE(SameText("Abc", "aBC"));
    EXPECT_FALSE(SameText("ação", "AÇÃO"));  // ASCII case only
    EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));
    EXPECT_FALSE(AnsiSameText("acao", "ação"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_LT(CompareStr("B", "a"), 0);
    EXPECT_LT(AnsiCompareText("água", "banana"), 0);  // not byte order
    EXPECT_LT(AnsiCompareText("a", "á"), 0);
    EXPECT_LT(AnsiCompareText("á", "b"), 0);
    EXPECT_LT(AnsiCompareStr("a", "A"), 0);
    EXPECT_LT(AnsiCompareStr("A", "b"), 0);
    EXPECT_LT(AnsiCompareText("10", "a"), 0);
    EXPECT_LT(AnsiCompareText("-", "1"), 0);
    EXPECT_TRUE(ContainsText("Nota Fiscal Eletrônica", "ELETRÔNICA"));
    EXPECT_FALSE(ContainsText("Nota", "x"));
    EXPECT_TRUE(StartsText("nota", "NOTA FISCAL"));
    EXPECT_FALSE(StartsText("nota fiscal!", "NOTA FISCAL"));
    // By each character's capital, accented letters too (ASCII ones byte by
    // byte, the rest through the mapping).
    const std::tuple<const char*, const char*, bool> inicios[] = {
        {"", "NOTA", true},
        {"indIntermed_B25c=", "INDINTERMED_B25C=1", true},
        {"idCSRT_ZD08=", "idDest_B11a=1", false},
        {"ação", "AÇÃO FISCAL", true},
        {"AÇÃO", "ação", true},
        {"açaí", "AÇÃO", false},
        {"nota ç", "NOTA Ç", true},
        {"nota c", "NOTA Ç", false},
        {"ç", "c", false},
        {"[", "{", false},
    };
    for (const auto& [inicio, texto, esperado] : inicios)
        EXPECT_EQ(StartsText(inicio, texto), esperado) << inicio << " / " << texto;
    EXPECT_TRUE(EndsText("FISCAL", "nota fiscal"));
}
