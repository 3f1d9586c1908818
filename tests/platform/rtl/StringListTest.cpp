#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Exceptions.h"

using namespace velta::rtl;

namespace {

std::vector<std::string> items(const TStringList& list) {
    return {list.begin(), list.end()};
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(StringList, AddInsertDeleteAndBounds) {
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("c"), 1);
    list.Insert(0, "a");
    list.Insert(3, "d");
    EXPECT_EQ(items(list), (Lines{"a", "b", "c", "d"}));
    list.Delete(1);
    list.SetStrings(0, "x");
    EXPECT_EQ(items(list), (Lines{"x", "c", "d"}));
    EXPECT_EQ(list[2], "d");
    EXPECT_EQ(list.IndexOf("C"), 1);  // case-insensitive by default
    EXPECT_EQ(list.IndexOf("zz"), -1);
    try {
        list.Strings(3);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(5, "y"), EStringListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, TextSplitsOnAnyLineBreak) {
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\r", {"a", ""}},  // LF then a lone CR: two line ends
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(items(list), c.lines) << c.text;
    }
    TStringList list;
    list.SetText("x\ny");
    EXPECT_EQ(list.Text(), "x\r\ny\r\n");
    list.SetLineBreak("\n");
    EXPECT_EQ(list.Text(), "x\ny\n");
}

TEST(StringList, NameValuePairs) {
    TStringList list;
    list.SetText("Server=db01\nUser_Name=velta\nplain line\nEmpty=\nUrl=a=b");
    EXPECT_EQ(list.Values("server"), "db01");  // names ignore case
    EXPECT_EQ(list.Values("Url"), "a=b");      // split at the first '='
    EXPECT_EQ(list.Values("Empty"), "");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.IndexOfName("USER_NAME"), 1);
    EXPECT_EQ(list.IndexOfName("plain line"), -1);
    EXPECT_EQ(list.Names(0), "Server");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.ValueFromIndex(2), "");
    EXPECT_EQ(list.ValueFromIndex(4), "a=b");

    list.SetValue("SERVER", "db02");  // replaces in place, with the new name
    list.SetValue("Port", "1521");    // appends
    list.SetValue("User_Name", "");   // deletes
    EXPECT_EQ(items(list), (Lines{"SERVER=db02", "plain line", "Empty=", "Url=a=b", "Port=1521"}));

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.Values("server"), "");
}

TEST(StringList, DelimitedTextRoundTrips) {
    struct Case {
        const char* text;
        bool strict;
        Lines lines;
        const char* written;  // CommaText of the parsed list
    } cases[] = {
        {"a,b,c", false, {"a", "b", "c"}, "a,b,c"},
        {"a b, c", false, {"a", "b", "c"}, "a,b,c"},  // blanks separate too
        {"\"a b\",\"say \"\"hi\"\"\",",
         false,
         {"a b", "say \"hi\"", ""},
         "\"a b\",\"say \"\"hi\"\"\","},
        {"a b, c", true, {"a b", " c"}, "a b, c"},
        {",,", true, {"", "", ""}, ",,"},
        {"\"\"", false, {""}, "\"\""},
        {"", false, {}, ""},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetStrictDelimiter(c.strict);
        list.SetCommaText(c.text);
        EXPECT_EQ(items(list), c.lines) << c.text;
        EXPECT_EQ(list.CommaText(), c.written) << c.text;
    }
}

TEST(StringList, OwnDelimiterAndQuote) {
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetStrictDelimiter(true);
    list.SetDelimitedText("001;Ana Maria;'x;y';O'Brien");
    EXPECT_EQ(items(list), (Lines{"001", "Ana Maria", "x;y", "O'Brien"}));
    EXPECT_EQ(list.DelimitedText(), "001;Ana Maria;'x;y';'O''Brien'");
    EXPECT_EQ(list.CommaText(), "001,Ana Maria,x;y,O'Brien");
}

TEST(StringList, SortedListsKeepOrderAndDuplicatesRule) {
    TStringList list;
    list.SetText("pera\nÁgua\nbanana\nabacate\nBanana\n10\n-x");
    list.Sort();
    // Punctuation, digits, letters; accents and case do not change the letter.
    EXPECT_EQ(items(list), (Lines{"-x", "10", "abacate", "Água", "banana", "Banana", "pera"}));

    list.SetSorted(true);
    EXPECT_EQ(list.Add("BANANA"), 4);  // dupIgnore: index of the existing one
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(list.Add("caju"), 6);
    EXPECT_EQ(list.IndexOf("PERA"), 7);
    int index = -1;
    EXPECT_FALSE(list.Find("b", index));
    EXPECT_EQ(index, 4);
    EXPECT_THROW(list.Insert(0, "z"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, "z"), EStringListError);

    list.SetDuplicates(TDuplicates::dupError);
    try {
        list.Add("caju");
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "Duplicates not allowed");
    }
    list.SetDuplicates(TDuplicates::dupAccept);
    list.Add("caju");
    EXPECT_EQ(list.Count(), 9);

    TStringList pairs;
    pairs.SetSorted(true);
    pairs.SetValue("b", "1");
    pairs.SetValue("a", "2");
    pairs.SetValue("b", "");
    pairs.SetValue("c", "3");
    pairs.SetValue("a", "9");
    EXPECT_EQ(items(pairs), (Lines{"a=9", "c=3"}));
}

TEST(StringList, CaseSensitiveSortPutsSmallFirst) {
    TStringList list;
    list.SetCaseSensitive(true);
    list.SetText("B\nb\na\nA");
    list.SetSorted(true);
    EXPECT_EQ(items(list), (Lines{"a", "A", "b", "B"}));
    EXPECT_EQ(list.IndexOf("A"), 1);
    EXPECT_EQ(list.IndexOf("c"), -1);
}
