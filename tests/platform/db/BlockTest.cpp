// Anonymous PL/SQL blocks: calls, assignments, control flow, atomicity.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::RowsText;

// Called from SetUp, so it registers the same names again for each test run in the process; the
// registry is shared and has to accept the repetition.
void registerTestRoutines() {
    auto& r = RoutineRegistry::Instance();
    // The flag after the parameter list is true for this routine, whose result is used inside
    // expressions. The two below pass false: they are called as statements and return an empty
    // Variant.
    r.Register({"VELTA_TESTE.PKG_T.DOBRO",
                {{"X", ParamDirection::Input, std::nullopt}},
                true,
                [](RoutineCall& c) { return rtl::Variant(c.Arg("X").AsFloat() * 2); }});
    // B carries a default of 2 so that a call may leave it out; the parameters with nullopt have
    // no default. Q and R go back to the caller through SetOut and not through the return value.
    r.Register({"VELTA_TESTE.PKG_T.DIVIDE",
                {{"A", ParamDirection::Input, std::nullopt},
                 {"B", ParamDirection::Input, rtl::Variant(2.0)},
                 {"Q", ParamDirection::Output, std::nullopt},
                 {"R", ParamDirection::Output, std::nullopt}},
                false,
                [](RoutineCall& c) {
                    // Reading both as integers makes / drop the fraction and lets % give the
                    // remainder: 10 and 2 give Q = 5 and R = 0.
                    const auto a = c.Arg("A").AsInteger(), b = c.Arg("B").AsInteger();
                    c.SetOut("Q", rtl::Variant(static_cast<double>(a / b)));
                    c.SetOut("R", rtl::Variant(static_cast<double>(a % b)));
                    return rtl::Variant();
                }});
    // Runs SQL on the calling connection, as database packages do.
    r.Register({"VELTA_TESTE.PKG_T.GRAVA",
                {{"ID", ParamDirection::Input, std::nullopt}},
                false,
                [](RoutineCall& c) {
                    // The insert goes through the caller's own connection, so its row shares the
                    // fate of the block that called it. AFailedBlockLeavesNothingHalfWritten
                    // relies on this for row 31.
                    Params p;
                    p.CreateParam("ID").SetValue(c.Arg("ID"));
                    c.Db().ExecSQL("insert into velta_fin.titulo (id, valor) values (:ID, 0)", p);
                    return rtl::Variant();
                }});
}

// Gives each test a new in-memory database with the same seed rows: one order (1, 'Ana') and its
// two titles, 10 worth 5 and 11 worth 7.5. Several tests insert title 10 again on purpose, to
// raise a duplicate key at a chosen point of a block.
class Blocks : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestRoutines();
        // The user name is given in lower case, while USER inside SQL reads TESTE, as the upsert
        // test expects.
        testing::OpenDatabase(db, ":memory:", {{"USER NAME", "teste"}});
        for (const char* sql :
             {"CREATE TABLE VELTA_VEN.PEDIDO (ID NUMBER PRIMARY KEY, CLIENTE VARCHAR2(40), OBS "
              "VARCHAR2(40))",
              "CREATE TABLE VELTA_FIN.TITULO (ID NUMBER PRIMARY KEY, ID_PEDIDO NUMBER, VALOR "
              "NUMBER)",
              "CREATE TABLE VELTA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO NUMBER PRIMARY "
              "KEY, USERNAME VARCHAR2(30), FORM VARCHAR2(60), PREFERENCIA BLOB)",
              "CREATE SEQUENCE VELTA.SQ_PREFERENCIA_USUARIO",
              "INSERT INTO VELTA_VEN.PEDIDO VALUES (1, 'Ana', NULL)",
              "INSERT INTO VELTA_FIN.TITULO VALUES (10, 1, 5)",
              "INSERT INTO VELTA_FIN.TITULO VALUES (11, 1, 7.5)"})
            db.ExecSQL(sql);
    }

    Database db;
};

TEST_F(Blocks, AssignmentsAndCallsWriteOutParameters) {
    Params p;
    // The parameters start with neither type nor value; what the block assigns decides both.
    for (const char* n : {"a", "b", "c", "q", "r"})
        p.CreateParam(n);
    // The second assignment reads :a after the first has written it, so 2 * 3 = 6 becomes 12. The
    // call to divide names its arguments, out of their declared order and without B, so they must
    // be matched by name and the gap filled from the default.
    db.ExecSQL(
        "begin :a := 2 * 3; :b := velta_teste.pkg_t.dobro(:a); :c := upper('x') || 'y'; "
        "velta_teste.pkg_t.divide(r => :r, a => 10, q => :q); end;",
        p);
    EXPECT_EQ(p.ParamByName("a").AsFloat(), 6);
    EXPECT_EQ(p.ParamByName("b").AsFloat(), 12);
    EXPECT_EQ(p.ParamByName("c").AsString(), "Xy");
    EXPECT_EQ(p.ParamByName("q").AsFloat(), 5);  // B took its default 2
    EXPECT_EQ(p.ParamByName("r").AsFloat(), 0);
    // A registered function can also be called from a plain query, outside a block.
    EXPECT_EQ(RowsText(db, "select velta_teste.pkg_t.dobro(21) from dual"), "42");
}

