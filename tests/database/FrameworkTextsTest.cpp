// The framework's own SQL texts, as the screens send them, on the real schema.
#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"

namespace velta::database {
namespace {

// Flattens a whole result into one text: columns joined by "|", rows by ";", and a null shown as
// "<null>". Two rows of two columns come out as "a|1;b|<null>". A result without rows gives "", so
// a caller can tell no row from a row holding null.
std::string rows(db::Database& db, const std::string& sql, const db::Params& p = {}) {
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    std::string out;
    while (st.Step()) {
        if (!out.empty())
            out += ';';
        for (int i = 0; i < st.ColumnCount(); ++i)
            out += (i ? "|" : "") +
                   (st.IsNull(i) ? std::string("<null>") : rtl::VarToStr(st.Value(i)));
    }
    return out;
}

TEST(FrameworkTexts, SessionHandOffLookupsAndAudit) {
    testing::TestDatabase t;
    auto& db = t.Db();
    // SYSDATE is compared as text further down, so the clock has to stand still;
    // ClearClockOverride at the end of the test undoes it for the tests that follow.
    rtl::SetClockOverride(rtl::EncodeDateTime(2024, 3, 15, 9, 0, 0, 0));
    db.ExecSQL(
        "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*SERVER NAME', "
        "'base', 3)");
    db.ExecSQL(
        "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*USER NAME', 'ana', "
        "1)");
    // The row that the LIKE pattern must leave out, both in the ordered select and in the delete,
    // which reports 2 rows and not 3.
    db.ExecSQL("insert into velta.velta_session (name, c_value, n_value) values ('OUTRO', 'x', 2)");
    EXPECT_EQ(
        rows(db, "select * from velta.velta_session where name like '*BDE*%' order by n_value"),
        "*BDE*USER NAME|ana|1;*BDE*SERVER NAME|base|3");
    EXPECT_EQ(db.ExecSQL("delete velta.velta_session where name like '*BDE*%'"), 2);

    EXPECT_EQ(rows(db, "SELECT calculo_faturamento FROM VELTA.CONFIG_VELTA"), "METODO_A");
    EXPECT_EQ(rows(db, "select user \"USER\" from dual"), "TESTE");
    EXPECT_EQ(rows(db, "select uid \"CODIGO_USER\" from dual"), "1");
    EXPECT_EQ(rows(db, "SELECT SYSDATE \"Data\" FROM DUAL"), "15/03/2024 09:00:00");
    EXPECT_EQ(rows(db, "SELECT VELTA.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL"), "1");
    // An aggregate returns one row even when it has nothing to aggregate, hence "<null>" here; the
    // LOGOTIPO query below finds no company row at all and gives "".
    EXPECT_EQ(rows(db, "select UPPER(min(name)) NAME from VELTA.parameters"), "<null>");
    EXPECT_EQ(rows(db,
                   "SELECT LOGOTIPO FROM VELTA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
                   "VELTA.PKG_VELTA.GET_EMPRESA"),
              "");

    db.ExecSQL(
        "insert into velta_mat.integracao_api (id_integracao_api, nome, url) values (1, 'ApiSul "
        "Log', 'https://x')");
    db.ExecSQL(
        "insert into velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso) values (1, 1, 'Viagem')");
    // Both sides go through UPPER: "VIAGEM" meets 'Viagem', and "sul" is looked for as %SUL%
    // inside 'APISUL LOG'.
    db::Params p;
    p.CreateParam("NomeRecurso").SetAsString("VIAGEM");
    p.CreateParam("nomeApi").SetAsString("sul");
    EXPECT_EQ(rows(db,
                   "select 1\n from velta_mat.integracao_api     ia\n ,    "
                   "velta_mat.integracao_recurso ir\nwhere upper(ir.nome_recurso) = "
                   "upper(:NomeRecurso)\n  and ir.id_integracao_api   = ia.id_integracao_api\n  "
                   "and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')\n  and ia.url     "
                   "            is not null",
                   p),
              "1");

    db::Params log;
    log.CreateParam("form").SetAsString("F_Nota_Faturada");
    log.CreateParam("action").SetAsString("insert");
    log.CreateParam("log").SetAsString("(Inclusão) - Usuário: TESTE");
    // The inner block swallows its errors, so a failed insert would not throw from ExecSQL; the
    // select that follows is what proves the row was written.
    db.ExecSQL(
        "begin\n begin\n  insert into VELTA.LOG_VELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n "
        "   values (USER, sysdate, :form, :action, :log ); \n  commit;\n EXCEPTION WHEN others "
        "THEN\n   null;\n end;\nend;",
        log);
    EXPECT_EQ(rows(db, "select usuario, data, form, action, observacao from velta.log_velta"),
              "TESTE|15/03/2024 09:00:00|F_Nota_Faturada|insert|(Inclusão) - Usuário: TESTE");
    rtl::ClearClockOverride();
}

TEST(FrameworkTexts, KeyListWriterAndReader) {
    testing::TestDatabase t;
    auto& db = t.Db();
    db.ExecSQL(
        "insert into velta_fis.empresa (codigo_empresa, razao_social) values (15, 'Quinze')");
    db.ExecSQL(
        "insert into velta_fis.empresa (codigo_empresa, razao_social) values (16, 'Dezesseis')");
    db::Params clear;
    clear.CreateParam("Chave").SetAsInteger(0);
    db.ExecSQL("DELETE VELTA.CLAUSULA_IN WHERE CHAVE = :Chave", clear);
    // Each name brings its own closing parenthesis, because the loop pastes it between "( CHAVE ,
    // " and "VALUES". The same text "15" goes once to the number column and once to the character
    // column.
    const std::pair<const char*, const char*> values[] = {{"NUMERO ) ", "15"},
                                                          {"CARACTER ) ", "15"}};
    for (const auto& [column, value] : values) {
        db::Params p;
        p.CreateParam("CHAVE").SetAsInteger(0);
        p.CreateParam("DADOS").SetAsString(value);
        db.ExecSQL(std::string("INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , \n") + column +
                       "\nVALUES ( :CHAVE , :DADOS )",
                   p);
    }
    // On a file the values keep the kinds they were written with (a server's
    // columns have one type each).
    if (!testing::OnServer()) {
        // typeof is a function of SQLite. The text "15" became an integer in NUMERO and stayed
        // text in CARACTER; the column an insert does not name is null. Sorting puts "integer"
        // before "null", which fixes the row order.
        EXPECT_EQ(
            rows(db, "select typeof(numero), typeof(caracter) from velta.clausula_in order by 1"),
            "integer|null;null|text");
    }
    // The CARACTER row has a null NUMERO, so the subselect yields 15 and null; company 16 compared
    // with these is unknown, not true, and stays out.
    EXPECT_EQ(rows(db,
                   "select razao_social from velta_fis.empresa where codigo_empresa in ( SELECT "
                   "NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)"),
              "Quinze");
    // A section switched off is one comment; its doubled colons make no parameters.
    const char* switchedOff =
        "select count(*) from velta_fis.empresa where 1 = 1 /*CRITERIO-01(R) AND codigo_empresa in "
        "( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = ::chave ) CRITERIO-01(R)*/";
    EXPECT_EQ(rows(db, switchedOff), "2");
}

}  // namespace
}  // namespace velta::database
