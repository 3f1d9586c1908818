// The key list VELTA.CLAUSULA_IN as writers fill it and readers use it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"
#include "support/db/WriteRefusals.h"

using velta::rtl::Variant;

namespace {

// The writers under test take no connection and write to the database held here, and Rows reads
// their work back.
class KeyListsTest : public ::testing::Test {
protected:
    // The rows of a key as "NUMERO|CARACTER|DATA", "-" for Null, in a fixed order.
    std::vector<std::string> Rows(int chave, velta::db::Database* on = nullptr) {
        // Another connection can be given, which lets a test look at the same key from a second
        // session.
        velta::db::Database& database = on ? *on : db.Db();
        // A table has no order of its own, so the rows are sorted by value. NULL sorts last, which
        // puts numbers first, then texts, then dates in the expected lists.
        velta::db::Statement st =
            database.Prepare("select numero, caracter, data from velta.clausula_in where chave = " +
                             std::to_string(chave) + " order by numero, caracter, data");
        st.Bind({});
        std::vector<std::string> rows;
        while (st.Step()) {
            std::string row;
            for (int i = 0; i < 3; ++i) {
                row += i ? "|" : "";
                // NULL is tested apart because VarToStr turns it into an empty text.
                row += st.IsNull(i) ? "-" : velta::rtl::VarToStr(st.Value(i));
            }
            rows.push_back(row);
        }
        return rows;
    }

    velta::testing::TestDatabase db;
};

TEST_F(KeyListsTest, EachValueGoesToTheColumnOfItsKind) {
    LimpaClausulaIn(3);
    InsereClausulaIn(3, Variant(15));
    // The kind of the value decides, not its look: this 15 goes to CARACTER, where a sub-query on
    // NUMERO would not find it.
    InsereClausulaIn(3, Variant("15"));
    InsereClausulaIn(3, Variant(2.5));  // sent as "2,5", stored as 2.5
    InsereClausulaIn(3, Variant::FromDateTime(velta::rtl::EncodeDate(2024, 2, 29)));
    InsereClausulaIn(3, Variant::FromDateTime(velta::rtl::EncodeDateTime(2024, 3, 1, 8, 30, 0, 0)));
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"2,5|-|-", "15|-|-", "-|15|-", "-|-|29/02/2024",
                                                 "-|-|01/03/2024 08:30:00"}));

    velta::db::Statement sum =
        db.Db().Prepare("select sum(numero) from velta.clausula_in where chave = 3");
    sum.Bind({});
    ASSERT_TRUE(sum.Step());
    // 15 + 2.5 = 17.5 shows that the comma was read as a decimal separator and that the text "15"
    // was not counted.
    EXPECT_EQ(sum.AsDouble(0), 17.5);

    // A date-time keeps its milliseconds on a file; a server's DATE, as
    // Oracle's, keeps whole seconds.
    LimpaClausulaIn(5);
    const velta::rtl::TDateTime instante = velta::rtl::EncodeDateTime(2024, 3, 1, 8, 30, 15, 250);
    const velta::rtl::TDateTime guardado =
        velta::testing::OnServer() ? velta::rtl::EncodeDateTime(2024, 3, 1, 8, 30, 15, 0)
                                   : instante;
    InsereClausulaIn(5, Variant::FromDateTime(instante));
    GravaClausulaIn(6, {Variant::FromDateTime(instante)});
    // Key 5 was written by the single insert and key 6 by the list writer, and both must keep the
    // same precision. The value is read as a number because the text form above shows no
    // milliseconds.
    for (int chave : {5, 6}) {
        velta::db::Statement data = db.Db().Prepare(
            "select data from velta.clausula_in where chave = " + std::to_string(chave));
        data.Bind({});
        ASSERT_TRUE(data.Step());
        EXPECT_DOUBLE_EQ(data.AsDouble(0), guardado) << chave;
    }
}

TEST_F(KeyListsTest, AnInvalidKindRaisesAndSendsNothing) {
    LimpaClausulaIn(4);
    InsereClausulaIn(4, Variant(1));
    // The integer is cast before the shift, since shifting a 32-bit int by 40 is undefined. The
    // result, 1,099,511,627,776, does not fit in 32 bits and is refused like the boolean and the
    // two empty values.
    const Variant invalid[] = {Variant(true), Variant::Null(), Variant(),
                               Variant(static_cast<long long>(1) << 40)};
    for (const Variant& value : invalid) {
        try {
            InsereClausulaIn(4, value);
            // Records the failure without leaving the loop, so the remaining values are still
            // tried.
            ADD_FAILURE() << "accepted " << velta::rtl::VarToStr(value);
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Tipo de dado inválido!");
        }
    }
    // The rows already inserted stay.
    EXPECT_EQ(Rows(4), std::vector<std::string>{"1|-|-"});
}