TEST_F(Blocks, LoopsConditionsAndRowCounts) {
    Params p;
    p.CreateParam("p").SetAsInteger(1);
    for (const char* n : {"r", "nf", "n"})
        p.CreateParam(n);
    // The loop adds 5 + 7.5 = 12.5, which is over 10 but not over 100, so the elsif branch gives
    // 'medio Ana'. It also doubles each title while the query over that same table is being read,
    // and each row must still be seen once with its old value. The sql% attributes speak of the
    // latest statement: the update of id -1 touches no row and sets :nf, and the last update
    // touches two and sets :n.
    db.ExecSQL(R"(declare
  v_total number := 0;
  v_nome varchar2(40);
begin
  for rec in (select id, valor from velta_fin.titulo where id_pedido = :p order by id) loop
    v_total := v_total + rec.valor;
    update velta_fin.titulo set valor = rec.valor * 2 where id = rec.id;
  end loop;
  select cliente into v_nome from velta_ven.pedido where id = :p;
  if v_total > 100 then
    :r := 'alto';
  elsif v_total > 10 then
    :r := 'medio ' || v_nome;
  else
    :r := 'baixo';
  end if;
  update velta_ven.pedido set obs = 'z' where id = -1;
  if sql%notfound then
    :nf := 1;
  end if;
  update velta_fin.titulo set valor = valor where id_pedido = :p;
  :n := sql%rowcount;
end;)",
               p);
    EXPECT_EQ(p.ParamByName("r").AsString(), "medio Ana");
    EXPECT_EQ(p.ParamByName("nf").AsFloat(), 1);
    EXPECT_EQ(p.ParamByName("n").AsFloat(), 2);
    EXPECT_EQ(RowsText(db, "select valor from velta_fin.titulo order by id"), "10;15");
}

// The first pass finds no row to update and inserts one; the second finds it and only replaces the
// blob. The id still being 1 and the length being that of the second value show that no second row
// was written.
TEST_F(Blocks, PreferenceUpsertKeepsOneRowPerUserAndForm) {
    const char* block =
        "BEGIN \n  UPDATE VELTA.PREFERENCIA_USUARIO \n     SET PREFERENCIA = :PREFERENCIA \n   "
        "WHERE USERNAME = USER \n     AND FORM = :FORM; \n IF SQL%NOTFOUND THEN \n   INSERT INTO "
        "VELTA.PREFERENCIA_USUARIO ( \n     ID_PREFERENCIA_USUARIO, \n     USERNAME, \n     FORM, "
        "\n     PREFERENCIA) \n   VALUES ( \n     VELTA.SQ_PREFERENCIA_USUARIO.NEXTVAL, \n     "
        "USER, \n     :FORM, \n     :PREFERENCIA \n   ); \n END IF; \nEND; ";
    // The second value has a zero byte in the middle. Its length is passed explicitly because a
    // string built from the literal alone would stop at "[b]", and the checks below give the
    // length 5 for the same reason.
    for (const std::string& ini : {std::string("[a]\nChecked=True\n"), std::string("[b]\0x", 5)}) {
        Params p;
        p.CreateParam("PREFERENCIA").SetAsBlob(ini);
        p.CreateParam("FORM").SetAsString("F_Teste");
        db.ExecSQL(block, p);
    }
    EXPECT_EQ(RowsText(db,
                       "select id_preferencia_usuario, username, form, length(preferencia) from "
                       "velta.preferencia_usuario"),
              "1|TESTE|F_Teste|5");
    Statement st = db.Prepare("select preferencia from velta.preferencia_usuario");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnType(0), FieldType::Blob);
    EXPECT_EQ(st.AsText(0), std::string_view("[b]\0x", 5));
    EXPECT_EQ(st.Value(0).AsString(), std::string("[b]\0x", 5));
}

TEST_F(Blocks, HandledErrorsAreSwallowedAndCommitInsideTheBlockHolds) {
    // Title 20 is inserted and committed before the duplicate 10 fails, so undoing the inner block
    // must not reach back past the commit. The handler then ends the error, and ExecSQL returns
    // normally.
    db.ExecSQL(
        "begin\n begin\n  insert into velta_fin.titulo (id) values (20);\n  commit;\n  insert into "
        "velta_fin.titulo (id) values (10);\n EXCEPTION WHEN others THEN\n   null;\n end;\nend;");
    EXPECT_EQ(RowsText(db, "select count(*) from velta_fin.titulo where id = 20"), "1");
    Params p;
    p.CreateParam("m");
    // A select into that finds no row raises no_data_found, which is caught here by its name; the
    // handler can still write the out parameter.
    db.ExecSQL(
        "begin select cliente into :m from velta_ven.pedido where id = 99; exception when "
        "no_data_found then :m := 'nenhum'; end;",
        p);
    EXPECT_EQ(p.ParamByName("m").AsString(), "nenhum");
}

