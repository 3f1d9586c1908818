#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;

// Columns added together read as columns added one at a time: old rows take
// the default, every kind and collation holds, a table's own constraints
// stay where they were, and another connection sees them.
TEST(AddColumnsTest, ColumnsAddedTogetherReadAsColumnsAddedOneByOne) {
    testing::TempFolder folder;
    Database db;
    testing::OpenDatabase(db, folder.File("a.db"));
    db.ExecSQL("CREATE TABLE VELTA_T.A (ID NUMBER, NOME VARCHAR2(10), PRIMARY KEY (ID))");
    db.ExecSQL("CREATE TABLE VELTA_T.\"B\" (ID NUMBER)");
    db.ExecSQL("INSERT INTO VELTA_T.A (ID, NOME) VALUES (1, 'um')");
    db.ExecSQL("INSERT INTO VELTA_T.B (ID) VALUES (7)");
    db.StartTransaction();
    db.AddColumns({
        "ALTER TABLE VELTA_T.A ADD QTD NUMBER(1) DEFAULT 0",
        "ALTER TABLE VELTA_T.A ADD SIGLA CHAR(3)",
        "ALTER TABLE VELTA_T.B ADD DATA DATE",
        "ALTER TABLE VELTA_T.A ADD TAXA NUMBER(5,2) DEFAULT -1.5",
        "ALTER TABLE VELTA_T.A ADD OBS VARCHAR2(20) DEFAULT 'nada'",
        // A constraint of its own: the engine adds it by itself.
        "ALTER TABLE VELTA_T.B ADD OK NUMBER(1) DEFAULT 1 NOT NULL",
    });
    db.Commit();
    EXPECT_EQ(RowsText(db, "SELECT ID, NOME, QTD, SIGLA, TAXA, OBS FROM VELTA_T.A"),
              "1|um|0|<null>|-1,5|nada");
    db.ExecSQL("INSERT INTO VELTA_T.A (ID, SIGLA) VALUES (2, 'AB')");
    EXPECT_EQ(RowsText(db, "SELECT ID FROM VELTA_T.A WHERE SIGLA = 'AB '"), "2");
    EXPECT_NE(ErrorOf(db, "INSERT INTO VELTA_T.A (ID) VALUES (2)"), "no error");  // the key holds
    EXPECT_EQ(
        ErrorOf(db, "INSERT INTO VELTA_T.A (ID, NOME) VALUES (3, 'onze letras')").substr(0, 9),
        "ORA-12899");
    EXPECT_EQ(RowsText(db, "SELECT ID, DATA, OK FROM VELTA_T.B"), "7|<null>|1");

    Database other("Outra");
    testing::OpenDatabase(other, folder.File("a.db"));
    EXPECT_EQ(RowsText(other, "SELECT COUNT(*), SUM(QTD) FROM VELTA_T.A"), "2|0");
}

TEST(AddColumnsTest, AFailureNamesItsStatementAndTheTransactionUndoesTheRest) {
    Database db;
    testing::OpenDatabase(db);
    db.ExecSQL("CREATE TABLE VELTA_T.A (ID NUMBER)");
    struct Case {
        const char* statement;
        const char* error;  // the start of the error's text
    };
    const Case cases[] = {
        {"ALTER TABLE VELTA_T.A ADD ID NUMBER", "ORA-01430"},
        {"ALTER TABLE VELTA_T.A ADD NOVA NUMBER", "ORA-01430"},  // added just before
        {"ALTER TABLE VELTA_T.NADA ADD X NUMBER", "ORA-00942"},
    };
    for (const Case& c : cases) {
        db.StartTransaction();
        std::size_t failed = 99;
        const std::string error = ErrorOf([&] {
            db.AddColumns({"ALTER TABLE VELTA_T.A ADD NOVA NUMBER", c.statement}, &failed);
        });
        db.Rollback();
        EXPECT_NE(error.find(c.error), std::string::npos) << c.statement << ": " << error;
        EXPECT_EQ(failed, 1u) << c.statement;
        EXPECT_NE(ErrorOf(db, "SELECT NOVA FROM VELTA_T.A"), "no error") << c.statement;
    }
    // Outside a transaction each write stands, as ExecSQL's do.
    db.AddColumns({"ALTER TABLE VELTA_T.A ADD NOVA NUMBER"});
    EXPECT_EQ(RowsText(db, "SELECT COUNT(NOVA) FROM VELTA_T.A"), "0");
}

}  // namespace
}  // namespace velta::db
