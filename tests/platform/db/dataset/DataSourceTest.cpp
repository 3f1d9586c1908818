#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tables.h"
#include "platform/db/dataset/DataSource.h"

using namespace velta::db;
using namespace velta::db::testing;

namespace {

// A control-like listener that writes its pending text into its field when
// the dataset asks (UpdateData) and records what it hears.
class FakeEdit : public DataLink {
public:
    std::string pending;
    std::string fieldName = "NAME";
    std::vector<std::string> heard;

    void ActiveChanged() override { heard.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { heard.push_back("data"); }
    void DataSetScrolled(int distance) override {
        heard.push_back("scroll " + std::to_string(distance));
    }
    void RecordChanged(Field* field) override {
        heard.push_back(field ? "field " + field->FieldName() : "record");
    }
    void StateChanged() override { heard.push_back(Editing() ? "editing" : "browsing"); }
    void UpdateData() override {
        if (!pending.empty())
            DataSet()->FieldByName(fieldName).SetAsString(pending);
        pending.clear();
    }
    std::string Take() {
        std::string out;
        for (const std::string& h : heard)
            out += (out.empty() ? "" : ", ") + h;
        heard.clear();
        return out;
    }
};

}  // namespace

TEST(DataSource, LinksHearTheDatasetsEvents) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}});
    DataSource ds(t.get());
    FakeEdit edit;
    edit.SetDataSource(&ds);
    EXPECT_EQ(edit.Take(), "active");
    int dataChanges = 0, stateChanges = 0;
    ds.OnDataChange = [&](DataSource&, Field*) { ++dataChanges; };
    ds.OnStateChange = [&](DataSource&) { ++stateChanges; };

    t->Next();
    EXPECT_EQ(edit.Take(), "scroll 1");
    ds.Edit();  // AutoEdit: typing puts the dataset into edit state
    EXPECT_EQ(t->State(), DatasetState::Edit);
    t->FieldByName("PRICE").SetAsFloat(5);
    EXPECT_EQ(edit.Take(), "editing, record, field PRICE");
    edit.pending = "typed";
    t->Post();  // the control writes its text before the row is posted
    EXPECT_EQ(t->FieldByName("NAME").AsString(), "typed");
    EXPECT_EQ(edit.Take(), "field NAME, browsing, data");
    EXPECT_EQ(stateChanges, 2);
    EXPECT_GE(dataChanges, 4);

    ds.SetEnabled(false);
    EXPECT_EQ(edit.Take(), "inactive");
    t->First();
    EXPECT_EQ(edit.Take(), "");
    ds.SetEnabled(true);
    EXPECT_EQ(edit.Take(), "active");
    t->Close();
    EXPECT_EQ(edit.Take(), "inactive");
    ds.SetAutoEdit(false);
    t->Open();
    ds.Edit();
    EXPECT_EQ(t->State(), DatasetState::Browse);
}

TEST(DataSource, DisabledControlsHearOneChangeAtTheEnd) {
    auto t = MakeTable({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    DataSource ds(t.get());
    FakeEdit edit;
    edit.SetDataSource(&ds);
    edit.Take();
    t->DisableControls();
    t->DisableControls();
    EXPECT_TRUE(t->ControlsDisabled());
    double total = 0;
    for (t->First(); !t->Eof(); t->Next())
        total += t->FieldByName("PRICE").AsFloat();
    EXPECT_EQ(total, 6);
    t->EnableControls();
    EXPECT_EQ(edit.Take(), "");
    t->EnableControls();
    EXPECT_FALSE(t->ControlsDisabled());
    EXPECT_EQ(edit.Take(), "data");
}

TEST(DataSource, EndsOfLifeInAnyOrderAreSafe) {
    auto t = MakeTable({{1, "a", 1}});
    auto ds = std::make_unique<DataSource>(t.get());
    auto edit = std::make_unique<FakeEdit>();
    edit->SetDataSource(ds.get());
    t.reset();  // the dataset goes first
    EXPECT_EQ(ds->DataSet(), nullptr);
    EXPECT_FALSE(edit->Active());
    ds.reset();  // then the source
    EXPECT_EQ(edit->GetDataSource(), nullptr);
}

namespace {

// A link that hears one field's changes (as a bound control does), writing
// what it hears into a log shared with the other links.
class FieldListener : public DataLink {
public:
    FieldListener(std::string tag, std::string field, std::vector<std::string>& log)
        : tag_(std::move(tag)), field_(std::move(field)), log_(log) {}
    void Listen(std::string field) {
        field_ = std::move(field);
        ListenedFieldChanged();
    }
    const std::string* ListenedField() const override { return &field_; }
    void RecordChanged(Field* field) override {
        log_.push_back(tag_ + ":" + (field ? field->FieldName() : "*"));
        if (onChange)
            onChange();
    }
    std::function<void()> onChange;

private:
    std::string tag_, field_;
    std::vector<std::string>& log_;
};

std::string Joined(std::vector<std::string>& log) {
    std::string out;
    for (const std::string& h : log)
        out += (out.empty() ? "" : " ") + h;
    log.clear();
    return out;
}

}  // namespace

TEST(DataSource, AFieldsChangeReachesItsOwnLinksAndTheGeneralOnesInTheirOrder) {
    auto t = MakeTable({{1, "a", 1}});
    DataSource ds(t.get());
    std::vector<std::string> log;
    FieldListener name1("n1", "NAME", log), price("p", "price", log), name2("n2", "Name", log);
    FakeEdit grid;  // hears every change
    name1.SetDataSource(&ds);
    grid.SetDataSource(&ds);
    price.SetDataSource(&ds);
    name2.SetDataSource(&ds);
    t->Edit();
    log.clear();
    grid.Take();
    t->FieldByName("NAME").SetAsString("b");
    EXPECT_EQ(Joined(log), "n1:NAME n2:NAME");
    EXPECT_EQ(grid.Take(), "field NAME");
    t->FieldByName("PRICE").SetAsFloat(2);
    EXPECT_EQ(Joined(log), "p:PRICE");
    // A listener bound to another field hears that one from now on; a
    // record change still reaches everyone.
    price.Listen("NAME");
    t->FieldByName("NAME").SetAsString("c");
    EXPECT_EQ(Joined(log), "n1:NAME p:NAME n2:NAME");
    t->FieldByName("PRICE").SetAsFloat(3);
    EXPECT_EQ(Joined(log), "");
    // A link that leaves while a change is told is not told; one that joins
    // hears the next change.
    FieldListener late("late", "NAME", log);
    name1.onChange = [&] {
        price.SetDataSource(nullptr);
        late.SetDataSource(&ds);
        name1.onChange = nullptr;
    };
    t->FieldByName("NAME").SetAsString("d");
    EXPECT_EQ(Joined(log), "n1:NAME n2:NAME");
    t->FieldByName("NAME").SetAsString("e");
    EXPECT_EQ(Joined(log), "n1:NAME n2:NAME late:NAME");
    t->Cancel();
    EXPECT_EQ(Joined(log), "n1:* n2:* late:*");
}