TEST_F(Blocks, AFailedBlockLeavesNothingHalfWritten) {
    // The duplicate key comes last, when the block has already written row 30 itself and row 31
    // through the routine, so there is work of both kinds to undo.
    const char* failing =
        "begin insert into velta_fin.titulo (id) values (30); velta_teste.pkg_t.grava(31); insert "
        "into velta_fin.titulo (id) values (10); end;";
    EXPECT_THROW(db.ExecSQL(failing), rtl::EDatabaseError);
    EXPECT_EQ(RowsText(db, "select count(*) from velta_fin.titulo where id in (30, 31)"), "0");
    // The failed block must not leave open a transaction that the caller never started.
    EXPECT_FALSE(db.InTransaction());

    // Inside a transaction the block's own writes go; the earlier ones stay until rollback.
    db.StartTransaction();
    db.ExecSQL("insert into velta_fin.titulo (id) values (40)");
    // Only the block is undone here: row 40, written before it, survives, and the caller's
    // transaction stays open until its own Rollback.
    EXPECT_THROW(db.ExecSQL(failing), rtl::EDatabaseError);
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(RowsText(db, "select id from velta_fin.titulo where id >= 30 order by id"), "40");
    db.Rollback();
    EXPECT_EQ(RowsText(db, "select count(*) from velta_fin.titulo where id >= 30"), "0");

    // A COMMIT inside keeps what came before it.
    EXPECT_THROW(db.ExecSQL("begin insert into velta_fin.titulo (id) values (50); commit; insert "
                            "into velta_fin.titulo (id) values (10); end;"),
                 rtl::EDatabaseError);
    EXPECT_EQ(RowsText(db, "select count(*) from velta_fin.titulo where id = 50"), "1");
}

TEST_F(Blocks, RaiseApplicationErrorAndReturningInto) {
    Params p;
    p.CreateParam("pedido").SetAsInteger(1);
    // Caught by hand and not with EXPECT_THROW because the whole text is compared: the number
    // -20001 turns into the prefix ORA-20001, followed by the message the block put together.
    try {
        db.ExecSQL(
            "declare v_erro varchar2(250); begin v_erro := 'Pedido ' || :pedido || ' sem itens'; "
            "if v_erro is not null then raise_application_error(-20001, v_erro); end if; end;",
            p);
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-20001: Pedido 1 sem itens");
    }
    Params r;
    r.CreateParam("novo");
    // ExecSQL returns the number of rows written, 1, while the returning clause fills :novo with
    // an expression over the new row, 60 * 2 = 120.
    EXPECT_EQ(db.ExecSQL("insert into velta_fin.titulo (id, valor) values (60, 3) returning id * 2 "
                         "into :novo",
                         r),
              1);
    EXPECT_EQ(r.ParamByName("novo").AsFloat(), 120);
    // The same parameter set is used again, so :novo still holds 120 and must be overwritten:
    // valor becomes 4, and 4 + 1 gives 5.
    db.ExecSQL(
        "declare v number; begin update velta_fin.titulo set valor = 4 where id = 60 returning "
        "valor into v; :novo := v + 1; end;",
        r);
    EXPECT_EQ(r.ParamByName("novo").AsFloat(), 5);
}

// Each text must be refused by Prepare, before a statement of it has run. The expected words are
// searched for within the message, so its remaining text may vary.
TEST_F(Blocks, UnsupportedConstructsFailWhenPrepared) {
    const std::pair<const char*, const char*> cases[] = {
        {"begin while 1 = 1 loop null; end loop; end;", "WHILE"},
        {"begin execute immediate 'drop table x'; end;", "EXECUTE IMMEDIATE"},
        {"declare cursor c is select 1 from dual; begin null; end;", "CURSOR declaration"},
        {"begin velta_teste.pkg_t.nao_existe(1); end;", "PLS-00201"},
        {"begin for i in 3 loop null; end loop; end;", "expected low .. high"},
        {"begin velta_teste.pkg_t.dobro(1, 2); end;", "PLS-00306"},
        {"begin null; end", "expected ;"},
    };
    for (const auto& [sql, expected] : cases) {
        SCOPED_TRACE(sql);
        try {
            // A missing error is recorded with ADD_FAILURE, which lets the remaining cases run,
            // where FAIL would leave the test.
            db.Prepare(sql);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(Blocks, LockTableInsideABlock) {
    db.StartTransaction();
    // The block must leave the caller's transaction open, since a table lock is meant to last
    // until that transaction ends.
    db.ExecSQL("Begin lock table velta_fin.titulo in exclusive mode; End; ");
    EXPECT_TRUE(db.InTransaction());
    db.Commit();
    // A table that does not exist is still an error, so the lock statement is not simply skipped.
    EXPECT_THROW(db.ExecSQL("begin lock table velta_fin.nada in exclusive mode; end;"),
                 rtl::EDatabaseError);
}

}  // namespace
}  // namespace velta::db
