#include <gtest/gtest.h>

#include "database/Accounts.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"

namespace velta::database {
namespace {

std::string first(db::Database& db, const std::string& sql, const db::Params& p = {}) {
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    return st.Step() ? rtl::VarToStr(st.Value(0)) : "<none>";
}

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
    EXPECT_EQ(first(*other,
                    "SELECT RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                    "VELTA.PKG_VELTA.GET_EMPRESA"),
              "Sete");
}

TEST(Packages, ErrorWordingOfTheDatabase) {
    testing::TestDatabase t;
    auto& db = t.Db();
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
    EXPECT_EQ(
        first(db, "select velta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", unknown), "");
    // A real unique-key violation gets the wording.
    db.ExecSQL("insert into velta_fis.empresa (codigo_empresa) values (1)");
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
    db.Session().nls.decimalSeparator = '.';
    db.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(first(db, "select to_char(2.5) from dual"), "2,5");
    db.ExecSQL("begin velta.pkg_rpl.enable_replication_mode; end;");
    EXPECT_TRUE(db.Session().replicationMode);
    EXPECT_EQ(first(db, "select velta.pkg_rpl.replication_mode from dual"), "1");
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
    p.CreateParam("DADOS").SetAsString("2,5");
    t.Db().ExecSQL(
        "INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )", p);
    p.ParamByName("DADOS").SetAsString("15/03/2024");
    t.Db().ExecSQL("INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
                   p);
    EXPECT_EQ(first(t.Db(), "select sum(numero) * 2 from velta.clausula_in where chave = 9"), "5");
    EXPECT_EQ(first(t.Db(), "select to_char(max(data), 'yyyy-mm-dd') from velta.clausula_in"),
              "2024-03-15");
    EXPECT_EQ(first(*other, "select count(*) from velta.clausula_in where chave = 9"), "0");
}

}  // namespace
}  // namespace velta::database
