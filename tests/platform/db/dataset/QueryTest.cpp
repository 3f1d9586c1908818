#include <gtest/gtest.h>

#include "Tables.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"

using namespace velta::db;
using velta::rtl::EAbort;
using velta::rtl::EDatabaseError;
using velta::rtl::EncodeDate;
using velta::rtl::Variant;

namespace {

using Names = std::vector<std::string>;

// The test database ("Data_Base", in memory) with a product table of our own.
class QueryTest : public ::testing::Test {
protected:
    velta::testing::TestDatabase testDb;
    Database& db = testDb.Db();

    void SetUp() override {
        db.ExecSQL(
            "CREATE TABLE VELTA.TESTE_PRODUTO (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30) "
            "UNIQUE, "
            "PRECO NUMBER(12,2), CADASTRO DATE, FOTO BLOB, OBS CLOB)");
        for (auto [code, name, price] :
             {std::tuple{1, "Picanha", 59.9}, std::tuple{2, "Alcatra", 42.5},
              std::tuple{3, "Fraldinha", 35.0}}) {
            Params p;
            p.CreateParam("c").SetAsInteger(code);
            p.CreateParam("n").SetAsString(name);
            p.CreateParam("p").SetAsFloat(price);
            db.ExecSQL("INSERT INTO VELTA.TESTE_PRODUTO (CODIGO, NOME, PRECO) VALUES (:c, :n, :p)",
                       p);
        }
    }

    // The product names in the database, in code order.
    Names Stored() {
        Query q;
        q.SQL().Add("SELECT NOME FROM VELTA.TESTE_PRODUTO ORDER BY CODIGO");
        q.Open();
        return velta::db::testing::Column(q, "NOME");
    }

    // A cached (or immediate) query of the products with its update object.
    void Editable(Query& q, UpdateSQL& upd, bool cached) {
        q.SQL().Add("SELECT CODIGO, NOME, PRECO FROM VELTA.TESTE_PRODUTO ORDER BY CODIGO");
        upd.ModifySQL().Add(
            "UPDATE VELTA.TESTE_PRODUTO SET NOME = :NOME, PRECO = :PRECO WHERE CODIGO = "
            ":OLD_CODIGO");
        upd.InsertSQL().Add(
            "INSERT INTO VELTA.TESTE_PRODUTO (CODIGO, NOME, PRECO) VALUES (:CODIGO, :NOME, "
            ":PRECO)");
        upd.DeleteSQL().Add("DELETE FROM VELTA.TESTE_PRODUTO WHERE CODIGO = :OLD_CODIGO");
        q.SetUpdateObject(&upd);
        q.SetCachedUpdates(cached);
        q.Open();
    }
};

}  // namespace

