#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Tables.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::db;
using namespace velta::db::testing;
using velta::rtl::EncodeDate;
using velta::rtl::Variant;

namespace {

// One table with a column of every kind, in edit state on its only row.
struct AllKinds : ::testing::Test {
    MemTable t{"K"};
    void SetUp() override {
        t.AddFieldDef("S", FieldType::String, 5);
        t.AddFieldDef("I", FieldType::Integer);
        t.AddFieldDef("F", FieldType::Float);
        t.AddFieldDef("D", FieldType::DateTime);
        t.AddFieldDef("B", FieldType::Boolean);
        t.AddFieldDef("M", FieldType::Memo);
        t.AddFieldDef("L", FieldType::Blob);
        t.Open();
        t.Append();
    }
    Field& f(const char* name) { return t.FieldByName(name); }
};

}  // namespace

TEST_F(AllKinds, WritesConvertToTheFieldsKind) {
    struct Case {
        const char* field;
        Variant written;
        const char* asString;
        double asFloat;
    };
    const Case cases[] = {
        {"S", Variant("abc"), "abc", 0},
        {"S", Variant(12.5), "12,5", 12.5},
        {"I", Variant("42"), "42", 42},
        {"I", Variant(2.5), "2", 2},  // rounds half to even, as Delphi
        {"F", Variant("1.234,5"), "", 0},
        {"F", Variant("3,25"), "3,25", 3.25},
        {"F", Variant(7), "7", 7},
        {"D", Variant("02/01/2024"), "02/01/2024", EncodeDate(2024, 1, 2)},
        {"B", Variant(true), "True", 1},
        {"B", Variant("N"), "False", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.written.AsString());
        if (std::string(c.asString).empty()) {
            EXPECT_THROW(f(c.field).SetValue(c.written), velta::rtl::EConvertError);
            continue;
        }
        f(c.field).SetValue(c.written);
        EXPECT_EQ(f(c.field).AsString(), c.asString);
        std::string room;
        EXPECT_EQ(f(c.field).AsString(room), c.asString);
        if (c.asFloat != 0 || std::string(c.field) != "S") {
            EXPECT_EQ(f(c.field).AsFloat(), c.asFloat);
        }
    }
    // Display formats apply to numbers and dates only.
    f("F").SetAsFloat(1234.5);
    f("F").SetDisplayFormat(",0.000");
    f("D").SetDisplayFormat("dd/mm/yy");
    f("S").SetDisplayFormat("0.00");
    EXPECT_EQ(f("F").DisplayText(), "1.234,500");
    EXPECT_EQ(f("D").DisplayText(), "02/01/24");
    EXPECT_EQ(f("S").DisplayText(), "12,5");
    EXPECT_EQ(f("D").Value().kind(), Variant::Kind::DateTime);
    EXPECT_EQ(f("B").Value().kind(), Variant::Kind::Boolean);
    EXPECT_EQ(f("F").Value().kind(), Variant::Kind::Float);
    f("F").Clear();
    EXPECT_EQ(f("F").DisplayText(), "");
}

