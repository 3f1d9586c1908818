#include <gtest/gtest.h>

#include "Tables.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::db;
using namespace velta::db::testing;
using velta::rtl::Variant;

using Names = std::vector<std::string>;

TEST(MemTable, SortsByIndexFieldNamesAndKeepsPostedRowsInOrder) {
    auto t = MakeTable({{3, "b", 1}, {1, "a", 2}, {2, "b", 3}, {4, "á", 0}});
    t->SetIndexFieldNames("NAME;ID:D");
    EXPECT_EQ(Column(*t, "ID"), (Names{"1", "4", "3", "2"}));  // "a" < "á" < "b"
    t->Locate("ID", Variant(1));
    t->Edit();
    t->FieldByName("NAME").SetAsString("z");
    t->Post();
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 1);  // the posted row stays current
    EXPECT_EQ(t->RecNo(), 4);
    t->Append();
    t->FieldByName("ID").SetAsInteger(0);
    t->FieldByName("NAME").SetAsString("a");
    t->Post();
    EXPECT_EQ(t->RecNo(), 1);
    t->SetIndexFieldNames("");
    EXPECT_EQ(Column(*t, "ID"), (Names{"3", "1", "2", "4", "0"}));
}

// A post that leaves the sort columns as they were keeps every row in its
// place; one that changes them orders the rows again.
TEST(MemTable, PostsThatKeepTheSortColumnsKeepTheOrder) {
    auto t = MakeTable({{3, "b", 1}, {1, "a", 2}, {2, "b", 3}});
    t->SetIndexFieldNames("NAME;ID");
    struct Case {
        int id;
        const char* name;
        double price;
        Names order;
        int recNo;
    };
    const Case cases[] = {
        {2, "b", 9, {"1", "2", "3"}, 2},  // another column only
        {2, "b", 9, {"1", "2", "3"}, 2},  // nothing changed
        {1, "c", 2, {"2", "3", "1"}, 3},  // the sort column moves it
        {3, "a", 1, {"3", "2", "1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(t->Locate("ID", Variant(c.id)));
        t->Edit();
        t->FieldByName("NAME").SetAsString(c.name);
        t->FieldByName("PRICE").SetAsFloat(c.price);
        t->Post();
        EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.id);
        EXPECT_EQ(Column(*t, "ID"), c.order);
        t->Locate("ID", Variant(c.id));
        EXPECT_EQ(t->RecNo(), c.recNo);
    }
}

TEST(MemTable, LocateAndLookup) {
    auto t = MakeTable({{1, "Boi Gordo", 10}, {2, "boi magro", 20}, {3, "Vaca", 20}});
    struct Case {
        const char* fields;
        std::vector<Variant> keys;
        LocateOptions options;
        int found;  // ID, 0 when not found
    };
    const Case cases[] = {
        {"NAME", {Variant("boi magro")}, 0, 2},
        {"NAME", {Variant("BOI")}, 0, 0},
        {"NAME", {Variant("BOI")}, loCaseInsensitive | loPartialKey, 1},
        {"NAME", {Variant("boi")}, loPartialKey, 2},
        {"PRICE;NAME", {Variant(20), Variant("Vaca")}, 0, 3},
        {"PRICE", {Variant("20")}, 0, 2},  // converts the key to the field's kind
        {"PRICE", {Variant("abc")}, 0, 0},
        {"ID", {Variant::Null()}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.keys[0].AsString());
        t->Last();
        EXPECT_EQ(t->Locate(c.fields, c.keys, c.options), c.found != 0);
        EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.found ? c.found : 3);
    }
    t->First();
    EXPECT_EQ(t->Lookup("ID", {Variant(3)}, "NAME").AsString(), "Vaca");
    EXPECT_TRUE(t->Lookup("ID", {Variant(9)}, "NAME").IsNull());
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_THROW(t->Locate("ID;NAME", {Variant(1)}), velta::rtl::EDatabaseError);
}

TEST(MemTable, BookmarksFindTheirRowUntilItIsDeleted) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    t->Next();
    const Bookmark second = t->GetBookmark();
    t->Last();
    const Bookmark third = t->GetBookmark();
    t->SetIndexFieldNames("ID:D");
    t->GotoBookmark(second);
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 2);
    t->GotoBookmark(third);
    t->Delete();
    EXPECT_FALSE(t->BookmarkValid(third));
    EXPECT_TRUE(t->BookmarkValid(second));
    EXPECT_THROW(t->GotoBookmark(third), velta::rtl::EDatabaseError);
    EXPECT_FALSE(t->BookmarkValid(Bookmark{}));
}

TEST(MemTable, DeleteMovesToTheNextRowAndEmptyTableClearsAll) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    t->Next();
    t->Delete();
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 3);
    t->Delete();  // the last row: the one before becomes current
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 1);
    EXPECT_FALSE(t->Eof());
    // The usual loop: delete some rows while walking the table.
    auto u = MakeTable({{1, "x", 1}, {2, "y", 2}, {3, "x", 3}, {4, "x", 4}});
    while (!u->Eof()) {
        if (u->FieldByName("NAME").AsString() == "x")
            u->Delete();
        else
            u->Next();
    }
    EXPECT_EQ(Column(*u, "ID"), (Names{"2"}));
    u->EmptyTable();
    EXPECT_TRUE(u->IsEmpty());
    EXPECT_TRUE(u->Active());
    EXPECT_TRUE(u->Eof() && u->Bof());
    EXPECT_EQ(u->RecNo(), 0);
    // Closing loses the rows; reopening gives an empty table.
    t->Close();
    t->Open();
    EXPECT_EQ(t->RecordCount(), 0);
}