TEST_F(QueryTest, ReadsColumnsByTheirDeclaredKinds) {
    Params p;
    p.CreateParam("d").SetAsDateTime(EncodeDate(2024, 3, 1));
    p.CreateParam("f").SetAsBlob(std::string("\x89PNG\0\x01\xff", 7));
    p.CreateParam("o").SetAsMemo("ação " + std::string(70000, 'x'));
    db.ExecSQL("UPDATE VELTA.TESTE_PRODUTO SET CADASTRO = :d, FOTO = :f, OBS = :o WHERE CODIGO = 1",
               p);

    Query q;
    q.SQL().Add("SELECT P.*, CODIGO * 2 DOBRO FROM VELTA.TESTE_PRODUTO P");
    q.SQL().Add("WHERE CODIGO <= :ATE ORDER BY CODIGO");
    q.ParamByName("ATE").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("CODIGO").DataType(), FieldType::Float);  // numbers read as Float
    EXPECT_EQ(q.FieldByName("DOBRO").DataType(), FieldType::Float);
    EXPECT_EQ(q.FieldByName("NOME").DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("NOME").Size(), 30);
    // The whole digits a number column holds: NUMBER(10), NUMBER(12,2); none
    // for an expression.
    EXPECT_EQ(q.FieldByName("CODIGO").Digits(), 10);
    EXPECT_EQ(q.FieldByName("PRECO").Digits(), 10);
    EXPECT_EQ(q.FieldByName("DOBRO").Digits(), 0);
    EXPECT_EQ(q.FieldByName("CADASTRO").DataType(), FieldType::DateTime);
    EXPECT_EQ(q.FieldByName("FOTO").DataType(), FieldType::Blob);
    EXPECT_EQ(q.FieldByName("OBS").DataType(), FieldType::Memo);
    EXPECT_EQ(q.FieldByName("CADASTRO").AsDateTime(), EncodeDate(2024, 3, 1));
    EXPECT_EQ(q.FieldByName("CADASTRO").AsString(), "01/03/2024");
    EXPECT_EQ(q.FieldByName("FOTO").AsString(), std::string("\x89PNG\0\x01\xff", 7));
    EXPECT_EQ(q.FieldByName("OBS").AsString(), "ação " + std::string(70000, 'x'));
    EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), 59.9);
    EXPECT_EQ(q.FieldByName("DOBRO").AsInteger(), 2);
    q.Next();
    EXPECT_TRUE(q.FieldByName("CADASTRO").IsNull());
    EXPECT_TRUE(q.FieldByName("FOTO").IsNull());

    // A column whose first value is Null keeps each value as it comes.
    Query mixed;
    mixed.SQL().Add(
        "SELECT CASE WHEN CODIGO = 1 THEN NULL WHEN CODIGO = 2 THEN CODIGO ELSE NOME END X");
    mixed.SQL().Add("FROM VELTA.TESTE_PRODUTO ORDER BY CODIGO");
    mixed.Open();
    EXPECT_TRUE(mixed.FieldByName("X").IsNull());
    mixed.Next();
    EXPECT_EQ(mixed.FieldByName("X").AsFloat(), 2);
    mixed.Next();
    EXPECT_EQ(mixed.FieldByName("X").AsString(), "Fraldinha");
}

TEST_F(QueryTest, ParametersFollowTheText) {
    Query q;
    q.SQL().Add("SELECT NOME FROM VELTA.TESTE_PRODUTO WHERE CODIGO = :COD /* :IN_COMMENT */");
    ASSERT_EQ(q.ParamCount(), 2);
    q.ParamByName("COD").SetAsInteger(2);
    q.ParamByName("IN_COMMENT").SetAsInteger(0);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Alcatra");

    // A change of the text closes the query and keeps the values of the names still there.
    q.SQL().Clear();
    EXPECT_FALSE(q.Active());
    q.SQL().Add(
        "SELECT NOME FROM VELTA.TESTE_PRODUTO WHERE CODIGO = :cod AND NOME <> '::x' AND NOME <> "
        ":N");
    EXPECT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.ParamByName("COD").AsInteger(), 2);
    EXPECT_THROW(q.ParamByName("IN_COMMENT"), EDatabaseError);
    EXPECT_THROW(q.Open(), EDatabaseError);  // :N has no value
    EXPECT_FALSE(q.Active());
    q.ParamByName("N").SetAsString("");  // empty text binds as Null: NOME <> NULL is never true
    q.Open();
    EXPECT_TRUE(q.IsEmpty());

    Query bad;
    bad.SQL().Add("SELECT FROM WHERE");
    EXPECT_THROW(bad.Open(), EDatabaseError);
    Query nowhere;
    nowhere.SetDatabaseName("No_Such_Base");
    nowhere.SQL().Add("SELECT 1 FROM DUAL");
    EXPECT_THROW(nowhere.Open(), EDatabaseError);
}

TEST_F(QueryTest, ExecSQLReportsRowsAndOutputParameters) {
    Query q;
    q.SQL().Add("UPDATE VELTA.TESTE_PRODUTO SET PRECO = PRECO + :A WHERE CODIGO >= :DE");
    q.ParamByName("A").SetAsFloat(1);
    q.ParamByName("DE").SetAsInteger(2);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    q.SQL().Clear();
    q.SQL().Add(
        "UPDATE VELTA.TESTE_PRODUTO SET PRECO = 10 WHERE CODIGO = 1 RETURNING NOME INTO :NOME");
    q.ExecSQL();
    EXPECT_EQ(q.ParamByName("NOME").AsString(), "Picanha");
    q.SQL().Clear();
    q.SQL().Add("SELECT 1 X FROM DUAL");
    q.Open();
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);  // not on an open query
}

