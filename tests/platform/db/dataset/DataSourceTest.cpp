#include <gtest/gtest.h>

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