TEST_F(AllKinds, NullReadsAsZeroEmptyTextIsNullAndTextIsCutToSize) {
    for (const char* name : {"S", "I", "F", "D", "B", "M", "L"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(f(name).IsNull());
        EXPECT_EQ(f(name).AsString(), "");
        std::string room = "kept";
        EXPECT_EQ(f(name).AsString(room), "");
        EXPECT_EQ(f(name).AsFloat(), 0);
        EXPECT_EQ(f(name).AsInteger(), 0);
        EXPECT_FALSE(f(name).AsBoolean());
        EXPECT_TRUE(f(name).Value().IsNull());
    }
    f("S").SetAsString("x");
    f("S").SetAsString("");
    EXPECT_TRUE(f("S").IsNull());
    f("S").SetAsString("ação e mais");  // 5 characters, not 5 bytes
    EXPECT_EQ(f("S").AsString(), "ação ");
    f("I").SetAsInteger(3);
    f("I").Clear();
    EXPECT_TRUE(f("I").IsNull());
}

TEST_F(AllKinds, LargeObjectsKeepEveryByte) {
    const std::string bytes("\0\x01\xff\xfe zero\0end", 14);
    f("L").SetAsString(bytes);
    f("M").SetAsString(std::string(100000, 'x') + "ç");
    t.Post();
    EXPECT_EQ(f("L").AsString(), bytes);
    EXPECT_EQ(f("M").AsString().size(), 100002u);
    EXPECT_TRUE(f("L").IsBlob());
    EXPECT_FALSE(f("L").Modified());
    t.Edit();
    f("L").SetAsString("new");
    EXPECT_TRUE(f("L").Modified());
}

TEST(Field, CalculatedAndLookupFields) {
    auto products = MakeTable({{10, "Picanha", 50}, {20, "Alcatra", 40}});
    MemTable items("ITEMS");
    items.AddFieldDef("PRODUCT", FieldType::Integer);
    items.AddFieldDef("QTY", FieldType::Float);
    Field& name = items.AddField("PRODUCT_NAME", FieldType::String, 30, FieldKind::Lookup);
    name.SetLookupDataSet(products.get());
    name.SetKeyFields("PRODUCT");
    name.SetLookupKeyFields("ID");
    name.SetLookupResultField("NAME");
    items.AddField("TOTAL", FieldType::Float, 0, FieldKind::Calculated);
    int calls = 0;
    items.OnCalcFields = [&](Dataset& d) {
        ++calls;
        EXPECT_EQ(d.State(), DatasetState::CalcFields);
        EXPECT_THROW(d.FieldByName("QTY").SetAsFloat(0), velta::rtl::EDatabaseError);
        const Variant price = products->Lookup("ID", {d.FieldByName("PRODUCT").Value()}, "PRICE");
        if (!price.IsNull())
            d.FieldByName("TOTAL").SetAsFloat(price.AsFloat() * d.FieldByName("QTY").AsFloat());
    };
    items.Open();
    items.Append();
    items.FieldByName("PRODUCT").SetAsInteger(20);
    items.FieldByName("QTY").SetAsFloat(2);
    // Calculated while typing, before Post.
    EXPECT_EQ(items.FieldByName("TOTAL").AsFloat(), 80);
    EXPECT_EQ(items.FieldByName("PRODUCT_NAME").AsString(), "Alcatra");
    items.Post();
    items.Append();
    items.FieldByName("PRODUCT").SetAsInteger(99);
    items.Post();
    EXPECT_TRUE(items.FieldByName("PRODUCT_NAME").IsNull());
    EXPECT_TRUE(items.FieldByName("TOTAL").IsNull());
    EXPECT_GT(calls, 0);
    EXPECT_EQ(products->RecNo(), 1);  // Lookup does not move the looked-up dataset
    EXPECT_TRUE(items.Locate("PRODUCT_NAME", Variant("Alcatra")));
    EXPECT_EQ(items.FieldByName("QTY").AsFloat(), 2);
    EXPECT_THROW(items.FieldByName("TOTAL").SetAsFloat(1), velta::rtl::EDatabaseError);
}

TEST(Field, PersistentFieldsSurviveReopenAndKeepTheirDefinition) {
    MemTable t("T");
    t.AddFieldDef("ID", FieldType::Integer);
    t.AddFieldDef("PESO", FieldType::Float);
    Field& peso = t.AddField("PESO", FieldType::Float);
    peso.SetDisplayLabel("Peso");
    peso.SetDisplayFormat(",0.000");
    peso.SetVisible(false);
    t.Open();
    EXPECT_EQ(&t.FieldByName("peso"), &peso);    // names ignore case
    EXPECT_EQ(t.Fields(0).FieldName(), "PESO");  // persistent fields come first
    EXPECT_EQ(t.Fields(1).FieldName(), "ID");
    t.Close();
    t.Open();
    EXPECT_EQ(&t.FieldByName("PESO"), &peso);
    EXPECT_EQ(peso.DisplayLabel(), "Peso");
    EXPECT_FALSE(peso.Visible());

    MemTable missing("M");
    missing.AddFieldDef("ID", FieldType::Integer);
    missing.AddField("OTHER", FieldType::Float);
    EXPECT_THROW(missing.Open(), velta::rtl::EDatabaseError);
    EXPECT_FALSE(missing.Active());
}

// Names are found again quickly by where their text lies: another name
// written at the same place, another case, a reopen with other columns each
// still find their own field.
TEST(Field, ANameAskedAgainFindsItsOwnFieldWhateverLiesAtItsPlace) {
    MemTable t("T");
    t.AddFieldDef("CODIGO", FieldType::Integer);
    t.AddFieldDef("CIDADE", FieldType::String, 20);
    t.Open();
    char nome[] = "CODIGO";
    Field* codigo = &t.FieldByName(nome);
    EXPECT_EQ(t.FindField(nome), codigo);
    std::copy_n("CIDADE", 6, nome);
    EXPECT_EQ(t.FindField(nome), &t.FieldByName("CIDADE"));
    std::copy_n("cidade", 6, nome);
    EXPECT_EQ(t.FindField(nome), &t.FieldByName("CIDADE"));
    std::copy_n("NOMEXX", 6, nome);
    EXPECT_EQ(t.FindField(nome), nullptr);

    std::copy_n("CODIGO", 6, nome);
    EXPECT_EQ(t.FindField(nome), codigo);
    t.Close();
    t.ClearFieldDefs();
    t.AddFieldDef("CODIGO", FieldType::String, 3);
    t.Open();
    ASSERT_NE(t.FindField(nome), nullptr);
    EXPECT_EQ(t.FindField(nome)->DataType(), FieldType::String);
    EXPECT_EQ(t.FindField(nome), &t.Fields(0));
}

// Reopened with the same columns, a dataset of default fields takes its
// fields again, each found by its name, with what a screen set on them put
// back as a new open would; a column of another kind makes a new field.
TEST(Field, AReopenOfTheSameColumnsTakesItsDefaultFieldsAgainAsNew) {
    MemTable t("T");
    t.AddFieldDef("CODIGO", FieldType::Integer);
    t.AddFieldDef("CIDADE", FieldType::String, 20);
    t.Open();
    Field* cidade = &t.FieldByName("CIDADE");
    cidade->SetDisplayLabel("Cidade");
    cidade->SetReadOnly(true);
    cidade->SetVisible(false);
    const std::uint64_t names = t.FieldsByNameSerial();
    for (int vez = 0; vez < 2; ++vez) {
        t.Close();
        EXPECT_EQ(t.FindField("CIDADE"), nullptr);
        t.Open();
        EXPECT_EQ(t.FieldsByNameSerial(), names);  // the names find the same fields
        ASSERT_EQ(t.FieldCount(), 2);
        EXPECT_EQ(&t.FieldByName("cidade"), cidade);
        EXPECT_EQ(&t.Fields(1), cidade);
        EXPECT_EQ(cidade->Index(), 1);
        EXPECT_EQ(t.FieldByName("CODIGO").Index(), 0);
        EXPECT_EQ(cidade->DisplayLabel(), "CIDADE");
        EXPECT_FALSE(cidade->ReadOnly());
        EXPECT_TRUE(cidade->Visible());
    }
    t.Append();
    t.FieldByName("CIDADE").SetAsString("Santos");
    t.Post();
    EXPECT_EQ(t.FieldByName("CIDADE").AsString(), "Santos");

    t.Close();
    t.ClearFieldDefs();
    t.AddFieldDef("CODIGO", FieldType::Integer);
    t.AddFieldDef("CIDADE", FieldType::Integer);
    t.Open();
    EXPECT_EQ(t.FieldByName("CIDADE").DataType(), FieldType::Integer);
    EXPECT_EQ(t.FindField("CIDADE"), &t.Fields(1));
    EXPECT_NE(t.FieldsByNameSerial(), names);
}

// A wide field list, reopened wider than the names found before it: every
// name, asked in turn again and again from texts of its own, finds its field.
TEST(Field, EveryNameOfAWideListAskedInTurnFindsItsOwnField) {
    MemTable t("W");
    t.AddFieldDef("C0", FieldType::Integer);
    t.Open();
    EXPECT_EQ(t.FindField("C0"), &t.Fields(0));
    t.Close();
    t.ClearFieldDefs();
    constexpr int kWide = 700;
    std::vector<std::string> names;
    for (int i = 0; i < kWide; ++i) {
        names.push_back("C" + std::to_string(i));
        t.AddFieldDef(names.back(), FieldType::Integer);
    }
    t.Open();
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kWide; ++i) {
            Field* f = t.FindField(names[static_cast<std::size_t>(i)]);
            ASSERT_NE(f, nullptr) << names[static_cast<std::size_t>(i)];
            EXPECT_EQ(f, &t.Fields(i)) << names[static_cast<std::size_t>(i)];
        }
    EXPECT_EQ(t.FindField("C700"), nullptr);
}