TEST_F(QueryTest, WithoutUpdateObjectTheResultIsReadOnly) {
    Query q;
    q.SQL().Add("SELECT * FROM VELTA.TESTE_PRODUTO");
    q.Open();
    EXPECT_FALSE(q.CanModify());
    EXPECT_THROW(q.Edit(), EDatabaseError);
    EXPECT_THROW(q.Append(), EDatabaseError);
    EXPECT_THROW(q.Delete(), EDatabaseError);
    EXPECT_EQ(q.State(), DatasetState::Browse);
}

TEST_F(QueryTest, UpdateObjectWritesEachPostAndDeleteAtOnce) {
    Query q;
    UpdateSQL upd;
    Editable(q, upd, false);
    q.Locate("CODIGO", Variant(2));
    q.Edit();
    q.FieldByName("NOME").SetAsString("Alcatra Especial");
    q.Post();
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(4);
    q.FieldByName("NOME").SetAsString("Cupim");
    q.Post();
    q.First();
    q.Delete();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Stored(), (Names{"Alcatra Especial", "Fraldinha", "Cupim"}));

    // A write the database refuses leaves the record in edit state with the typed values.
    q.Locate("CODIGO", Variant(3));
    q.Edit();
    q.FieldByName("NOME").SetAsString("Cupim");  // unique index
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(q.State(), DatasetState::Edit);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Cupim");
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Fraldinha");

    // A row that someone else removed meanwhile: the update changes nothing and fails.
    db.ExecSQL("DELETE FROM VELTA.TESTE_PRODUTO WHERE CODIGO = 3");
    q.Edit();
    q.FieldByName("PRECO").SetAsFloat(1);
    try {
        q.Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Update failed"), std::string::npos);
    }
}

TEST_F(QueryTest, OnPostErrorRetriesAbortsOrFails) {
    Query q;
    UpdateSQL upd;
    Editable(q, upd, false);
    std::vector<std::string> seen;
    DataAction next = DataAction::Retry;
    q.OnPostError = [&](Dataset& d, const EDatabaseError& e, DataAction& action) {
        seen.push_back(e.what());
        action = next;
        if (next == DataAction::Retry)
            d.FieldByName("NOME").SetAsString("Maminha");
    };
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(7);
    q.FieldByName("NOME").SetAsString("Picanha");  // taken: the first write fails
    q.Post();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Stored().back(), "Maminha");

    next = DataAction::Abort;
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(8);
    q.FieldByName("NOME").SetAsString("Picanha");
    EXPECT_THROW(q.Post(), EAbort);
    next = DataAction::Fail;
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(q.State(), DatasetState::Insert);
}

TEST_F(QueryTest, CachedUpdatesWaitForApplyAndAFailedApplyChangesNothing) {
    Query q;
    UpdateSQL upd;
    Editable(q, upd, true);
    q.Edit();
    q.FieldByName("PRECO").SetAsFloat(99);
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(5);
    q.FieldByName("NOME").SetAsString("Fraldinha");  // clashes with row 3, still in the database
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Stored(), (Names{"Picanha", "Alcatra", "Fraldinha"}));
    EXPECT_EQ(q.RecordCount(), 3);

    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Stored(),
              (Names{"Picanha", "Alcatra", "Fraldinha"}));  // the update of row 1 is undone
    EXPECT_TRUE(q.UpdatesPending());
    q.First();
    EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), 99);  // the cache is as it was
    EXPECT_EQ(q.FieldByName("PRECO").OldValue().AsFloat(), 59.9);

    q.Last();
    q.Edit();
    q.FieldByName("NOME").SetAsString("Cupim");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Stored(), (Names{"Picanha", "Fraldinha", "Cupim"}));
    q.First();
    EXPECT_EQ(q.FieldByName("PRECO").OldValue().AsFloat(), 99);
}

TEST_F(QueryTest, ApplyInsideTheCallersTransactionAndCancelUpdates) {
    Query q;
    UpdateSQL upd;
    Editable(q, upd, true);
    // The save of a record-edit dialog: its own transaction around Post and ApplyUpdates,
    // and a step of its own that fails before the commit.
    db.StartTransaction();
    q.Edit();
    q.FieldByName("NOME").SetAsString("Picanha Nobre");
    q.Post();
    q.ApplyUpdates();
    EXPECT_TRUE(db.InTransaction());  // the caller's transaction is left to the caller
    db.Rollback();
    EXPECT_EQ(Stored()[0], "Picanha");
    EXPECT_TRUE(q.UpdatesPending());  // so the user can save again
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Stored()[0], "Picanha Nobre");

    q.Next();
    q.Delete();
    q.Edit();
    q.FieldByName("NOME").SetAsString("x");
    q.Post();
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(9);
    q.Post();
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(velta::db::testing::Column(q, "NOME"),
              (Names{"Picanha Nobre", "Alcatra", "Fraldinha"}));
}

