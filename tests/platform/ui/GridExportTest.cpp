#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/KitGrid.h"

using namespace velta::ui;
using velta::db::FieldType;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the cells of an Excel 2.1 worksheet back: "text" or the number.
std::map<std::pair<int, int>, std::string> ReadBiff2(const std::string& bytes) {
    std::map<std::pair<int, int>, std::string> cells;
    auto word = [&bytes](std::size_t at) {
        return static_cast<unsigned char>(bytes[at]) |
               (static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        const unsigned id = word(at), size = word(at + 2);
        const std::size_t data = at + 4;
        if (id == 0x0004)
            cells[{word(data), word(data + 2)}] =
                bytes.substr(data + 8, static_cast<unsigned char>(bytes[data + 7]));
        if (id == 0x0003) {
            double v;
            std::memcpy(&v, bytes.data() + data + 7, 8);
            cells[{word(data), word(data + 2)}] = std::to_string(v);
        }
        at = data + size;
    }
    return cells;
}

class GridExport : public ::testing::Test {
protected:
    void SetUp() override {
        table.AddFieldDef("CLIENTE", FieldType::String, 30);
        table.AddFieldDef("DATA", FieldType::DateTime);
        table.AddFieldDef("VALOR", FieldType::Float);
        table.Open();
        for (auto [client, day, value] : {std::tuple{"Açougue Sul", 3, 10.5},
                                          {"Frigo Norte", 4, 2000.0},
                                          {"Açougue Sul", 5, 7.25}}) {
            table.Append();
            table.FieldByName("CLIENTE").SetAsString(client);
            table.FieldByName("DATA").SetAsDateTime(velta::rtl::EncodeDate(2024, 5, day));
            table.FieldByName("VALOR").SetAsFloat(value);
            table.Post();
        }
        view.SetDataSource(&source);
        for (auto [name, caption] :
             {std::pair{"CLIENTE", "Cliente"}, {"DATA", "Data"}, {"VALOR", "Valor"}}) {
            GridColumn& c = view.CreateColumn();
            c.SetFieldName(name);
            c.SetCaption(caption);
        }
        view.Columns(2).SetDisplayFormat(",0.00");
        view.Columns(2).SetFooterSummary(SummaryKind::skSum, ",0.00");
        view.SetFooter(true);
        view.Columns(0).SetGroupIndex(0);  // groups stay collapsed on the screen
        dir = std::filesystem::temp_directory_path() /
              ("velta_grid_export_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    velta::db::MemTable table;
    velta::db::DataSource source{&table};
    Component owner{nullptr, "F_Export"};
    GridDBTableView view{&owner, "view"};
    std::filesystem::path dir;
};

TEST_F(GridExport, TheOlderFormatHoldsEveryRowWithGroupsExpanded) {
    const auto path = dir / "grid.xls";
    ExportGridToXls(view, path.string());
    const auto cells = ReadBiff2(ReadFile(path));
    const std::map<std::pair<int, int>, std::string> expected = {
        {{0, 0}, "Cliente"},
        {{0, 1}, "Data"},
        {{0, 2}, "Valor"},
        {{1, 0}, "Cliente : A\xE7ougue Sul"},  // Windows-1252
        {{2, 0}, "A\xE7ougue Sul"},
        {{2, 1}, std::to_string(velta::rtl::EncodeDate(2024, 5, 3))},
        {{2, 2}, "10.500000"},
        {{3, 0}, "A\xE7ougue Sul"},
        {{3, 1}, std::to_string(velta::rtl::EncodeDate(2024, 5, 5))},
        {{3, 2}, "7.250000"},
        {{4, 0}, "Cliente : Frigo Norte"},
        {{5, 0}, "Frigo Norte"},
        {{5, 1}, std::to_string(velta::rtl::EncodeDate(2024, 5, 4))},
        {{5, 2}, "2000.000000"},
        {{6, 2}, "2.017,75"},
    };
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(view.RowCount(), 2);  // the screen's groups are left as they were
}

TEST_F(GridExport, XlsxIsWrittenAndAnUnwritablePathRaises) {
    const auto path = dir / "grid.xlsx";
    ExportGridToXlsx(view, path.string());
    const std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    EXPECT_THROW(ExportGridToXlsx(view, (dir / "missing" / "grid.xlsx").string()),
                 velta::rtl::Exception);
    EXPECT_THROW(ExportGridToXls(view, (dir / "missing" / "grid.xls").string()),
                 velta::rtl::Exception);
}

TEST(SpreadsheetNumberFormat, FollowsTheDisplayMask) {
    const std::pair<const char*, const char*> cases[] = {{"", "General"},
                                                         {",0.00", "#,##0.00"},
                                                         {"0.000", "0.000"},
                                                         {"###,###,##0.000", "#,##0.000"},
                                                         {",0.00;(-,0.00)", "#,##0.00"},
                                                         {"00", "0"}};
    for (auto [mask, expected] : cases)
        EXPECT_EQ(SpreadsheetNumberFormat(mask), expected) << mask;
}

}  // namespace