// A value asked of a field: the same kind and, for numbers, the same bits.
TEST_F(AllKinds, ValueIsComparesKindAndBitsWithoutCopyingTheText) {
    struct Case {
        const char* field;
        Variant stored;
        Variant asked;
        bool same;
    };
    const Case cases[] = {
        {"S", Variant("abc"), Variant("abc"), true},
        {"S", Variant("abc"), Variant("ABC"), false},
        {"S", Variant("12"), Variant(12), false},
        {"S", Variant::Null(), Variant::Null(), true},
        {"S", Variant::Null(), Variant(""), false},
        {"I", Variant(7), Variant(7), true},
        {"I", Variant(7), Variant(7.0), false},
        {"F", Variant(0.0), Variant(-0.0), false},
        {"F", Variant(2.5), Variant(2.5), true},
        {"D", Variant::FromDateTime(EncodeDate(2024, 1, 2)),
         Variant::FromDateTime(EncodeDate(2024, 1, 2)), true},
        {"D", Variant::FromDateTime(EncodeDate(2024, 1, 2)), Variant(EncodeDate(2024, 1, 2)),
         false},
        {"B", Variant(true), Variant(true), true},
        {"B", Variant(true), Variant(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.stored.AsString() + " ~ " + c.asked.AsString());
        f(c.field).SetValue(c.stored);
        EXPECT_EQ(f(c.field).ValueIs(c.asked), c.same);
    }
}