TEST_F(KeyListsTest, ClearingTakesOnlyItsKeyAndAnEmptyKeyIsFine) {
    EXPECT_NO_THROW(LimpaClausulaIn(42));
    // Key 0 is an ordinary key: clearing it must not be taken as clearing the whole table, so the
    // row of key 1 stays.
    InsereClausulaIn(0, Variant(10));
    InsereClausulaIn(1, Variant(20));
    LimpaClausulaIn(0);
    EXPECT_TRUE(Rows(0).empty());
    EXPECT_EQ(Rows(1), std::vector<std::string>{"20|-|-"});
}

TEST_F(KeyListsTest, AReaderSelectsThroughTheKeysSubQuery) {
    db.Db().ExecSQL(
        "insert into velta_mat.nota_saida (sequencial_nota_saida, nota_saida)"
        " values (1, 101)");
    db.Db().ExecSQL(
        "insert into velta_mat.nota_saida (sequencial_nota_saida, nota_saida)"
        " values (2, 102)");
    db.Db().ExecSQL(
        "insert into velta_mat.nota_saida (sequencial_nota_saida, nota_saida)"
        " values (3, 103)");
    // A floating-point 1 and an integer 3 both land in NUMERO, so the sub-query matches notes 1
    // and 3 and leaves out 102.
    GravaClausulaIn(0, {Variant(1.0), Variant(3)});
    velta::db::Statement reader = db.Db().Prepare(
        "select n.nota_saida from velta_mat.nota_saida n where n.sequencial_nota_saida"
        " in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0) order by 1");
    reader.Bind({});
    std::vector<double> notas;
    while (reader.Step())
        notas.push_back(reader.AsDouble(0));
    EXPECT_EQ(notas, (std::vector<double>{101, 103}));
}

TEST_F(KeyListsTest, GravaClausulaInReplacesTheListOrWritesNothing) {
    GravaClausulaIn(9, {Variant(1), Variant("A")});
    // The second call does not add to the first: the 1 and the "A" are gone from the rows below.
    GravaClausulaIn(9, {Variant(2), Variant("B"), Variant(3)});
    EXPECT_EQ(Rows(9), (std::vector<std::string>{"2|-|-", "3|-|-", "-|B|-"}));
    // Outside a transaction the call opens its own and must have ended it on return.
    EXPECT_FALSE(db.Db().InTransaction());

    // One invalid value: the former list stays as it was.
    EXPECT_THROW(GravaClausulaIn(9, {Variant(4), Variant(false)}), velta::rtl::Exception);
    // The valid 4 that came before the refused value must not appear either.
    EXPECT_EQ(Rows(9), (std::vector<std::string>{"2|-|-", "3|-|-", "-|B|-"}));

    // Inside the caller's transaction the list goes with it.
    db.Db().StartTransaction();
    // An empty list just clears the key. The caller still owns the transaction, so its rollback
    // brings the three rows back.
    GravaClausulaIn(9, {});
    EXPECT_TRUE(db.Db().InTransaction());
    db.Db().Rollback();
    EXPECT_EQ(Rows(9).size(), 3u);
}

TEST_F(KeyListsTest, AFailedWriteInsideTheCallersTransactionKeepsTheFormerList) {
    GravaClausulaIn(9, {Variant(1), Variant(2)});
    // A write that fails half-way (the engine refuses the third row).
    velta::testing::WriteRefusal falha{"FALHA", "VELTA.CLAUSULA_IN", "INSERT", "NEW.NUMERO = 666",
                                       "falha"};
    falha.temporary = true;
    velta::testing::RefuseWrites(db.Db(), falha);
    db.Db().StartTransaction();
    // A row of the caller's own under another key, to show how far the failed call is undone.
    db.Db().ExecSQL("insert into velta.clausula_in (chave, numero) values (8, 80)");
    // The former list is replaced by 3 and 4 before 666 is refused. The call has to undo its own
    // work and leave the caller's transaction open.
    EXPECT_THROW(GravaClausulaIn(9, {Variant(3), Variant(4), Variant(666)}), velta::rtl::Exception);
    EXPECT_TRUE(db.Db().InTransaction());
    EXPECT_EQ(Rows(9), (std::vector<std::string>{"1|-|-", "2|-|-"}));
    EXPECT_EQ(Rows(8), (std::vector<std::string>{"80|-|-"}));  // the caller's own row stays
    // The transaction must still be usable after the failure, so a new list can be written and
    // committed.
    GravaClausulaIn(9, {Variant(5)});
    db.Db().Commit();
    EXPECT_EQ(Rows(9), (std::vector<std::string>{"5|-|-"}));
}

TEST_F(KeyListsTest, EachSessionSeesOnlyItsOwnList) {
    // The writers now use this database instead of the fixture's, which is why the rows below are
    // read through file.
    velta::testing::TestDatabase file(true);  // the newest "Data_Base"
    GravaClausulaIn(0, {Variant(1), Variant(2)});
    auto other = file.OpenAnother();
    EXPECT_TRUE(Rows(0, other.get()).empty());
    // The same key is filled from the second session; the first must still count its own 2 rows
    // and not 3.
    other->ExecSQL("insert into velta.clausula_in (chave, numero) values (0, 99)");
    EXPECT_EQ(Rows(0, &file.Db()).size(), 2u);
}

}  // namespace
