// The connection: adoption of a host handle, transactions, several
// connections on one file, locks, the MASTER link, login, the statement cache.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/Passwords.h"
#include "platform/db/engine/TextCache.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::RowsText;

using testing::ErrorOf;
using testing::TempFolder;

// The test owns the SQLite handle and the Database only borrows it. The handle is adopted,
// detached and adopted again, the destructor runs while it is held, and the handle is then used
// from outside to see what was left on it.
TEST(Connection, AdoptedHandleIsSharedAndNeverClosed) {
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
    // The table is made through plain SQLite, so its name is written as the dialect stores it:
    // velta.velta_session in a text stands for VELTA__VELTA_SESSION, schema and table joined by
    // two underscores.
    ASSERT_EQ(
        sqlite3_exec(host,
                     "CREATE TABLE VELTA__VELTA_SESSION (NAME TEXT, C_VALUE TEXT, N_VALUE NUMBER);"
                     "INSERT INTO VELTA__VELTA_SESSION VALUES ('*BDE*USER NAME', 'ana', 1)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Stays false to the end: unlike Open, AdoptHandle connects without running AfterConnect.
    bool afterConnect = false;
    {
        Database db;
        db.AfterConnect = [&](Database&) { afterConnect = true; };
        db.AdoptHandle(host);
        EXPECT_TRUE(db.Connected());
        EXPECT_TRUE(db.SharedHandle());
        EXPECT_EQ(db.Handle(), host);
        EXPECT_EQ(RowsText(db,
                           "select nvl(c_value, 'x') from velta.velta_session where name like "
                           "'*BDE*%' order by n_value"),
                  "ana");
        // The name is set after the handle was adopted and still counts, so USER follows the
        // parameters as they are when the query is run, in capitals: ana gives ANA.
        db.Params().SetValue("USER NAME", "ana");
        EXPECT_EQ(RowsText(db, "select user from dual"), "ANA");
        // Detaching hands back the same pointer and leaves the object unconnected but usable. It
        // adopts the handle once more so that the destructor meets an adopted connection.
        EXPECT_EQ(db.DetachHandle(), host);
        EXPECT_FALSE(db.Connected());
        db.AdoptHandle(host);
    }  // destroyed while adopted
    EXPECT_FALSE(afterConnect);
    // The host's handle still works, without the dialect's functions.
    EXPECT_EQ(
        sqlite3_exec(host, "SELECT count(*) FROM VELTA__VELTA_SESSION", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The failure is the wanted result: VELTA_NVL is one of the dialect's functions and must be
    // unknown on the handle once the Database is gone.
    EXPECT_NE(sqlite3_exec(host, "SELECT VELTA_NVL(1, 2)", nullptr, nullptr, nullptr), SQLITE_OK);
    // sqlite3_close answers SQLITE_BUSY while a prepared statement remains on the handle, so
    // SQLITE_OK also proves that the Database left no statement unfinalized.
    EXPECT_EQ(sqlite3_close(host), SQLITE_OK);
}

// Texts read in place where the database keeps UTF-8, converted where it
// keeps UTF-16: the same bytes either way.
TEST(Connection, TextsReadTheSameWhateverTheDatabasesEncoding) {
    for (const char* encoding : {"UTF-8", "UTF-16le"}) {
        SCOPED_TRACE(encoding);
        sqlite3* host = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
        const std::string setUp = std::string("PRAGMA encoding = '") + encoding +
                                  "'; CREATE TABLE VELTA__NOME (N NUMBER, NOME VARCHAR2(20));"
                                  " INSERT INTO VELTA__NOME VALUES (1, 'ação'), (2, 'b'), (3, 7)";
        ASSERT_EQ(sqlite3_exec(host, setUp.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        {
            Database db;
            db.AdoptHandle(host);
            // One column comes straight from the table and the other out of a function, two
            // sources of text that must agree in both encodings.
            Statement st =
                db.Prepare("select nome, substr(nome, 1, 20) from velta.nome order by n");
            st.Bind({});
            std::string read;
            // Both texts are copied into read before the next Step, because SQLite keeps a
            // column's text only until the statement moves on.
            while (st.Step())
                read += std::string(st.TextOf(0)) + "/" + std::string(st.TextOf(1)) + ";";
            EXPECT_EQ(read, "ação/ação;b/b;7/7;");
            // st is still alive here and is destroyed at the end of the block, before db, so a
            // statement has to bear its connection's handle being detached first.
            db.DetachHandle();
        }
        // Closing waits for the end of the block, when st and db are both gone; a statement still
        // open would keep the handle from closing.
        sqlite3_close(host);
    }
}

// AfterConnect runs inside Open, on a connection that already takes SQL. When it throws, Open
// passes the error on and the connection ends closed.
TEST(Connection, OpenRunsAfterConnectAndAFailureLeavesItClosed) {
    Database db;
    std::vector<std::string> steps;
    db.AfterConnect = [&](Database& d) {
        steps.push_back("after");
        d.ExecSQL("SET ROLE VELTA_USER IDENTIFIED BY x");
    };
    testing::OpenDatabase(db);
    EXPECT_EQ(steps.size(), 1u);
    db.Close();
    // This hook calls a package that does not exist. The parameters set by OpenDatabase are still
    // in place after Close, so Open gets as far as the hook and fails with the hook's PLS-00201.
    db.AfterConnect = [](Database& d) { d.ExecSQL("begin velta.pkg_nada.x; end;"); };
    EXPECT_NE(ErrorOf([&] { db.Open(); }).find("PLS-00201"), std::string::npos);
    EXPECT_FALSE(db.Connected());
    // With no SERVER NAME there is nothing to open, and the error names the parameter that is
    // wanted.
    Database unnamed;
    EXPECT_NE(ErrorOf([&] { unnamed.Open(); }).find("SERVER NAME"), std::string::npos);
}

TEST(Connection, TransactionsAndAutoCommitAcrossConnections) {
    // The folder is declared before the databases so that it is destroyed after them, once the
    // file is closed. A file is needed because two connections to :memory: would be two separate
    // databases.
    TempFolder dir;
    Database a, b;
    // The first call finds no file and creates it; the second finds it there and only opens it.
    testing::OpenDatabase(a, dir.File("base.db"));
    testing::OpenDatabase(b, dir.File("base.db"));
    a.ExecSQL("create table velta.t (id number primary key)");
    a.ExecSQL("insert into velta.t values (1)");
    EXPECT_EQ(RowsText(b, "select count(*) from velta.t"), "1");  // committed by itself
    a.StartTransaction();
    // Transactions do not nest. The refused call leaves the first transaction open, so the insert
    // after it is still undone by Rollback.
    EXPECT_THROW(a.StartTransaction(), rtl::EDatabaseError);
    a.ExecSQL("insert into velta.t values (2)");
    EXPECT_EQ(RowsText(b, "select count(*) from velta.t"), "1");
    a.Rollback();
    EXPECT_EQ(RowsText(a, "select count(*) from velta.t"), "1");
    a.StartTransaction();
    a.ExecSQL("insert into velta.t values (3)");
    a.Commit();
    // Row 1 was committed by itself, row 2 was rolled back and row 3 was committed, which makes 2.
    EXPECT_EQ(RowsText(b, "select count(*) from velta.t"), "2");
    // Session state is per connection.
    a.Session().company = rtl::Variant(5.0);
    EXPECT_TRUE(b.Session().company.IsNull());
}

// b connects before the table is made and c after it. Both must know the table, while its rows
// stay with the connection that inserted them.
TEST(Connection, GlobalTemporaryTablesKeepRowsPerConnection) {
    TempFolder dir;
    Database a, b;
    testing::OpenDatabase(a, dir.File("base.db"));
    testing::OpenDatabase(b, dir.File("base.db"));
    a.ExecSQL(
        "CREATE GLOBAL TEMPORARY TABLE VELTA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER, CARACTER "
        "VARCHAR2(100), DATA DATE) ON COMMIT PRESERVE ROWS");
    Database c;  // connects after the table exists
    testing::OpenDatabase(c, dir.File("base.db"));
    // The same chave goes in on two connections. Each insert commits by itself, and ON COMMIT
    // PRESERVE ROWS keeps the row for the query that follows.
    a.ExecSQL("insert into velta.clausula_in (chave, numero) values (1, 10)");
    c.ExecSQL("insert into velta.clausula_in (chave, numero) values (1, 30)");
    EXPECT_EQ(RowsText(a, "select numero from velta.clausula_in where chave = 1"), "10");
    EXPECT_EQ(RowsText(c, "select numero from velta.clausula_in where chave = 1"), "30");
    // The answer is 0 and not an unknown table: b sees the definition made after it connected, but
    // neither of the rows that a and c inserted.
    EXPECT_EQ(RowsText(b, "select count(*) from velta.clausula_in"), "0");
}

TEST(Connection, LockTableHoldsTheWriteLockUntilCommit) {
    TempFolder dir;
    Database a, b;
    testing::OpenDatabase(a, dir.File("base.db"));
    // LOCK TIMEOUT goes to b alone, since b is the connection made to run into the other's lock.
    testing::OpenDatabase(b, dir.File("base.db"), {{"LOCK TIMEOUT", "50"}});
    a.ExecSQL(
        "create table velta_mat.nota_saida_sequencia (codigo_empresa number, sequencia_nota "
        "number)");
    // The lock lasts as long as the transaction. Outside one, the statement would commit by itself
    // and the lock would be gone before b tried its insert.
    a.StartTransaction();
    a.ExecSQL("lock table velta_mat.nota_saida_sequencia in exclusive mode");
    EXPECT_NE(ErrorOf([&] {
                  b.ExecSQL("insert into velta_mat.nota_saida_sequencia values (1, 1)");
              }).find("ORA-00054"),
              std::string::npos);
    // The count of 0 also shows that the refused insert left nothing behind.
    EXPECT_EQ(RowsText(b, "select count(*) from velta_mat.nota_saida_sequencia"),
              "0");  // reads go on
    a.Commit();
    // The insert refused before is accepted once a has committed. It also provides the row (1, 1)
    // that the FOR UPDATE query reads.
    b.ExecSQL("insert into velta_mat.nota_saida_sequencia values (1, 1)");
    EXPECT_EQ(RowsText(a, "select count(*) from velta_mat.nota_saida_sequencia"), "1");
    // SELECT ... FOR UPDATE in a transaction holds the same lock.
    a.StartTransaction();
    EXPECT_EQ(RowsText(a,
                       "select sequencia_nota from velta_mat.nota_saida_sequencia where "
                       "codigo_empresa = 1 for update nowait"),
              "1");
    // a has written nothing in this transaction, so what stops b can only be the lock taken by the
    // SELECT.
    EXPECT_NE(ErrorOf([&] {
                  b.ExecSQL("update velta_mat.nota_saida_sequencia set sequencia_nota = 2");
              }).find("ORA-00054"),
              std::string::npos);
    a.Rollback();
}

TEST(Connection, MasterLinkReachesTheSecondDatabase) {
    TempFolder dir;
    {
        // The block closes this connection before local is opened, so the link finds only what was
        // committed to master.db.
        Database master;
        testing::OpenDatabase(master, dir.File("master.db"));
        master.ExecSQL("create table velta_ven.pedido (id number, cliente varchar2(20))");
        master.ExecSQL("insert into velta_ven.pedido values (7, 'remoto')");
        master.ExecSQL("create sequence velta_ven.sq_item_pedido_lote start with 500");
    }
    // The file's own link: both databases files (a server's is PgMaster's).
    Database local;
    testing::OpenDatabase(local, dir.File("local.db"));
    // Without the parameter the link has no target, and the error tells which parameter is
    // missing.
    EXPECT_NE(ErrorOf([&] {
                  RowsText(local, "select id from velta_ven.pedido@master");
              }).find("MASTER DATABASE"),
              std::string::npos);
    // The connection is already open when the parameter is set, so the link is made when a text
    // needs it and not only at Open.
    local.Params().SetValue("MASTER DATABASE", dir.File("master.db"));
    EXPECT_EQ(RowsText(local, "select p.id, cliente from velta_ven.pedido@master p"), "7|remoto");
    // Nothing has drawn from the sequence yet, so NEXTVAL through the link gives its START WITH
    // value, 500.
    EXPECT_EQ(RowsText(local, "select velta_ven.sq_item_pedido_lote.nextval@master from dual"),
              "500");
    local.ExecSQL("update velta_ven.pedido@master set cliente = 'novo' where id = 7");
    EXPECT_EQ(RowsText(local, "select cliente from velta_ven.pedido@master"), "novo");
    // Its tables' columns and lengths are known as the local ones are, from
    // the first text that reaches it.
    Database first;
    // This connection has run no text through the link before the loop, while local has. Both must
    // know the column's length by then.
    testing::OpenDatabase(first, dir.File("first.db"),
                          {{"MASTER DATABASE", dir.File("master.db")}});
    // The name has 31 characters and cliente takes 20, so both connections must refuse it with
    // ORA-12899.
    for (Database* d : {&local, &first}) {
        EXPECT_NE(ErrorOf(*d,
                          "insert into velta_ven.pedido@master values (8, "
                          "'um nome longo demais para vinte')")
                      .find("ORA-12899"),
                  std::string::npos);
    }
    // The type of a remote column has to pass through two nested queries and an NVL. x.* gives id
    // and cliente, so c is the third column, at index 2.
    Statement st = local.Prepare(
        "select x.*, nvl(x.cliente, '-') c from (select p.* from velta_ven.pedido@master p) x");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    ASSERT_EQ(st.ColumnCount(), 3);
    EXPECT_EQ(st.ColumnType(2), FieldType::String);
}

TEST(Connection, LoginChecksTheAccountsOfTheDatabase) {
    TempFolder dir;
    {
        Database setup;
        testing::OpenDatabase(setup, dir.File("base.db"));
        // The table is made by a connection opened without a user name, before there is an account
        // to log in with.
        setup.ExecSQL(
            "create table velta.usuario_banco (id_usuario number, username varchar2(30), "
            "senha_hash varchar2(64), senha_salt varchar2(32), iteracoes number, bloqueado "
            "number)");
        Params p;
        const std::string salt = NewSalt();
        // The 1000 rounds used here are the same number stored in iteracoes; a hash made with
        // another count would not match the password at login.
        p.CreateParam("h").SetAsString(HashPassword("segredo", salt, 1000));
        p.CreateParam("s").SetAsString(salt);
        setup.ExecSQL("insert into velta.usuario_banco values (42, 'ANA', :h, :s, 1000, 0)", p);
    }
    Database ok;
    // The account is stored as ANA and the login gives ana, so the name matches in either case.
    // UID answers 42, the account's id_usuario.
    testing::OpenDatabase(ok, dir.File("base.db"), {{"USER NAME", "ana"}, {"PASSWORD", "segredo"}});
    EXPECT_EQ(RowsText(ok, "select user, uid from dual"), "ANA|42");
    // The first pair has a known name and the password in the wrong case, the second an unknown
    // name; both get the same ORA-01017. The first is spelled std::pair so that the compiler can
    // deduce the list's type, which bare braces do not allow.
    for (const auto& [user, password] : {std::pair{"ana", "SEGREDO"}, {"bia", "segredo"}}) {
        Database bad;
        EXPECT_NE(ErrorOf([&] {
                      testing::OpenDatabase(bad, dir.File("base.db"),
                                            {{"USER NAME", user}, {"PASSWORD", password}});
                  }).find("ORA-01017"),
                  std::string::npos);
        // A refused login must not leave the file open behind the error.
        EXPECT_FALSE(bad.Connected());
    }
}

TEST(Connection, RepeatedTextsAreTranslatedAndPreparedOnce) {
    Database db;
    testing::OpenDatabase(db);
    db.ExecSQL("create table velta.t (id number, nome varchar2(10))");
    // Counters are compared as differences, because opening the database and making the table may
    // already have moved them.
    const auto before = db.Stats();
    Params p;
    // id has no value yet; the loop gives it a new one on each turn, so the text stays the same
    // while the binding changes.
    p.CreateParam("id");
    p.CreateParam("nome").SetAsString("x");
    for (int i = 0; i < 50; ++i) {
        p.ParamByName("id").SetAsInteger(i);
        db.ExecSQL("insert into velta.t (id, nome) values (:id, :nome)", p);
        // The query names only :nome, yet it gets the whole list: a parameter the text does not
        // use is no error.
        EXPECT_EQ(RowsText(db, "select count(*) from velta.t where nome = :nome", p),
                  std::to_string(i + 1));
    }
    const auto after = db.Stats();
    EXPECT_EQ(after.translations - before.translations, 2);
    EXPECT_EQ(after.prepares - before.prepares, 2);
    // Two texts run 50 times make 100 runs. The first run of each must translate and prepare,
    // which leaves 98 found ready.
    EXPECT_GE(after.hits - before.hits, 98);
}

TEST(Connection, StatementsGivenBackInAnyOrderAreReusedByTheirOwnTexts) {
    Database db;
    testing::OpenDatabase(db);
    db.ExecSQL("create table velta.u (id number)");
    db.ExecSQL("insert into velta.u (id) values (7)");
    const std::string a = "select id from velta.u";
    const std::string b = "select id + 1 from velta.u";
    // Which of the two statements, both running, is given back first.
    for (const bool firstBack : {true, false}) {
        for (int round = 0; round < 2; ++round) {
            const auto before = db.Stats();
            {
                // The optional lets the test destroy this statement early. Without the reset, the
                // end of the block destroys second before first, which is the other order.
                std::optional<Statement> first(db.Prepare(a));
                ASSERT_TRUE(first->Step());
                Statement second = db.Prepare(b);
                ASSERT_TRUE(second.Step());
                if (firstBack)
                    first.reset();
                // A text the engine refuses between them changes nothing.
                EXPECT_FALSE(
                    ErrorOf([&] { db.Prepare("select nada from velta.u").Step(); }).empty());
            }
            // a gives 7 and b gives 8. A statement put back under the other's text would turn the
            // answer round.
            EXPECT_EQ(RowsText(db, a) + RowsText(db, b), "78");
            // Only the very first round may prepare, as the two texts are new then. In the other
            // three the statements come from the cache, and the refused text must not count as a
            // prepare either.
            if (round == 1 || !firstBack) {
                EXPECT_EQ(db.Stats().prepares - before.prepares, 0) << firstBack << round;
            }
        }
    }
}

TEST(Connection, AStatementOutWhenItsTextLeavesTheCacheGoesBackToItsOwnList) {
    TempFolder dir;
    // What happens to the connection while a statement of the text is out and running, and how
    // many prepares the text then costs.
    struct Case {
        const char* what;
        std::function<void(Database&, const std::string& file)> meanwhile;
        int prepares;  // when the text runs again
    };
    const std::vector<Case> cases = {
        {"thousands of other texts pass",
         [](Database& db, const std::string&) {
             // The cache holds 4000 texts, so 4100 others push this one out. The statement out at
             // the time must still be found again, hence 0 prepares.
             for (int i = 0; i < 4100; ++i)
                 db.ExecSQL("select " + std::to_string(i) + " from dual");
         },
         0},
        {"the schema changes",
         [](Database& db, const std::string&) { db.ExecSQL("create table velta.w (n number)"); },
         0},
        {"the connection closes and opens again",
         [](Database& db, const std::string& file) {
             // Closing ends the statements of the connection, so the text has to be prepared once
             // more. The file exists by now, and OpenDatabase opens it without creating it.
             db.Close();
             testing::OpenDatabase(db, file);
         },
         1},
    };
    const std::string text = "select id * 2 from velta.v where id = :id";
    Params p;
    p.CreateParam("id").SetAsInteger(5);
    for (const auto& c : cases) {
        // A file for each case, so that the tables made by one case are not met by the next.
        const std::string file = dir.File(std::string(c.what) + ".db");
        Database db;
        testing::OpenDatabase(db, file);
        db.ExecSQL("create table velta.v (id number)");
        db.ExecSQL("insert into velta.v (id) values (5)");
        EXPECT_EQ(RowsText(db, text, p), "10");
        {
            // Still on its row when meanwhile runs, this statement is given back only at the end
            // of the block, after its text may have left the cache.
            Statement out = db.Prepare(text);
            out.Bind(p);
            ASSERT_TRUE(out.Step());
            c.meanwhile(db, file);
        }
        const auto before = db.Stats();
        EXPECT_EQ(RowsText(db, text, p), "10") << c.what;
        // The second run must find the statement used by the first, so the total stays at 0 or,
        // after the reopening, at 1.
        EXPECT_EQ(RowsText(db, text, p), "10") << c.what;
        EXPECT_EQ(db.Stats().prepares - before.prepares, c.prepares) << c.what;
    }
}

// A statement bound row after row reads the values of each binding, a
// value given again unchanged included, in the engine's own kinds (a whole
// number and a float of the same value apart); a statement given back and
// taken again from the connection has no binding left over.
TEST(Connection, AStatementBoundRowAfterRowReadsTheValuesOfEachBinding) {
    if (testing::ServerRequired())
        GTEST_SKIP() << "the engine's own texts of numbers are read here";
    Database db;
    testing::OpenDatabase(db);
    const std::string text = "select :a, :b, :a from dual";
    // An error in Bind is returned as if it were the row, so a case can expect a message where
    // others expect values.
    auto row = [](Statement& st, const Params& p) -> std::string {
        try {
            st.Bind(p);
        } catch (const rtl::EDatabaseError& e) {
            return e.what();
        }
        if (!st.Step())
            return "no row";
        std::string out;
        for (int i = 0; i < st.ColumnCount(); ++i)
            out +=
                (i ? "|" : "") + (st.IsNull(i) ? std::string("<null>") : std::string(st.AsText(i)));
        return out;
    };
    struct Case {
        rtl::Variant a;
        std::optional<rtl::Variant> b;  // none: left unbound
        const char* row;
    };
    // Order matters, as all cases run on one statement and each must shed the values before it. 5
    // as an integer reads 5 and as a float 5.0, though the two compare equal. The case with b
    // unbound fails, and the one after it shows that the statement still works.
    const Case cases[] = {
        {rtl::Variant(5LL), rtl::Variant::Null(), "5|<null>|5"},
        {rtl::Variant(5LL), rtl::Variant::Null(), "5|<null>|5"},
        {rtl::Variant(5.0), rtl::Variant(0LL), "5.0|0|5.0"},
        {rtl::Variant(5.0), rtl::Variant(0.0), "5.0|0.0|5.0"},
        {rtl::Variant(5.5), rtl::Variant(), "5.5|<null>|5.5"},
        {rtl::Variant::Null(), rtl::Variant(0.0), "<null>|0.0|<null>"},
        {rtl::Variant(std::string("5")), rtl::Variant(0.0), "5|0.0|5"},
        {rtl::Variant(5LL), std::nullopt, "No value for parameter 'b'"},
        {rtl::Variant(5LL), rtl::Variant(1LL), "5|1|5"},
    };
    Params p;
    p.CreateParam("a");
    p.CreateParam("b");
    std::optional<Statement> st(db.Prepare(text));
    for (const auto& c : cases) {
        p.ParamByName("a").SetValue(c.a);
        if (c.b)
            p.ParamByName("b").SetValue(*c.b);
        else
            p.ParamByName("b").Clear();
        EXPECT_EQ(row(*st, p), c.row) << c.row;
    }
    // The statement is given back before Prepare is called. With emplace alone, Prepare would run
    // while the old statement was still out and could not hand it back.
    st.reset();
    st.emplace(db.Prepare(text));
    // p still holds the values of the last case, 5 and 1.
    EXPECT_EQ(row(*st, p), "5|1|5");
}

TEST(Connection, ATextFoundByWhereItIsKeptIsStillComparedAndForgottenWhenItLeaves) {
    // Room for two texts, so that two new ones are enough to push out whatever came before.
    engine::TextCache<int> cache(2);
    std::string text = "select a from dual";
    cache.Put(text, 1);
    ASSERT_NE(cache.Find(text), nullptr);
    EXPECT_EQ(*cache.Find(text), 1);
    // Index 7 is the column name in the text. The string keeps its address and its length, so only
    // a comparison of the characters can tell the new text from the old.
    text[7] = 'b';  // another text where the first was
    EXPECT_EQ(cache.Find(text), nullptr);
    cache.Put(text, 2);
    EXPECT_EQ(*cache.Find(text), 2);
    // It gives way to others while it is the one found there last.
    cache.Put("select c from dual", 3);
    // c and d now fill both places. The text found last must be forgotten with its entry, or Find
    // would answer from one that is gone.
    cache.Put("select d from dual", 4);
    EXPECT_EQ(cache.Find(text), nullptr);
    cache.Put(text, 5);
    EXPECT_EQ(*cache.Find(text), 5);
    cache.Clear();
    EXPECT_EQ(cache.Find(text), nullptr);
}

TEST(Connection, ATextInUseStaysTranslatedWhileThousandsOfOthersPass) {
    Database db;
    testing::OpenDatabase(db);
    const auto before = db.Stats();
    // Past the cache's 4 000 texts the least recently used give way, never
    // the one run all along.
    for (int i = 0; i < 4500; ++i) {
        // It runs 45 times with 100 other texts between two runs, so it is never the least
        // recently used of 4000.
        if (i % 100 == 0) {
            EXPECT_EQ(RowsText(db, "select 'quente' from dual"), "quente");
        }
        db.ExecSQL("select " + std::to_string(i) + " from dual");
    }
    // 4500 numbered texts and the one kept in use, translated once each, make 4501.
    EXPECT_EQ(db.Stats().translations - before.translations, 4501);
    // The first of the others left long ago: it is translated again.
    db.ExecSQL("select 0 from dual");
    EXPECT_EQ(db.Stats().translations - before.translations, 4502);
}

TEST(Connection, DataSetsCloseWithTheConnectionAndStatementsDie) {
    // The smallest data set that can be registered: it counts its closings and takes itself off
    // the list, as CloseDataSets expects nothing more of it.
    struct Fake : DataSetLink {
        Database* db = nullptr;
        int closed = 0;
        void CloseDataSet() override {
            ++closed;
            // The link leaves the list while CloseDataSets is going through it, so that pass must
            // bear the list shrinking under it.
            db->UnregisterDataSet(*this);
        }
    };
    Database db("Data_Base");
    testing::OpenDatabase(db);
    // The connection was named Data_Base and is found as DATA_BASE: names are looked up without
    // regard to case.
    EXPECT_EQ(Database::FindDatabase("DATA_BASE"), &db);
    Fake a, b;
    a.db = b.db = &db;
    db.RegisterDataSet(a);
    db.RegisterDataSet(b);
    db.CloseDataSets();
    EXPECT_EQ(a.closed + b.closed, 2);
    EXPECT_EQ(db.DataSetCount(), 0);
    Statement st = db.Prepare("select 1 from dual");
    db.Close();
    // The statement outlives its connection's Close. Using it must raise an error and not reach
    // the engine's closed statement.
    EXPECT_THROW(st.Bind({}), rtl::EDatabaseError);
}

// Threads open and close connections of their own while the others find
// theirs by name (two workstations numbering at once): each finds its own.
TEST(Connection, ThreadsOpenCloseAndFindTheirConnectionsAtOnce) {
    constexpr int kThreads = 8;
    // One place for each thread, so the counts need no lock: different elements of a vector of int
    // may be written at the same time.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run; wrong by
        // reference, as it outlives them all.
        threads.emplace_back([t, &wrong] {
            const std::string name = "Hilo" + std::to_string(t);
            for (int i = 0; i < 300; ++i) {
                // Built and destroyed on each turn, so names enter and leave the shared list 300
                // times in each thread.
                Database own(name);
                // Opening costs more than naming, so it is done on 6 of the 300 turns.
                if (i % 50 == 0)
                    testing::OpenDatabase(own);
                if (Database::FindDatabase(name) != &own)
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    // wrong may be read only after the joins, and a std::thread destroyed without one would end
    // the program.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace velta::db
