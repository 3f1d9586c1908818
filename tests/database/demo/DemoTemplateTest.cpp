// The build's demo template: a demo database of the tests' login copied from
// it holds what one made from the schema template holds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace velta {
namespace {

namespace fs = std::filesystem;

// The rows of every table of a database file.
std::map<std::string, long long> RowsPerTable(const std::string& file) {
    db::Database base{"Data_Base"};
    base.Params().Add("SERVER NAME=" + file);
    base.Open();
    std::map<std::string, long long> rows;
    db::Statement list =
        base.Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    list.Bind({});
    while (list.Step())
        rows[std::string(list.AsText(0))] = 0;
    for (auto& [table, count] : rows) {
        db::Statement c = base.Prepare("SELECT COUNT(*) FROM \"" + table + "\"");
        c.Bind({});
        count = c.Step() ? c.AsInt64(0) : -1;
    }
    base.Close();
    return rows;
}

TEST(DemoTemplate, ACopyHoldsWhatADatabaseMadeFromTheSchemaTemplateHolds) {
    const fs::path build = fs::path(VELTA_SCHEMA_TEMPLATE).parent_path();
    ASSERT_TRUE(fs::is_regular_file(build / "demo-template.db"));
    char model[] = "/tmp/velta-demo-template-XXXXXX";
    const fs::path folder = mkdtemp(model);
    // A schema template with no demo template beside it: the database is made.
    fs::copy_file(VELTA_SCHEMA_TEMPLATE, folder / "schema-template.db");
    const std::string copiada = (folder / "copiada.db").string();
    const std::string feita = (folder / "feita.db").string();
    database::demo::CreateDemoDatabase(copiada, "TESTE", VELTA_SCHEMA_TEMPLATE);
    database::demo::CreateDemoDatabase(feita, "TESTE", (folder / "schema-template.db").string());
    EXPECT_EQ(RowsPerTable(copiada), RowsPerTable(feita));
    // A file that is there already is refused and kept.
    EXPECT_THROW(database::demo::CreateDemoDatabase(copiada, "TESTE", VELTA_SCHEMA_TEMPLATE),
                 std::exception);
    EXPECT_TRUE(fs::is_regular_file(copiada));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace velta
