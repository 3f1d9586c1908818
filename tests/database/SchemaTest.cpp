/*
 * Applies versioned schema files to test databases and checks the resulting tables, versions and
 * failures. A file pairs a schema name with a text cut into "--@version" sections; ApplySchema
 * runs the sections a database has not had yet and returns how many it ran. Some tests use the
 * real files, which a new TestDatabase already has applied, and others pass small files of their
 * own that work on VELTA_TESTE. Sections must ascend within a file, but a file may add columns to
 * a table that a later file creates.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>

#include "database/schema/Schema.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"

namespace velta::database {
namespace {

std::string primeiro(db::Database& db, const std::string& sql) {
    db::Statement st = db.Prepare(sql);
    st.Bind({});
    return st.Step() ? rtl::VarToStr(st.Value(0)) : "<none>";
}

TEST(Schema, NewDatabaseGetsEveryFileAndReapplyingChangesNothing) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // Nothing is applied by hand here: TestDatabase has done it, so each real file must be at
    // version 1 or higher, and ApplySchema below must find 0 sections to run.
    for (const auto& file : SchemaFiles())
        EXPECT_GE(SchemaVersion(db, file.schema), 1) << file.schema;
    EXPECT_STREQ(SchemaFiles().front().schema, "VELTA");
    EXPECT_EQ(ApplySchema(db), 0);
    EXPECT_EQ(primeiro(db, "select calculo_faturamento from velta.config_velta"), "METODO_A");
    EXPECT_EQ(primeiro(db, "select count(*) from velta_fis.empresa"), "0");
    EXPECT_EQ(primeiro(db, "select count(*) from velta_rh.funcionario"), "0");
}

TEST(Schema, ExistingFileIsUpgradedNotRebuilt) {
    testing::TestDatabase t(true);
    t.Db().ExecSQL("insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'A')");
    // CREATE TABLE has no IF NOT EXISTS and the insert has no guard, so running this section a
    // second time would show, as an error or as an extra row.
    const std::vector<SchemaFile> v1 = {{"VELTA_TESTE",
                                         "--@version 1\nCREATE TABLE VELTA_TESTE.T (ID NUMBER);\n"
                                         "INSERT INTO VELTA_TESTE.T VALUES (1);"}};
    EXPECT_EQ(ApplySchema(t.Db(), v1), 1);
    t.Db().ExecSQL("insert into velta_teste.t values (2)");
    const std::vector<SchemaFile> v2 = {
        {"VELTA_TESTE",
         "--@version 1\nCREATE TABLE VELTA_TESTE.T (ID NUMBER);\n"
         "--@version 2\nALTER TABLE VELTA_TESTE.T ADD NOME VARCHAR2(10);\n"
         "UPDATE VELTA_TESTE.T SET NOME = 'v2';"}};
    // The upgrade runs on another connection, so the version it starts from must come from the
    // database, not from the session that applied v1.
    auto other = t.OpenAnother();
    EXPECT_EQ(ApplySchema(*other, v2), 1);
    EXPECT_EQ(SchemaVersion(*other, "VELTA_TESTE"), 2);
    // The row from the file and the one added by hand make 2, followed by the 'v2' of the update.
    EXPECT_EQ(primeiro(*other, "select count(*) || nvl(min(nome), '-') from velta_teste.t"), "2v2");
    EXPECT_EQ(primeiro(*other, "select razao_social from velta_fis.empresa"), "A");
}

TEST(Schema, AFailingSectionLeavesTheVersionAndNothingHalfDone) {
    testing::TestDatabase t;
    // The table is created, then the insert fails because NADA does not exist. Version 0 and the
    // throwing select on U show that the whole section was undone, creation included.
    const std::vector<SchemaFile> bad = {{"VELTA_TESTE",
                                          "--@version 1\nCREATE TABLE VELTA_TESTE.U (ID NUMBER);\n"
                                          "INSERT INTO VELTA_TESTE.NADA VALUES (1);"}};
    EXPECT_THROW(ApplySchema(t.Db(), bad), rtl::EDatabaseError);
    EXPECT_EQ(SchemaVersion(t.Db(), "VELTA_TESTE"), 0);
    EXPECT_THROW(primeiro(t.Db(), "select count(*) from velta_teste.u"), rtl::EDatabaseError);
    // The parser refuses section 2 followed by section 1.
    EXPECT_THROW(ParseSchemaFile("--@version 2\nselect 1;\n--@version 1\n"), rtl::EDatabaseError);
}

// Columns and an index on a table that a later file creates wait for it,
// whether the columns are added together or each on its own.
TEST(Schema, ColumnsForATableALaterFileCreatesWaitForItAddedEitherWay) {
    // Both ALTERs and the index come before the CREATE TABLE of the second file. The second ALTER
    // must not add NOTA again while the first is still waiting. The name VELTA_TESTE_B keeps that
    // file's version apart; its table belongs to VELTA_TESTE.
    const std::vector<SchemaFile> files = {
        {"VELTA_TESTE",
         "--@version 1\nALTER TABLE VELTA_TESTE.ITEM ADD NOTA NUMBER;\n"
         "ALTER TABLE VELTA_TESTE.ITEM ADD IF NOT EXISTS NOTA NUMBER;\n"
         "CREATE UNIQUE INDEX VELTA_TESTE.IX_ITEM_NOTA ON VELTA_TESTE.ITEM (NOTA);"},
        {"VELTA_TESTE_B", "--@version 1\nCREATE TABLE VELTA_TESTE.ITEM (ID NUMBER);"}};
    for (const ColumnAdding adding : {ColumnAdding::Together, ColumnAdding::OneByOne}) {
        SCOPED_TRACE(adding == ColumnAdding::Together ? "together" : "one by one");
        testing::TestDatabase t;
        EXPECT_EQ(ApplySchema(t.Db(), files, adding), 2);
        t.Db().ExecSQL("insert into velta_teste.item (id, nota) values (1, 10)");
        // Refusing a second 10 proves that the unique index was created once the table existed.
        EXPECT_THROW(t.Db().ExecSQL("insert into velta_teste.item (id, nota) values (2, 10)"),
                     rtl::EDatabaseError);
        EXPECT_EQ(primeiro(t.Db(), "select id || '/' || nota from velta_teste.item"), "1/10");
    }
}

// A column added with IF NOT EXISTS to a table that a later file creates
// waits for the table, even when a statement in between writes what is held
// back; it adds nothing when the later CREATE TABLE has the column already.
// An upgrade does the same, and running it again changes nothing. Either
// way of adding columns leaves the same catalogue.
TEST(Schema, AColumnForATableNotYetCreatedWaitsForItAndIsNotAddedTwice) {
    const char* bare =
        "--@version 1\nALTER TABLE VELTA_TESTE.NOTA ADD IF NOT EXISTS OBS VARCHAR2(20);";
    const char* config = "--@version 1\nCREATE TABLE VELTA_TESTE.CONFIG (CHAVE VARCHAR2(10));\n";
    const std::string adds = std::string(config) +
                             "ALTER TABLE VELTA_TESTE.NOTA ADD IF NOT EXISTS OBS VARCHAR2(20);\n"
                             "INSERT INTO VELTA_TESTE.CONFIG VALUES ('OBS');";
    const std::string addsIndexed =
        adds + "\nCREATE UNIQUE INDEX VELTA_TESTE.IX_NOTA_OBS ON VELTA_TESTE.NOTA (OBS);";
    // Version 1 is the same text as in config, so a database that has it runs just the second
    // section, where the column waits.
    const std::string upgrade = std::string(config) +
                                "--@version 2\nALTER TABLE VELTA_TESTE.NOTA ADD IF NOT EXISTS "
                                "OBS VARCHAR2(20);\nINSERT INTO VELTA_TESTE.CONFIG VALUES ('OBS');";
    const char* creates = "--@version 1\nCREATE TABLE VELTA_TESTE.NOTA (ID NUMBER);";
    const char* createsWithIt =
        "--@version 1\nCREATE TABLE IF NOT EXISTS VELTA_TESTE.NOTA (ID NUMBER, OBS VARCHAR2(20), "
        "VALOR NUMBER);";
    const char* createsItem = "--@version 1\nCREATE TABLE VELTA_TESTE.ITEM (ID NUMBER);";
    const std::string createsLater = std::string(createsItem) +
                                     "\n--@version 2\nCREATE TABLE VELTA_TESTE.NOTA (ID NUMBER, "
                                     "OBS VARCHAR2(20));";
    // One call of ApplySchema. With a null error, the number of sections run must equal applied;
    // otherwise the call must throw a message that starts with error, and the version of
    // VELTA_TESTE must stay 0.
    struct Run {
        std::vector<SchemaFile> files;
        int applied;                  // or, when it fails:
        const char* error = nullptr;  // how its message starts
    };
    // The runs share one database, in order. The catalogue is what VELTA_TESTE must hold after the
    // last of them, sorted by table and then by column position.
    struct Case {
        const char* name;
        std::vector<Run> runs;
        const char* catalogue;
        const char* uniqueInsert;  // refused the second time ("" when none)
    };
    const char* noteWithObs = "CONFIG.CHAVE;NOTA.ID;NOTA.OBS";
    // In the upgrade case the first run applies version 1 of both files (2), the second version 2
    // of both (2), and the third finds nothing (0). In the last case no CREATE TABLE comes, so the
    // waiting column ends in ORA-00942, and the empty catalogue shows that CONFIG was undone too.
    const Case cases[] = {
        {"added to a table the next file creates",
         {{{{"VELTA_TESTE", bare}, {"VELTA_TESTE_B", creates}}, 2}},
         "NOTA.ID;NOTA.OBS",
         ""},
        {"a statement in between",
         {{{{"VELTA_TESTE", adds.c_str()}, {"VELTA_TESTE_B", creates}}, 2}},
         noteWithObs,
         ""},
        {"its index waits with it",
         {{{{"VELTA_TESTE", addsIndexed.c_str()}, {"VELTA_TESTE_B", creates}}, 2}},
         noteWithObs,
         "insert into velta_teste.nota (id, obs) values (1, 'x')"},
        {"the later CREATE TABLE has it",
         {{{{"VELTA_TESTE", bare}, {"VELTA_TESTE_B", createsWithIt}}, 2}},
         "NOTA.ID;NOTA.OBS;NOTA.VALOR",
         ""},
        {"an upgrade, run twice",
         {{{{"VELTA_TESTE", config}, {"VELTA_TESTE_B", createsItem}}, 2},
          {{{"VELTA_TESTE", upgrade.c_str()}, {"VELTA_TESTE_B", createsLater.c_str()}}, 2},
          {{{"VELTA_TESTE", upgrade.c_str()}, {"VELTA_TESTE_B", createsLater.c_str()}}, 0}},
         "CONFIG.CHAVE;ITEM.ID;NOTA.ID;NOTA.OBS",
         ""},
        {"no file creates the table",
         {{{{"VELTA_TESTE", adds.c_str()}}, 0, "Schema VELTA_TESTE version 1: ORA-00942"}},
         "",
         ""},
    };
    for (const Case& c : cases) {
        for (const ColumnAdding adding : {ColumnAdding::Together, ColumnAdding::OneByOne}) {
            SCOPED_TRACE(std::string(c.name) +
                         (adding == ColumnAdding::Together ? ", together" : ", one by one"));
            testing::TestDatabase t;
            // An unexpected exception is recorded as a failure of this case, and the remaining
            // cases still run.
            try {
                for (const Run& run : c.runs) {
                    if (!run.error) {
                        EXPECT_EQ(ApplySchema(t.Db(), run.files, adding), run.applied);
                        continue;
                    }
                    try {
                        ApplySchema(t.Db(), run.files, adding);
                        ADD_FAILURE() << "applied";
                    } catch (const rtl::EDatabaseError& e) {
                        EXPECT_EQ(e.Message().rfind(run.error, 0), 0u) << e.Message();
                    }
                    EXPECT_EQ(SchemaVersion(t.Db(), "VELTA_TESTE"), 0);
                }
                std::string catalogue;
                db::Statement st = t.Db().Prepare(
                    "select table_name || '.' || column_name from all_tab_columns where owner = "
                    "'VELTA_TESTE' order by table_name, column_id");
                st.Bind({});
                while (st.Step())
                    catalogue += (catalogue.empty() ? "" : ";") + rtl::VarToStr(st.Value(0));
                EXPECT_EQ(catalogue, c.catalogue);
                // The table has no key on ID, so it is the unique index on OBS that refuses the
                // second identical insert.
                if (*c.uniqueInsert) {
                    t.Db().ExecSQL(c.uniqueInsert);
                    EXPECT_THROW(t.Db().ExecSQL(c.uniqueInsert), rtl::EDatabaseError);
                }
            } catch (const rtl::Exception& e) {
                ADD_FAILURE() << e.Message();
            }
        }
    }
}

TEST(Schema, TheSessionsCompaniesAreItsUsersOrEveryCompany) {
    testing::TestDatabase t;
    auto& db = t.Db();
    db.ExecSQL("insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'A')");
    db.ExecSQL("insert into velta_fis.empresa (codigo_empresa, razao_social) values (2, 'B')");
    // Count and lowest code in one text: "2-1" is both companies, "1-2" is company 2 alone. A row
    // for OUTRO changes nothing for this session's user, who is limited once a row carries that
    // user's own name.
    const std::string count =
        "select count(*) || '-' || min(codigo_empresa) from velta.empresas_permitidas";
    EXPECT_EQ(primeiro(db, count), "2-1");
    db.ExecSQL("insert into velta.usuario_empresa (username, codigo_empresa) values ('OUTRO', 1)");
    EXPECT_EQ(primeiro(db, count), "2-1");
    db.ExecSQL(
        "insert into velta.usuario_empresa (username, codigo_empresa) select user, 2 from dual");
    EXPECT_EQ(primeiro(db, count), "1-2");
}

// Several subsystems create the tables they share with CREATE TABLE IF NOT
// EXISTS: only the first file's statement runs, so a column another file
// names there (its key above all) would be silently missing. Every column
// any file declares must be in the table, unless a later section drops it
// on purpose (ALTER TABLE ... DROP COLUMN): then it must be gone. A column
// renamed (ALTER TABLE ... RENAME COLUMN a TO b) counts as dropped under its
// old name, and its new name may be one a section dropped before. A table a
// section drops whole (DROP TABLE) and makes again answers for the columns
// of its new statement only.
TEST(Schema, EveryColumnAFileCreatesIsInItsTable) {
    testing::TestDatabase t;
    // The match ends with the opening parenthesis, so its end is where the column list starts.
    const std::regex create(R"(CREATE\s+TABLE\s+IF\s+NOT\s+EXISTS\s+([\w.]+)\s*\()",
                            std::regex::icase);
    const std::regex drop(R"(ALTER\s+TABLE\s+([\w.]+)\s+DROP\s+COLUMN\s+(\w+))", std::regex::icase);
    auto upper = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::regex dropTable(R"(DROP\s+TABLE\s+([\w.]+)\s*;)", std::regex::icase);
    const std::regex rename(R"(ALTER\s+TABLE\s+([\w.]+)\s+RENAME\s+COLUMN\s+(\w+)\s+TO\s+(\w+))",
                            std::regex::icase);
    std::set<std::string> dropped, droppedTables;
    std::vector<std::string> missing;
    // Drops and renames are gathered from all files before a CREATE is checked, because one file
    // may drop what another declares. Names are kept in capitals so that spelling does not matter.
    for (const auto& file : SchemaFiles()) {
        const std::string text = file.text;
        for (std::sregex_iterator it(text.begin(), text.end(), dropTable), end; it != end; ++it)
            droppedTables.insert(upper((*it)[1]));
        // Where the file renames a column to a name, by position.
        std::vector<std::pair<std::string, std::ptrdiff_t>> renamedTo;
        for (std::sregex_iterator it(text.begin(), text.end(), rename), end; it != end; ++it) {
            dropped.insert(upper((*it)[1]) + "." + upper((*it)[2]));
            renamedTo.emplace_back(upper((*it)[1]) + "." + upper((*it)[3]), it->position());
        }
        for (std::sregex_iterator it(text.begin(), text.end(), drop), end; it != end; ++it) {
            const std::string table = (*it)[1], column = (*it)[2];
            const std::string key = upper(table) + "." + upper(column);
            dropped.insert(key);
            // When the same file later renames another column to the dropped name, the column is
            // there rightly, so it is not probed.
            bool renamedLater = false;
            for (const auto& [name, position] : renamedTo)
                renamedLater = renamedLater || (name == key && position > it->position());
            if (renamedLater)
                continue;
            try {
                // Preparing is enough to have the names resolved; the statement is not stepped.
                // Success means the column survived its drop, and the exception is the wanted
                // outcome.
                t.Db().Prepare("select " + column + " from " + table + " where 1 = 0");
                missing.push_back(std::string(file.schema) + ": " + table + "." + column +
                                  " dropped but still there");
            } catch (const rtl::EDatabaseError&) {
            }
        }
    }
    for (const auto& file : SchemaFiles()) {
        const std::string text = file.text;
        for (std::sregex_iterator it(text.begin(), text.end(), create), end; it != end; ++it) {
            const std::string table = (*it)[1];
            if (droppedTables.count(upper(table)))
                continue;
            // The column list up to the closing parenthesis, split at the
            // commas outside a type's parentheses.
            std::vector<std::string> parts(1);
            // Starts at 1 for the parenthesis the pattern consumed. "ID NUMBER(10,2), OBS
            // VARCHAR2(20))" gives "ID NUMBER(10,2)" and " OBS VARCHAR2(20)": the comma at depth 2
            // does not split, and the parenthesis that brings the depth to 0 ends the list.
            int depth = 1;
            for (auto i = static_cast<std::size_t>(it->position() + it->length());
                 i < text.size() && depth > 0; ++i) {
                const char c = text[i];
                if (c == '(')
                    ++depth;
                if (c == ')' && --depth == 0)
                    break;
                if (c == ',' && depth == 1)
                    parts.emplace_back();
                else
                    parts.back() += c;
            }
            for (const auto& part : parts) {
                std::smatch word;
                if (!std::regex_search(part, word, std::regex(R"(^\s*(\w+))")))
                    continue;
                const std::string column = word[1];
                // regex_match wants the whole word, so a table constraint is skipped but a column
                // such as CHECK_ID is still looked up.
                static const std::regex notColumn("CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK",
                                                  std::regex::icase);
                if (std::regex_match(column, notColumn) ||
                    dropped.count(upper(table) + "." + upper(column)))
                    continue;
                try {
                    t.Db().Prepare("select " + column + " from " + table + " where 1 = 0");
                } catch (const rtl::EDatabaseError&) {
                    // Collected rather than failed at once, so one run can name several missing
                    // columns.
                    missing.push_back(std::string(file.schema) + ": " + table + "." + column);
                }
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace velta::database