TEST_F(QueryTest, AFailedApplyInsideTheCallersTransactionUndoesOnlyItsRows) {
    Query q;
    UpdateSQL upd;
    Editable(q, upd, true);
    db.StartTransaction();
    db.ExecSQL("UPDATE VELTA.TESTE_PRODUTO SET PRECO = 1 WHERE CODIGO = 3");  // the caller's own
    q.Edit();
    q.FieldByName("NOME").SetAsString("Picanha Nobre");
    q.Post();
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(5);
    q.FieldByName("NOME").SetAsString("Alcatra");  // clashes with row 2
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(db.InTransaction());
    // The first row written is undone while the cache keeps it; the
    // caller's own change stays in its transaction.
    EXPECT_EQ(Stored(), (Names{"Picanha", "Alcatra", "Fraldinha"}));
    velta::db::Statement price =
        db.Prepare("SELECT PRECO FROM VELTA.TESTE_PRODUTO WHERE CODIGO = 3");
    price.Bind({});
    ASSERT_TRUE(price.Step());
    EXPECT_EQ(price.AsDouble(0), 1);
    price.Reset();
    EXPECT_TRUE(q.UpdatesPending());
    // Mended and saved again in the same transaction: no ORA-00001 on row 1.
    q.Last();
    q.Edit();
    q.FieldByName("NOME").SetAsString("Cupim");
    q.Post();
    q.ApplyUpdates();
    db.Commit();
    q.CommitUpdates();
    EXPECT_EQ(Stored(), (Names{"Picanha Nobre", "Alcatra", "Fraldinha", "Cupim"}));
}

TEST_F(QueryTest, LargeObjectsAndEmptyTextsReachTheDatabaseThroughTheUpdateObject) {
    Query q;
    UpdateSQL upd;
    q.SQL().Add("SELECT CODIGO, NOME, FOTO, OBS FROM VELTA.TESTE_PRODUTO WHERE CODIGO = 1");
    upd.ModifySQL().Add(
        "UPDATE VELTA.TESTE_PRODUTO SET NOME = :NOME, FOTO = :FOTO, OBS = :OBS "
        "WHERE CODIGO = :OLD_CODIGO");
    q.SetUpdateObject(&upd);
    q.Open();
    const std::string bytes("\0\x01\xfe\xff PNG", 8);
    q.Edit();
    q.FieldByName("FOTO").SetAsString(bytes);
    q.FieldByName("OBS").SetAsString("observação");
    q.FieldByName("NOME").SetAsString("");
    q.Post();
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("FOTO").AsString(), bytes);
    EXPECT_EQ(q.FieldByName("OBS").AsString(), "observação");
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
}

TEST_F(QueryTest, CommentOnlyUpdateObjectKeepsRowsInTheCache) {
    // A criteria store: rows from DUAL under 1 = 0, edited only in the cache.
    Query q;
    UpdateSQL upd;
    q.SQL().Add("SELECT '  ' CONECTOR, RPAD(' ', 30) CAMPO FROM DUAL WHERE 1 = 0");
    upd.ModifySQL().Add("/* inserido para permitir alterar */");
    upd.InsertSQL().Add("/* inserido para permitir inserir */");
    upd.DeleteSQL().Add("/* inserido para permitir excluir */");
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
    q.Open();
    q.Append();
    q.FieldByName("CAMPO").SetAsString("NOME");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CAMPO").AsString(), "NOME");
}

TEST_F(QueryTest, RowRefreshThroughTheDualNoOp) {
    // A list row shown again as the database now holds it, without writing.
    Query q;
    UpdateSQL upd;
    Editable(q, upd, true);
    db.ExecSQL("UPDATE VELTA.TESTE_PRODUTO SET PRECO = 70 WHERE CODIGO = 1");
    upd.ModifySQL().SetText("UPDATE DUAL SET DUMMY = DUMMY");
    q.Edit();
    q.FieldByName("PRECO").SetAsFloat(70);
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), 70);
    EXPECT_EQ(q.FieldByName("PRECO").OldValue().AsFloat(), 70);
}

