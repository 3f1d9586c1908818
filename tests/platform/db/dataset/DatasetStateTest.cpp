#include <gtest/gtest.h>

#include "Tables.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::db;
using namespace velta::db::testing;
using velta::rtl::EDatabaseError;
using velta::rtl::Variant;

namespace {

// Records the dataset events in the order they are raised.
class EventLog {
public:
    explicit EventLog(Dataset& d) {
        hook(d.BeforeOpen, "BeforeOpen");
        hook(d.AfterOpen, "AfterOpen");
        hook(d.BeforeClose, "BeforeClose");
        hook(d.AfterClose, "AfterClose");
        hook(d.BeforeInsert, "BeforeInsert");
        hook(d.AfterInsert, "AfterInsert");
        hook(d.BeforeEdit, "BeforeEdit");
        hook(d.AfterEdit, "AfterEdit");
        hook(d.BeforePost, "BeforePost");
        hook(d.AfterPost, "AfterPost");
        hook(d.BeforeCancel, "BeforeCancel");
        hook(d.AfterCancel, "AfterCancel");
        hook(d.BeforeDelete, "BeforeDelete");
        hook(d.AfterDelete, "AfterDelete");
        hook(d.OnNewRecord, "OnNewRecord");
        hook(d.BeforeScroll, "BeforeScroll");
        hook(d.AfterScroll, "AfterScroll");
    }
    // The events since the last call, separated by blanks.
    std::string Take() {
        std::string out;
        for (const std::string& e : events_)
            out += (out.empty() ? "" : " ") + e;
        events_.clear();
        return out;
    }

private:
    void hook(Dataset::Event& event, const char* name) {
        event = [this, name](Dataset&) { events_.push_back(name); };
    }
    std::vector<std::string> events_;
};

}  // namespace

TEST(DatasetState, EventsFollowDelphisOrder) {
    MemTable t("T");
    t.AddFieldDef("ID", FieldType::Integer);
    EventLog log(t);
    t.Open();
    EXPECT_EQ(log.Take(), "BeforeOpen AfterOpen");  // no AfterScroll on an empty dataset
    t.Append();
    EXPECT_EQ(log.Take(), "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll");
    t.FieldByName("ID").SetAsInteger(1);
    t.Post();
    EXPECT_EQ(log.Take(), "BeforePost AfterPost");
    t.Edit();
    t.Cancel();
    EXPECT_EQ(log.Take(), "BeforeEdit AfterEdit BeforeCancel AfterCancel");
    t.Next();  // already the last row: Eof, still a scroll
    EXPECT_EQ(log.Take(), "BeforeScroll AfterScroll");
    t.Next();  // at Eof nothing moves
    EXPECT_EQ(log.Take(), "BeforeScroll");
    t.Delete();
    EXPECT_EQ(log.Take(), "BeforeDelete BeforeScroll AfterDelete AfterScroll");
    t.Close();
    EXPECT_EQ(log.Take(), "BeforeClose AfterClose");
}

TEST(DatasetState, NavigationSetsBofEofAndRecNo) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    EXPECT_TRUE(t->Bof());
    EXPECT_FALSE(t->Eof());
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_EQ(t->MoveBy(5), 2);
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_EQ(t->MoveBy(-1), -1);
    EXPECT_FALSE(t->Eof());
    t->Prior();
    t->Prior();
    EXPECT_TRUE(t->Bof());
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 1);
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->FieldByName("NAME").AsString(), "c");
    t->SetRecNo(2);
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(Column(*t, "ID"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(DatasetState, EditPostCancelAndInsertPositions) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}});
    t->Next();
    t->Edit();
    EXPECT_EQ(t->State(), DatasetState::Edit);
    t->FieldByName("NAME").SetAsString("B2");
    EXPECT_TRUE(t->Modified());
    EXPECT_EQ(t->FieldByName("NAME").OldValue().AsString(), "b");
    t->Cancel();
    EXPECT_EQ(t->FieldByName("NAME").AsString(), "b");

    // Insert goes before the current row; a cancelled insert returns to it.
    t->Insert();
    EXPECT_EQ(t->RecNo(), -1);
    EXPECT_TRUE(t->FieldByName("NAME").OldValue().IsNull());
    t->Cancel();
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 2);
    t->Insert();
    t->FieldByName("ID").SetAsInteger(9);
    t->Post();
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(Column(*t, "ID"), (std::vector<std::string>{"1", "9", "2"}));
}

TEST(DatasetState, MovingPostsAModifiedRecordAndCancelsAnUntouchedOne) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}});
    t->Edit();
    t->FieldByName("PRICE").SetAsFloat(10);
    t->Next();
    EXPECT_EQ(t->State(), DatasetState::Browse);
    t->Append();  // nothing typed: moving away drops it
    t->First();
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(t->FieldByName("PRICE").AsFloat(), 10);
}

TEST(DatasetState, RefusalsAreDatabaseErrors) {
    auto t = MakeTable({{1, "a", 1}});
    EXPECT_THROW(t->FieldByName("NAME").SetAsString("x"), EDatabaseError);  // browse state
    EXPECT_THROW(t->FieldByName("NOPE"), EDatabaseError);
    t->FieldByName("ID").SetReadOnly(true);
    t->Edit();
    EXPECT_THROW(t->FieldByName("ID").SetAsInteger(2), EDatabaseError);
    t->Cancel();

    t->SetReadOnly(true);
    try {
        t->Edit();
        FAIL() << "a read-only dataset must refuse Edit";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "T: Cannot modify a read-only dataset");
    }
    EXPECT_THROW(t->Append(), EDatabaseError);
    EXPECT_THROW(t->Delete(), EDatabaseError);
    t->Close();
    EXPECT_THROW(t->First(), EDatabaseError);

    MemTable empty;
    empty.AddFieldDef("ID", FieldType::Integer);
    empty.Open();
    EXPECT_THROW(empty.Delete(), EDatabaseError);
    empty.Edit();  // Edit on an empty dataset inserts
    EXPECT_EQ(empty.State(), DatasetState::Insert);
}

TEST(DatasetState, RequiredFieldBlocksPostAndKeepsTheEdit) {
    MemTable t("T");
    t.AddFieldDef("ID", FieldType::Integer, 0, true);
    t.AddFieldDef("NAME", FieldType::String, 10);
    t.Open();
    t.FieldByName("ID").SetDisplayLabel("Código");
    t.Append();
    t.FieldByName("NAME").SetAsString("x");
    try {
        t.Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "T: Field 'Código' must have a value");
    }
    EXPECT_EQ(t.State(), DatasetState::Insert);
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "x");
}
