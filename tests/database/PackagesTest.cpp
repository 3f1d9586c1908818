/*
 * Calls the database's stored routines through SQL and compares what they return with fixed
 * answers. The tests build a TestDatabase of their own, insert the rows a routine reads, bind
 * parameters by name and mostly read the result through first(), which reduces a query to its
 * first value as text. Those that need a second connection build the database with true and open
 * it with OpenAnother. The last test also traces the embedded engine's statements and inspects
 * their query plans, a part it skips on a server.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <set>
#include <string>

#include "database/Accounts.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"

namespace velta::database {
namespace {

std::string first(db::Database& db, const std::string& sql, const db::Params& p = {}) {
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    return st.Step() ? rtl::VarToStr(st.Value(0)) : "<none>";
}

// Inserts each row (a select list of literals) into `into` ("TABLE (COLUMNS)").
void insertRows(db::Database& db, const std::string& into,
                std::initializer_list<const char*> rows) {
    // The row text is pasted in as a select list, not bound, so it may hold NULL or a call such as
    // TO_DATE(...), and texts in it need their own quotes.
    for (const char* row : rows)
        db.ExecSQL("INSERT INTO " + into + " SELECT " + row + " FROM DUAL");
}

// PKG_VELTA keeps the current company per session, starting at 1. Setting 7 on the second
// connection must leave the first at 1, although both work on the same database.
TEST(Packages, CompanyContextBelongsToEachConnection) {
    testing::TestDatabase t(true);
    auto other = t.OpenAnother();
    EXPECT_EQ(first(t.Db(), "select velta.pkg_velta.get_empresa empresa from dual"), "1");
    db::Params p;
    p.CreateParam("empresa").SetAsFloat(7);
    other->ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(:empresa); END;", p);
    EXPECT_EQ(first(*other, "select VELTA.PKG_VELTA.Get_Empresa EMPRESA from dual"), "7");
    EXPECT_EQ(first(t.Db(), "select velta.pkg_velta.get_empresa from dual"), "1");
    // The company context is usable inside SQL.
    t.Db().ExecSQL("insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'Um')");
    t.Db().ExecSQL(
        "insert into velta_fis.empresa (codigo_empresa, razao_social) values (7, 'Sete')");
    // The rows were inserted on the first connection and are read on the second, whose company is
    // 7, so the result is 'Sete' and not 'Um'.
    EXPECT_EQ(first(*other,
                    "SELECT RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                    "VELTA.PKG_VELTA.GET_EMPRESA"),
              "Sete");
}

TEST(Packages, ErrorWordingOfTheDatabase) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // A unique violation turns into a fixed sentence. ORA-20001 loses its code and the ORA-06512
    // line after it, leaving "Pedido sem itens". A text with no code passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"ORA-00001: unique constraint violated (UNIQUE constraint failed: X.Y)",
         "Registro já cadastrado! Já existe um registro com esta chave."},
        {"ORA-20001: Pedido sem itens\nORA-06512: at line 3", "Pedido sem itens"},
        {"Erro qualquer", "Erro qualquer"},
    };
    for (const auto& [text, wording] : cases) {
        db::Params p;
        p.CreateParam("1").SetAsString(text);
        EXPECT_EQ(first(db, "select velta.pkg_erro.mensagem_erro(:1) mensagem from dual", p),
                  wording);
    }
    db::Params unknown;
    unknown.CreateParam("mensagem").SetAsString("Erro qualquer");
    // On a text it does not recognise, MENSAGEM_PKG answers empty where MENSAGEM_ERRO hands the
    // text back.
    EXPECT_EQ(
        first(db, "select velta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", unknown), "");
    // A real unique-key violation gets the wording.
    db.ExecSQL("insert into velta_fis.empresa (codigo_empresa) values (1)");
    // The second insert of code 1 has to throw, and FAIL() reports the case where it does not. The
    // error text of the engine in use then goes through the same routine, so the handmade text
    // above and the real one must both be recognised.
    try {
        db.ExecSQL("insert into velta_fis.empresa (codigo_empresa) values (1)");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        db::Params p;
        p.CreateParam("1").SetAsString(e.what());
        EXPECT_EQ(first(db, "select velta.pkg_erro.mensagem_erro(:1) from dual", p),
                  "Registro já cadastrado! Já existe um registro com esta chave.");
    }
}

TEST(Packages, NlsReplicationAndTheSessionUser) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // Starts from the point so that the routine has something to change: left in place, it would
    // make 2.5 read "2.5".
    db.Session().nls.decimalSeparator = '.';
    db.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(first(db, "select to_char(2.5) from dual"), "2,5");
    db.ExecSQL("begin velta.pkg_rpl.enable_replication_mode; end;");
    EXPECT_TRUE(db.Session().replicationMode);
    EXPECT_EQ(first(db, "select velta.pkg_rpl.replication_mode from dual"), "1");
    // The @master suffix still acts on this session, as the check below shows.
    db.ExecSQL("begin velta.pkg_rpl.disable_replication_mode@master; end;");
    EXPECT_FALSE(db.Session().replicationMode);
    EXPECT_EQ(first(db, "select user from dual"), "TESTE");
    EXPECT_EQ(first(db, "select count(*) from velta.usuario_banco where senha_hash like '%teste%'"),
              "0");  // only the hash is stored
}

TEST(Packages, AccountsAreCheckedOnLogin) {
    testing::TestDatabase t(true);
    auto ana = t.OpenAnother("Database_Senha", "ana", "s3nha");
    EXPECT_EQ(first(*ana, "select user from dual"), "ANA");
    // A wrong password surfaces as EDatabaseError while opening, so the caller gets no connection.
    EXPECT_THROW(t.OpenAnother("Database_Senha", "TESTE", "errada"), rtl::EDatabaseError);
    // A new password replaces the old one.
    CreateAccount(t.Db(), "ana", "outra", 1000);
    EXPECT_THROW(t.OpenAnother("Database_Senha", "TESTE", "s3nha"), rtl::EDatabaseError);
}

TEST(Packages, KeyListRowsBelongToTheirSession) {
    testing::TestDatabase t(true);
    auto other = t.OpenAnother();
    db::Params p;
    p.CreateParam("CHAVE").SetAsInteger(9);
    // A decimal comma in a text bound for a number column. The sum times two gives 5, which needs
    // 2.5 to have been stored; a value cut to 2 would give 4.
    p.CreateParam("DADOS").SetAsString("2,5");
    t.Db().ExecSQL(
        "INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )", p);
    // Just the value of DADOS changes; CHAVE stays 9 from the first insert. This row's NUMERO is
    // null, which SUM ignores. The day comes first in the text, so it reads back as 2024-03-15.
    p.ParamByName("DADOS").SetAsString("15/03/2024");
    t.Db().ExecSQL("INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
                   p);
    EXPECT_EQ(first(t.Db(), "select sum(numero) * 2 from velta.clausula_in where chave = 9"), "5");
    EXPECT_EQ(first(t.Db(), "select to_char(max(data), 'yyyy-mm-dd') from velta.clausula_in"),
              "2024-03-15");
    EXPECT_EQ(first(*other, "select count(*) from velta.clausula_in where chave = 9"), "0");
}

// The digits of a text and a state's IBGE code inside SQL: a text given
// as a parameter, a literal or a column, and a number (which only the
// routine reads as text), all as the routines give them on every engine.
TEST(Packages, TheDigitsAndTheStateCodeOfATextInsideSql) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // Leading zeros survive because the result is text. Only the digits 0 to 9 count: in the
    // fourth case the superscript two and the Arabic-Indic digits are dropped and 7 is left.
    const std::pair<std::string, std::string> digits[] = {
        {"11.222.333/0001-81", "11222333000181"},
        {"(11) 3000-1000", "1130001000"},
        {" 0 1 ", "01"},
        {"nº 7 ² ١٢", "7"},
        {"sem digitos", ""},
        {"", ""},
    };
    // Case and outer blanks, a tab included, do not matter, while a blank between the letters
    // does. The "ſ" of the seventh pair is a long s, whose Unicode capital is S; it must not pass
    // for SP.
    const std::pair<std::string, std::string> states[] = {
        {"SP", "35"}, {" sp\t", "35"}, {"Df", "53"}, {"rs", "43"},
        {"S P", ""},  {"XX", ""},      {"ſP", ""},   {"", ""},
    };
    int row = 0;
    for (const auto& [text, expected] : digits) {
        db::Params p;
        p.CreateParam("T").SetAsString(text);
        EXPECT_EQ(first(db, "SELECT VELTA.SO_NUMERO(:T) FROM DUAL", p), expected) << text;
        // E joins the parameters only after the query with :T alone has run. The counter gives
        // each text its own company code from 1 up, so the select below finds exactly this row.
        p.CreateParam("E").SetAsFloat(++row);
        db.ExecSQL("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, CGC) VALUES (:E, :T)", p);
        EXPECT_EQ(first(db,
                        "SELECT NVL(VELTA.SO_NUMERO(E.CGC), 'nulo') FROM VELTA_FIS.EMPRESA E "
                        "WHERE E.CODIGO_EMPRESA = :E",
                        p),
                  expected.empty() ? "nulo" : expected)
            << text;
    }
    for (const auto& [text, expected] : states) {
        db::Params p;
        p.CreateParam("U").SetAsString(text);
        EXPECT_EQ(first(db, "SELECT VELTA.CODIGO_UF_IBGE(:U) FROM DUAL", p), expected) << text;
        // The routine stands on both sides, over computed arguments. For a text that is no state
        // both sides are null, and null = null is not true, so the count is 0.
        EXPECT_EQ(first(db,
                        "SELECT COUNT(1) FROM DUAL WHERE VELTA.CODIGO_UF_IBGE(TRIM(:U)) = "
                        "VELTA.CODIGO_UF_IBGE(SUBSTR(:U, 1, 5))",
                        p),
                  expected.empty() ? "0" : "1")
            << text;
    }
    EXPECT_EQ(first(db, "SELECT VELTA.SO_NUMERO('cep 01310-100') FROM DUAL"), "01310100");
    db::Params n;
    n.CreateParam("N").SetAsFloat(10.5);
    EXPECT_EQ(first(db, "SELECT VELTA.SO_NUMERO(:N) FROM DUAL", n), "105");
    // Relies on company 2, left by the digits loop above; the routine gets the product 2 * 11.
    EXPECT_EQ(first(db,
                    "SELECT VELTA.SO_NUMERO(CODIGO_EMPRESA * 11) FROM VELTA_FIS.EMPRESA "
                    "WHERE CODIGO_EMPRESA = 2"),
              "22");
}

// The date a technical note comes into force, inside SQL: the company's
// state before every state, the earliest date, the model and environment
// given or their defaults, on every engine (a model given as a number is
// read as the routine reads it).
TEST(Packages, ATechnicalNotesDateInsideSqlFollowsTheCompanysState) {
    testing::TestDatabase t;
    auto& db = t.Db();
    db.ExecSQL("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, UF) VALUES (1, 'SP')");
    db.ExecSQL("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, UF) VALUES (2, 'RJ')");
    // A null model, environment or state makes a row apply to any. The SP row has the latest date,
    // so taking simply the earliest match would give another answer than preferring the state.
    insertRows(db,
               "VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, VERSAO, "
               "MODELO_DOCUMENTO, AMBIENTE, UF, DATA_VIGENCIA)",
               {"1, '2020.006', '1.10', NULL, NULL, NULL, TO_DATE('01/01/2020', 'DD/MM/YYYY')",
                "2, '2020.006', '1.10', '55', 'P', 'SP', TO_DATE('01/06/2021', 'DD/MM/YYYY')",
                "3, '2020.006', '1.10', '65', NULL, NULL, TO_DATE('01/01/2019', 'DD/MM/YYYY')",
                "4, '2020.006', '1.10', NULL, 'H', NULL, TO_DATE('01/01/2018', 'DD/MM/YYYY')",
                "5, '2020.006', '1.20', NULL, NULL, NULL, TO_DATE('01/01/2017', 'DD/MM/YYYY')"});
    struct Case {
        const char* codigo;
        double empresa;
        const char* modelo;
        const char* versao;
        const char* ambiente;
        const char* data;
    };
    // In the first case company 1 (SP) matches rows 1 and 2, and the SP row wins although its date
    // is later. Company 2 (RJ) gets the rows without a state, where the earliest wins: model 65
    // fits rows 1 and 3 and gives 2019. Empty model and environment give 2020, so they are read
    // neither as 65 (2019) nor as H (2018). "homologação" counts as H and reaches row 4. Version
    // 1.20 has no SP row, so row 5 answers for company 1.
    const Case cases[] = {
        {" 2020.006 ", 1, "55", "1.10", "p", "01/06/2021"},
        {"2020.006", 2, "55", "1.10", "P", "01/01/2020"},
        {"2020.006", 2, "", "1.10", "", "01/01/2020"},
        {"2020.006", 2, "65", "1.10", "P", "01/01/2019"},
        {"2020.006", 2, "55", "1.10", "homologação", "01/01/2018"},
        {"2020.006", 1, "55", "1.20", "P", "01/01/2017"},
        {"2099.001", 1, "55", "1.10", "P", "nenhuma"},
    };
    const std::string sql =
        "SELECT NVL(TO_CHAR(VELTA_PDV.DATAVIGENCIANOTATECNICA(:C, :E, :M, :V, :A), "
        "'DD/MM/YYYY'), 'nenhuma') FROM DUAL";
    for (const Case& c : cases) {
        db::Params p;
        p.CreateParam("C").SetAsString(c.codigo);
        p.CreateParam("E").SetAsFloat(c.empresa);
        p.CreateParam("M").SetAsString(c.modelo);
        p.CreateParam("V").SetAsString(c.versao);
        p.CreateParam("A").SetAsString(c.ambiente);
        EXPECT_EQ(first(db, sql, p), c.data) << c.codigo << " " << c.modelo << " " << c.ambiente;
    }
    db::Params numero;
    numero.CreateParam("C").SetAsString("2020.006");
    numero.CreateParam("E").SetAsFloat(2);
    numero.CreateParam("M").SetAsFloat(65);
    numero.CreateParam("V").SetAsString("1.10");
    numero.CreateParam("A").SetAsString("P");
    EXPECT_EQ(first(db, sql, numero), "01/01/2019");
    // The real clock is used here. The dates are 01/06/2021 for company 1 and 01/01/2020 for
    // company 2, both past, so both companies are counted.
    EXPECT_EQ(first(db,
                    "SELECT COUNT(1) FROM VELTA_FIS.EMPRESA E WHERE TRUNC(SYSDATE) >= "
                    "VELTA_PDV.DATAVIGENCIANOTATECNICA('2020.006', E.CODIGO_EMPRESA, '55', "
                    "'1.10', 'P')"),
              "2");
}

// A note's ICMS totals inside SQL: its rows of tax type 1 only, 0 for a
// note without them, on every engine.
TEST(Packages, ANotesIcmsTotalsInsideSqlSumItsIcmsRows) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // Note 10 has two rows of type 1: bases 10.25 + 5.5 = 15.75, taxes 1.5 + 0.75 = 2.25, and the
    // nulls of row 2 leave the substitution sums at 2 and 0.25. Row 3 is of type 2; if counted,
    // the base would be 115.75. Note 12 has no row and must give 0, not null.
    insertRows(db,
               "VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
               "TIPO_IMPOSTO, BASE_CALCULO, VALOR_IMPOSTO, BASE_SUBSTITUICAO, VALOR_SUBSTITUICAO)",
               {"1, 10, 1, 10.25, 1.5, 2, 0.25", "2, 10, 1, 5.5, 0.75, NULL, NULL",
                "3, 10, 2, 100, 18, 100, 18", "4, 11, 1, 7, 0.84, 0, 0"});
    const std::string sql =
        "SELECT TO_CHAR(VELTA_FIS.BASE_ICMS(:N), 'FM990.00') || '|' || "
        "TO_CHAR(VELTA_FIS.VALOR_ICMS(:N), 'FM990.00') || '|' || "
        "TO_CHAR(VELTA_FIS.BASE_ICMS_SUBSTITUICAO(:N), 'FM990.00') || '|' || "
        "TO_CHAR(VELTA_FIS.VALOR_ICMS_SUBSTITUICAO(:N), 'FM990.00') FROM DUAL";
    const std::pair<double, std::string> cases[] = {
        {10, "15.75|2.25|2.00|0.25"}, {11, "7.00|0.84|0.00|0.00"}, {12, "0.00|0.00|0.00|0.00"}};
    for (const auto& [nota, totais] : cases) {
        db::Params p;
        p.CreateParam("N").SetAsFloat(nota);
        EXPECT_EQ(first(db, sql, p), totais) << nota;
        // Without a format the number goes through VarToStr on both sides, so the decimal
        // separator does not matter.
        EXPECT_EQ(first(db, "SELECT VELTA_FIS.BASE_ICMS(:N) FROM DUAL", p),
                  rtl::VarToStr(rtl::Variant(nota == 10   ? 15.75
                                             : nota == 11 ? 7.0
                                                          : 0.0)));
    }
    // The filter tests the note's total, not the row's own tax: row 2 has 0.75 but belongs to note
    // 10 with 2.25, so it counts too. Note 11 stays out with 0.84.
    EXPECT_EQ(first(db,
                    "SELECT COUNT(1) FROM VELTA_FIS.TRIBUTACAO_SAIDA T WHERE T.TIPO_IMPOSTO = 1 "
                    "AND VELTA_FIS.VALOR_ICMS(T.SEQUENCIAL_NOTA_SAIDA) > 1"),
              "2");
}

// The NF-e's texts worked out of a row's own values, inside SQL and alone,
// on every engine (values of a kind the server's form does not read give
// what the routine gives).
TEST(Packages, TheNfesTextsOfARowsValuesInsideSql) {
    testing::TestDatabase t;
    auto& db = t.Db();
    db.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF, INSCRICAO_ESTADUAL, "
        "TIPO_PESSOA) VALUES (1, '11.222.333/0002-62', 'go', ' 10.123.456-7 ', 'J')");
    db.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF, INSCRICAO_ESTADUAL, "
        "TIPO_PESSOA) VALUES (2, '123.456.789-09', 'ac', 'isento', 'F')");
    db.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, UF, TIPO_PESSOA) VALUES (3, 'MS', 'j')");
    db.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, UF, TIPO_PESSOA) VALUES (4, 'SP', 'F')");
    const std::string sql =
        "SELECT VELTA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, E.TIPO_PESSOA) || '|' || "
        "VELTA_NFE.DATA_HORA_UF(TO_DATE('29/12/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), E.UF) "
        "|| '|' || VELTA_NFE.MONTA_CHAVE_ACESSO(VELTA.CODIGO_UF_IBGE(E.UF), "
        "TO_DATE('05/01/2026', 'DD/MM/YYYY'), E.CGC, NULL, 'A1', 22021, 1, 100002021) "
        "FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :E";
    // The key for company 1 splits as 52 2601 11222333000262 55 001 000022021 1 00002021 0: state,
    // year and month, document, model, series, number, form of emission, code, check digit. The
    // null model became 55, 'A1' gave series 001, and the code 100002021 keeps its last eight
    // digits. Company 2's eleven-digit document is padded with zeros to 14. A missing registration
    // reads ISENTO for 'j' and a single blank for 'F'. The hour offset follows the state: -05:00
    // for AC, -04:00 for MS.
    const std::pair<double, std::string> rows[] = {
        {1, "101234567|2026-12-29T23:59:59-03:00|52260111222333000262550010000220211000020210"},
        {2, "ISENTO|2026-12-29T23:59:59-05:00|12260100012345678909550010000220211000020215"},
        {3, "ISENTO|2026-12-29T23:59:59-04:00|"},  // no document: no key
        {4, " |2026-12-29T23:59:59-03:00|"},
    };
    for (const auto& [empresa, expected] : rows) {
        db::Params p;
        p.CreateParam("E").SetAsFloat(empresa);
        EXPECT_EQ(first(db, sql, p), expected) << empresa;
    }
    struct Case {
        const char* sql;
        const char* expected;
    };
    // A null series, form or code is filled with zeros, but a null date or number makes the whole
    // key null. An unknown situation comes back as given ('Z'), unless the second argument changes
    // the reading: 'Z' with 'NE' is FECHADA. The code ' 12 345 - 6 ' loses its blanks and keeps
    // its hyphen.
    const Case cases[] = {
        {"VELTA_NFE.MONTA_CHAVE_ACESSO('35', TO_DATE('31/01/2005', 'DD/MM/YYYY'), "
         "'12345678909', '65', NULL, 7, 9, 123456789)",
         "35050100012345678909650000000000079234567892"},
        {"VELTA_NFE.MONTA_CHAVE_ACESSO(52, TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
         "'11222333000262', '55', 1, 22021, NULL, NULL)",
         "52261211222333000262550010000220210000000004"},
        {"NVL(VELTA_NFE.MONTA_CHAVE_ACESSO('52', NULL, '1', '55', 1, 1, 1, 1), 'nula')", "nula"},
        {"NVL(VELTA_NFE.MONTA_CHAVE_ACESSO('52', SYSDATE, '1', '55', 1, NULL, 1, 1), 'nula')",
         "nula"},
        {"NVL(VELTA_NFE.DATA_HORA_UF(NULL, 'SP'), 'nula')", "nula"},
        {"VELTA_NFE.DATA_HORA_UF(TO_DATE('01/02/2026 08:05:00', 'DD/MM/YYYY HH24:MI:SS'), ' rr ')",
         "2026-02-01T08:05:00-04:00"},
        {"VELTA_NFE.DESCRICAO_SITUACAO('D')", "Digitação"},
        {"VELTA_NFE.DESCRICAO_SITUACAO('X', 'NF')", "Inutilizada"},
        {"VELTA_NFE.DESCRICAO_SITUACAO('Z')", "Z"},
        {"VELTA_NFE.DESCRICAO_SITUACAO('O', 'NE')", "AG. ANÁLISE"},
        {"VELTA_NFE.DESCRICAO_SITUACAO('Z', 'NE')", "FECHADA"},
        {"NVL(VELTA_NFE.DESCRICAO_SITUACAO(NULL), 'nula')", "nula"},
        {"VELTA_NFE.DESCRICAO_FORMA_EMISSAO(1)", "Normal"},
        {"VELTA_NFE.DESCRICAO_FORMA_EMISSAO(9)", "Contingência off-line"},
        {"VELTA_NFE.DESCRICAO_FORMA_EMISSAO(8)", "8"},
        {"VELTA_NFE.DESCRICAO_FORMA_EMISSAO('4')", "Contingência EPEC"},
        {"VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(1, ' 12 345 - 6 ')", "12345-6"},
        {"NVL(VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(1, '   '), 'nula')", "nula"},
        {"VELTA.COMPLETAR_IE(123456, 'SP', 'F')", "123456"},
        {"VELTA.COMPLETAR_IE(NULL, NULL, NULL)", " "},
    };
    for (const Case& c : cases) {
        // Each expression runs over DUAL and over a stored row and must give the same text.
        // Company 1 was inserted above; the WHERE keeps the second query to one row.
        EXPECT_EQ(first(db, std::string("SELECT ") + c.sql + " FROM DUAL"), c.expected) << c.sql;
        EXPECT_EQ(first(db, std::string("SELECT ") + c.sql +
                                " FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"),
                  c.expected)
            << c.sql;
    }
}

// A note's operations and typed lines inside SQL, read from its rows, on
// every engine.
TEST(Packages, ANotesOperationsAndTypedLinesInsideSql) {
    testing::TestDatabase t;
    auto& db = t.Db();
    insertRows(db, "VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO)",
               {"5101, ' VENDA DE PRODUCAO '", "6101, NULL"});
    // 6101 is inserted before 5101, yet the text lists 5101 first. Row 3, of type 2, adds no
    // second 5101, and 5405.5 appears as 5405: the fraction is cut, not rounded.
    insertRows(db,
               "VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
               "TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO)",
               {"1, 10, 1, 6101", "2, 10, 1, 5101", "3, 10, 2, 5101", "4, 11, 1, 5405.5"});
    insertRows(db, "VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL)",
               {"10, 100", "11, 101", "12, 102"});
    insertRows(db, "VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, LINHA_DIGITAVEL)",
               {"100, 10, '2379 0000'", "101, 11, NULL"});
    insertRows(db,
               "VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
               "DATA_VENCIMENTO, LINHA_DIGITAVEL)",
               {"1, '2', TO_DATE('10/02/2026', 'DD/MM/YYYY'), '0002'",
                "2, '1', TO_DATE('10/01/2026', 'DD/MM/YYYY'), '0001'",
                "3, '3', TO_DATE('10/01/2026', 'DD/MM/YYYY'), NULL"});
    insertRows(db,
               "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
               "SEQUENCIAL_NOTA_SAIDA)",
               {"1, 11", "2, 11", "3, 11", "1, 10"});
    // Note 10 has a line on its invoice, which goes before the line of its title ('0002'). Note
    // 11's invoice has none, so its titles' lines are joined: title 2, due in January, then title
    // 1, due in February; title 3 has no line and is passed over. Note 12 has no invoice row,
    // titles or tax rows.
    const std::pair<double, std::string> notes[] = {
        {10, "5101 - VENDA DE PRODUCAO / 6101|2379 0000"},
        {11, "5405|0001; 0002"},
        {12, "nula|nula"},
    };
    for (const auto& [nota, expected] : notes) {
        db::Params p;
        p.CreateParam("N").SetAsFloat(nota);
        EXPECT_EQ(
            first(db,
                  "SELECT NVL(VELTA_VEN.CONCATENA_CFOP_SAIDA(N.SEQUENCIAL_NOTA_SAIDA), "
                  "'nula') || '|' || "
                  "NVL(VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA_SAIDA),"
                  " 'nula') FROM VELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
                  p),
            expected)
            << nota;
    }
}

}  // namespace
// A title's amounts on a day: settlements dated after it do not count,
// cancellations are apart, a title settled on its own row counts what it
// received, and the fine and interest run only while something is open.
// A payable's advance compensation is the exact sum of its compensating
// payments: 0,10 + 0,20 is 0,3 (binary floating point gave 0.30000000000000004).
TEST(Packages, APayablesCompensationIsTheExactSum) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // The two payments of type 'CP' make the compensation; the third, of type 'BX', would bring it
    // to 5.3 if it were counted.
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
        " CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (1, 7, 'CP', 0.1), (2, 7, 'CP', 0.2),"
        " (3, 7, 'BX', 5)");
    db::Statement st =
        db.Prepare("SELECT VELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(7) FROM DUAL");
    st.Bind(db::Params());
    ASSERT_TRUE(st.Step());
    // Compares doubles with no tolerance, so a sum that is off in its last binary digit fails.
    EXPECT_EQ(st.AsDouble(0), 0.3);
}

TEST(Packages, ReceivableTitleAmountsFollowTheDay) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // Receipt 1 has a time of day and a gross value, receipt 2 a cancelling type and a net value.
    // Receipt 3 has no date, so its 99 must not enter the amounts checked below.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, CANCELAMENTO) VALUES (1, 0)",
             "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, CANCELAMENTO) VALUES (2, 1)",
             // Title 1: 100,00 due on day 10, fine 2,00, 0,10 a day, rebate 5,00.
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, ABATIMENTO,"
             " MULTA, MORA_DIARIA, DATA_VENCIMENTO) VALUES (1, 100, 5, 2, 0.1,"
             " TO_DATE('10/01/2026', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
             " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO) VALUES"
             " (1, 1, 1, TO_DATE('05/01/2026 15:30', 'DD/MM/YYYY HH24:MI'), 30.25)",
             "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
             " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_LIQUIDO) VALUES"
             " (2, 1, 2, TO_DATE('20/01/2026', 'DD/MM/YYYY'), 10)",
             "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
             " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO) VALUES"
             " (3, 1, 1, NULL, 99)",
             // Title 2: settled on its own row on day 8 with 50,00 received.
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR,"
             " VALOR_RECEBIDO, DATA_VENCIMENTO, DATA_BAIXA) VALUES (2, 50, 50,"
             " TO_DATE('10/01/2026', 'DD/MM/YYYY'), TO_DATE('08/01/2026', 'DD/MM/YYYY'))",
         })
        db.ExecSQL(sql);
    struct Caso {
        const char* funcao;
        int titulo;
        const char* dia;
        const char* valor;
    };
    // The receipt of 15:30 counts on day 5, though the day asked for starts at midnight. Open on
    // day 9: 100 - 5 - 30,25 = 64,75, and 54,75 once 10 are cancelled. The fine starts the day
    // after the due date. Day 15 is 5 days late: 5 * 0,1 = 0,5 of interest, and 64,75 + 2 + 0,5 =
    // 67,25. Title 2 owes nothing from day 8, so it has no fine later. Title 3 does not exist and
    // gives null.
    for (const Caso& c : {
             Caso{"VALOR_LIQUIDADO", 1, "04/01/2026", "0"},
             Caso{"VALOR_LIQUIDADO", 1, "05/01/2026", "30,25"},
             Caso{"VALOR_CANCELADO", 1, "19/01/2026", "0"},
             Caso{"VALOR_CANCELADO", 1, "20/01/2026", "10"},
             Caso{"VALOR_ABERTO", 1, "09/01/2026", "64,75"},
             Caso{"VALOR_ABERTO", 1, "25/01/2026", "54,75"},
             Caso{"VALOR_MULTA", 1, "10/01/2026", "0"},
             Caso{"VALOR_MULTA", 1, "11/01/2026", "2"},
             Caso{"VALOR_MORA", 1, "15/01/2026", "0,5"},
             Caso{"VALOR_ATUALIZADO", 1, "15/01/2026", "67,25"},
             Caso{"VALOR_LIQUIDADO", 2, "07/01/2026", "0"},
             Caso{"VALOR_LIQUIDADO", 2, "08/01/2026", "50"},
             Caso{"VALOR_ABERTO", 2, "08/01/2026", "0"},
             Caso{"VALOR_MULTA", 2, "20/01/2026", "0"},
             Caso{"VALOR_ABERTO", 3, "08/01/2026", ""},
         }) {
        db::Params p;
        p.CreateParam("TITULO").SetAsFloat(c.titulo);
        p.CreateParam("DIA").SetAsString(c.dia);
        EXPECT_EQ(first(db,
                        std::string("SELECT VELTA_FIN.PKG_TITULO_RECEBER.") + c.funcao +
                            "(:TITULO, TO_DATE(:DIA, 'DD/MM/YYYY')) FROM DUAL",
                        p),
                  c.valor)
            << c.funcao << " " << c.titulo << " " << c.dia;
    }
    // Several amounts of one title in one row, on two days.
    db::Params p;
    p.CreateParam("DIA").SetAsString("15/01/2026");
    EXPECT_EQ(first(db,
                    "SELECT VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1, TO_DATE('04/01/2026',"
                    " 'DD/MM/YYYY')) || '/' || VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(1,"
                    " TO_DATE(:DIA, 'DD/MM/YYYY')) FROM DUAL",
                    p),
              "95/67,25");
}

// The typed line of a note: the one the billing run stored on its invoice
// (found by the invoice's note or through the outbound note), else its
// titles' lines; each read searches the invoices by index, as the consoles
// ask it of every row they list.
TEST(Packages, ATypedLineIsFoundByIndexWithoutAPassOverTheInvoices) {
    testing::TestDatabase t(true);
    auto& db = t.Db();
    // Note 10 is named by invoice 1 itself, note 20 reaches invoice 2 only through its outbound
    // note, and note 30 has an invoice without a line and no titles, so its answer is null.
    for (const char* sql : {
             "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, LINHA_DIGITAVEL)"
             " VALUES (1, 10, '34191.00000 1')",
             "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, LINHA_DIGITAVEL) VALUES (2,"
             " '34191.00000 2')",
             "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (20, "
             "2)",
             "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA) VALUES (3, 30)",
         })
        db.ExecSQL(sql);
    // Runs twice: first for the answers alone, then with the trace on to collect the statements it
    // causes.
    const auto typedLines = [&db] {
        for (const auto& [nota, linha] :
             {std::pair{10, "34191.00000 1"}, std::pair{20, "34191.00000 2"},
              std::pair{30, "<null>"}}) {
            db::Params p;
            p.CreateParam("NOTA").SetAsInteger(nota);
            const std::string lida =
                first(db,
                      "SELECT NVL(VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(:NOTA), '<null>') "
                      "FROM DUAL",
                      p);
            EXPECT_EQ(lida, linha) << nota;
        }
    };
    typedLines();
    // The plans of the embedded engine: the reads the routine made.
    if (velta::testing::OnServer())
        return;
    std::set<std::string> reads;
    // SQLite calls this as a statement starts to run. The lambda has no captures because a plain C
    // function is wanted; the set travels as the context pointer, the callback's second argument.
    sqlite3_trace_v2(
        db.Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* into, void* st, void*) -> int {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
            if (sql && std::string(sql).find("VELTA_NFE__NOTA_FISCAL") != std::string::npos)
                static_cast<std::set<std::string>*>(into)->insert(sql);
            return 0;
        },
        &reads);
    typedLines();
    // Switched off before the plans are asked for: those statements contain the same table name
    // and would be added to the set while the loop walks it.
    sqlite3_trace_v2(db.Handle(), 0, nullptr, nullptr);
    // With nothing collected the loop below would check nothing and pass.
    ASSERT_FALSE(reads.empty());
    for (const std::string& sql : reads) {
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan,
                                     nullptr),
                  SQLITE_OK)
            << sql;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            // Column 3 of EXPLAIN QUERY PLAN is the readable step: "SCAN ..." is a pass over the
            // rows, "SEARCH ..." goes by an index or key. rfind from position 0 returns 0 exactly
            // when the text starts with "SCAN ".
            const std::string step = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            EXPECT_NE(step.rfind("SCAN ", 0), 0u) << sql << ": " << step;
        }
        sqlite3_finalize(plan);
    }
}

}  // namespace velta::database