TEST_F(QueryTest, LiveQueryOfOneTableWritesItsRows) {
    Query q;
    q.SetRequestLive(true);
    q.SQL().Add(
        "SELECT CODIGO, NOME, PRECO FROM VELTA.TESTE_PRODUTO P WHERE CODIGO > :X ORDER BY CODIGO");
    q.ParamByName("X").SetAsInteger(1);
    q.Open();
    ASSERT_TRUE(q.CanModify());
    q.Edit();
    q.FieldByName("PRECO").SetAsFloat(1);
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("CODIGO").SetAsInteger(6);
    q.FieldByName("NOME").SetAsString("Acém");
    q.Post();
    EXPECT_EQ(Stored(), (Names{"Picanha", "Alcatra", "Acém"}));

    for (const char* sql : {"SELECT * FROM VELTA.TESTE_PRODUTO A, VELTA.TESTE_PRODUTO B",
                            "SELECT DISTINCT NOME FROM VELTA.TESTE_PRODUTO",
                            "SELECT NOME, COUNT(*) N FROM VELTA.TESTE_PRODUTO GROUP BY NOME",
                            "SELECT 1 X FROM DUAL"}) {
        SCOPED_TRACE(sql);
        Query other;
        other.SetRequestLive(true);
        other.SQL().Add(sql);
        other.Open();
        EXPECT_FALSE(other.CanModify());
    }
}

TEST_F(QueryTest, DetailFollowsItsMaster) {
    db.ExecSQL("CREATE TABLE VELTA.TESTE_PRECO_HIST (CODIGO NUMBER, VALOR NUMBER)");
    db.ExecSQL("INSERT INTO VELTA.TESTE_PRECO_HIST VALUES (1, 50)");
    db.ExecSQL("INSERT INTO VELTA.TESTE_PRECO_HIST VALUES (1, 55)");
    db.ExecSQL("INSERT INTO VELTA.TESTE_PRECO_HIST VALUES (2, 40)");
    Query master;
    master.SQL().Add("SELECT CODIGO FROM VELTA.TESTE_PRODUTO ORDER BY CODIGO");
    master.Open();
    DataSource ds(&master);
    Query detail;
    detail.SQL().Add(
        "SELECT VALOR FROM VELTA.TESTE_PRECO_HIST WHERE CODIGO = :CODIGO AND VALOR > :MIN");
    detail.ParamByName("MIN").SetAsFloat(0);  // a value of its own stays
    detail.SetDataSource(&ds);
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    int opens = 0;
    detail.AfterOpen = [&](Dataset&) { ++opens; };
    master.Next();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName("VALOR").AsFloat(), 40);
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_EQ(opens, 2);
    master.DisableControls();
    master.First();
    EXPECT_TRUE(detail.IsEmpty());  // no refresh while the master's controls are off
    master.EnableControls();
    EXPECT_EQ(detail.RecordCount(), 2);
    EXPECT_FALSE(detail.ParamByName("CODIGO").bound);
    detail.SetDataSource(nullptr);
    EXPECT_THROW(master.SetDataSource(&ds), EDatabaseError);
}

TEST_F(QueryTest, ReopenKeepsBookmarksByPositionAndClosingTheConnectionClosesQueries) {
    Query q;
    q.SQL().Add("SELECT NOME FROM VELTA.TESTE_PRODUTO ORDER BY CODIGO");
    q.Open();
    q.Next();
    Bookmark b = q.GetBookmark();
    q.Close();
    q.Open();
    ASSERT_TRUE(q.BookmarkValid(b));
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Alcatra");
    EXPECT_EQ(db.DataSetCount(), 1);
    db.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(db.DataSetCount(), 0);
}

