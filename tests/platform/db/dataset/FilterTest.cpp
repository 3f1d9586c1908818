#include <gtest/gtest.h>

#include "Tables.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::db;
using namespace velta::db::testing;
using velta::rtl::Variant;

using Names = std::vector<std::string>;

namespace {

std::unique_ptr<MemTable> Sample() {
    auto t = MakeTable({{1, "Boi", 10}, {2, "boiada", 0}, {3, "Vaca", 20.5}, {4, "O'Neil", 5}});
    t->Last();
    t->Edit();
    t->FieldByName("PRICE").Clear();
    t->Post();
    return t;
}

}  // namespace

TEST(Filter, ExpressionsSelectRows) {
    struct Case {
        const char* filter;
        FilterOptions options;
        Names ids;
    };
    const Case cases[] = {
        {" PRICE = 0 ", 0, {"2"}},
        {"price >= 10 and PRICE < 20.5", 0, {"1"}},
        {"PRICE > 5 OR NAME = 'boiada'", 0, {"1", "2", "3"}},
        {"NOT (PRICE > 5)", 0, {"2", "4"}},  // a comparison with Null is false
        {"PRICE IS NULL", 0, {"4"}},
        {"PRICE <> NULL", 0, {"1", "2", "3"}},
        {"NAME = 'Boi*'", 0, {"1"}},
        {"NAME = 'Boi*'", foCaseInsensitive, {"1", "2"}},
        {"NAME = 'Boi*'", foNoPartialCompare, {}},
        {"NAME <> 'boi*'", 0, {"1", "3", "4"}},
        {"[NAME] = 'O''Neil'", 0, {"4"}},
        {"NAME = 'BOI'", foCaseInsensitive, {"1"}},
        {"ID = '3'", 0, {"3"}},
        // A value alone is a condition; a Null is false, as comparisons are.
        {"PRICE", 0, {"1", "3"}},
        {"NOT (PRICE )", 0, {"2", "4"}},
        {"PRICE AND ID > 1", 0, {"3"}},
    };
    auto t = Sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        t->SetFilterOptions(c.options);
        t->SetFilter(c.filter);
        t->SetFiltered(true);
        EXPECT_EQ(Column(*t, "ID"), c.ids);
        EXPECT_EQ(t->RecordCount(), static_cast<int>(c.ids.size()));
        t->SetFiltered(false);
    }
    EXPECT_EQ(t->RecordCount(), 4);
}

TEST(Filter, MalformedTextsAndUnknownFieldsAreErrors) {
    auto t = Sample();
    for (const char* bad :
         {"PRICE >", "NOPE = 1", "NAME = 'open", "(PRICE = 1", "PRICE = 1 1", "5"}) {
        SCOPED_TRACE(bad);
        t->SetFilter(bad);
        EXPECT_THROW(t->SetFiltered(true), velta::rtl::EDatabaseError);
        t->SetFiltered(false);
    }
}

TEST(Filter, AFilterThatFailsOnARowLeavesTheDatasetAsItWas) {
    auto t = Sample();
    t->SetFilter("PRICE > 5");
    t->SetFiltered(true);
    ASSERT_EQ(Column(*t, "ID"), (Names{"1", "3"}));
    // A text is no condition: the error comes out, the old filter stays.
    EXPECT_ANY_THROW(t->SetFilter("NAME"));
    EXPECT_EQ(t->Filter(), "PRICE > 5");
    EXPECT_EQ(Column(*t, "ID"), (Names{"1", "3"}));
    t->SetFiltered(false);
    t->SetFilter("NAME AND ID > 0");
    EXPECT_ANY_THROW(t->SetFiltered(true));
    EXPECT_FALSE(t->Filtered());
    EXPECT_EQ(t->RecordCount(), 4);
}

TEST(Filter, OnFilterRecordAndPostedRowsThatNoLongerMatch) {
    auto t = Sample();
    t->OnFilterRecord = [](Dataset& d, bool& accept) {
        EXPECT_EQ(d.State(), DatasetState::Filter);
        accept = d.FieldByName("ID").AsInteger() % 2 == 1;
    };
    t->SetFilter("PRICE > 0");
    t->SetFiltered(true);  // both the text and the handler apply
    EXPECT_EQ(Column(*t, "ID"), (Names{"1", "3"}));
    t->First();
    t->Edit();
    t->FieldByName("PRICE").SetAsFloat(0);
    t->Post();
    EXPECT_EQ(Column(*t, "ID"), (Names{"3"}));
    t->Append();
    t->FieldByName("ID").SetAsInteger(5);
    t->FieldByName("PRICE").SetAsFloat(1);
    t->Post();
    EXPECT_EQ(Column(*t, "ID"), (Names{"3", "5"}));
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 5);

    // The filter stays set across Close and Open, on the new fields.
    t->OnFilterRecord = nullptr;
    t->SetFiltered(true);
    t->Close();
    t->Open();
    for (double price : {0.0, 2.0}) {
        t->Append();
        t->FieldByName("PRICE").SetAsFloat(price);
        t->Post();
    }
    EXPECT_EQ(Column(*t, "PRICE"), (Names{"2"}));
}

TEST(Filter, DateFieldsCompareWithDateTextsAsDates) {
    MemTable t("T");
    t.AddFieldDef("D", FieldType::DateTime);
    t.Open();
    for (const char* d : {"20/12/2023", "15/01/2024", "02/02/2024"}) {
        t.Append();
        t.FieldByName("D").SetAsString(d);
        t.Post();
    }
    t.SetFilter("D >= '15/01/2024'");  // as texts, "02/02/2024" would sort first
    t.SetFiltered(true);
    EXPECT_EQ(Column(t, "D"), (Names{"15/01/2024", "02/02/2024"}));
}