// A query opened again on the same text runs the statement it kept: nothing
// is translated or prepared again, yet each open reads its columns as a
// statement prepared anew would (kinds that values settle come from that
// open's first row), and a schema change makes it prepare again.
TEST_F(QueryTest, OpeningAgainRunsTheKeptStatementAsIfPreparedAnew) {
    // Null for product 1, a number for 2, a text for 3: no declared kind.
    const std::string text =
        "SELECT CASE WHEN CODIGO = 1 THEN NULL WHEN CODIGO = 2 THEN CODIGO ELSE NOME END X "
        "FROM VELTA.TESTE_PRODUTO WHERE CODIGO >= :de ORDER BY CODIGO";
    auto kindOf = [&](Query& q, int de) {
        q.Close();
        q.ParamByName("de").SetAsInteger(de);
        q.Open();
        return q.FieldByName("X").DataType();
    };
    Query kept;
    kept.SQL().Add(text);
    kindOf(kept, 1);
    Database::CacheStats keptRuns;
    std::vector<FieldType> kinds;
    // From product 2 (a number first), none (no row), 3 (a text first), 1.
    for (int de : {2, 99, 3, 1}) {
        Query fresh;
        fresh.SQL().Add(text);
        const FieldType kind = kindOf(fresh, de);
        const auto before = db.Stats();
        EXPECT_EQ(kindOf(kept, de), kind) << de;
        const auto after = db.Stats();
        kinds.push_back(kind);
        keptRuns.translations += after.translations - before.translations;
        keptRuns.prepares += after.prepares - before.prepares;
        keptRuns.hits += after.hits - before.hits;
        ASSERT_EQ(kept.RecordCount(), fresh.RecordCount());
        for (; !kept.Eof(); kept.Next(), fresh.Next())
            EXPECT_EQ(kept.FieldByName("X").Value(), fresh.FieldByName("X").Value());
    }
    // On the file each run takes its first row's kind; the server gives the
    // column one type, a text (a number beside a text reads as its text).
    if (velta::testing::OnServer())
        EXPECT_EQ(kinds[0], FieldType::String);
    else
        EXPECT_NE(kinds[0], kinds[1]);
    EXPECT_EQ(keptRuns.translations, 0);
    EXPECT_EQ(keptRuns.prepares, 0);
    EXPECT_EQ(keptRuns.hits, 4);

    // A statement run again by ExecSQL is kept as well.
    Query update;
    update.SQL().Add("UPDATE VELTA.TESTE_PRODUTO SET PRECO = PRECO + 1 WHERE CODIGO = :c");
    update.ParamByName("c").SetAsInteger(1);
    update.ExecSQL();
    const auto prepared = db.Stats().prepares;
    update.ExecSQL();
    update.ExecSQL();
    EXPECT_EQ(db.Stats().prepares, prepared);
    EXPECT_EQ(update.RowsAffected(), 1);

    // After a schema change the kept statements are prepared again.
    const auto beforeSchema = db.Stats();
    db.ExecSQL("CREATE TABLE VELTA.TESTE_OUTRA (ID NUMBER(10))");
    kindOf(kept, 1);
    update.ExecSQL();
    EXPECT_EQ(kept.RecordCount(), 3);
    EXPECT_EQ(db.Stats().translations - beforeSchema.translations, 3);  // the CREATE and both texts
    Query total;
    total.SQL().Add("SELECT PRECO FROM VELTA.TESTE_PRODUTO WHERE CODIGO = 1");
    total.Open();
    EXPECT_NEAR(total.FieldByName("PRECO").AsFloat(), 59.9 + 4, 1e-9);
}

TEST_F(QueryTest, NumbersReadZeroApartFromNullAsFloatAndAsInteger) {
    // Each case: the value selected, and what the Float and the Integer field
    // read ("" for Null).
    const struct {
        const char* value;
        const char* asFloat;
        const char* asInteger;
    } cases[] = {
        {"NULL", "", ""}, {"0", "0", "0"},   {"0.0", "0", "0"},    {"-2.5", "-2,5", "-2"},
        {"7", "7", "7"},  {"'0'", "0", "0"}, {"'12'", "12", "12"}, {"1E3", "1000", "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Query q;
        q.SQL().Add(std::string("SELECT ") + c.value + " F, " + c.value + " I FROM DUAL");
        q.AddField("F", FieldType::Float);
        q.AddField("I", FieldType::Integer);
        q.Open();
        for (auto [name, expected] : {std::pair{"F", c.asFloat}, std::pair{"I", c.asInteger}}) {
            const Field& f = q.FieldByName(name);
            EXPECT_EQ(f.IsNull(), *expected == '\0') << name;
            EXPECT_EQ(f.AsString(), expected) << name;
        }
    }
}
