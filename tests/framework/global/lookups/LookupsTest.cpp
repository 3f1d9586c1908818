// The one-shot look-ups of the global unit on the real schema.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"

using velta::rtl::Variant;

namespace {

// The look-ups take no connection argument, yet they see the rows and the session company set
// through Exec, so they work on the database held here.
class LookupsTest : public ::testing::Test {
protected:
    void Exec(const std::string& sql) { db.Db().ExecSQL(sql); }
    velta::testing::TestDatabase db;
};

TEST_F(LookupsTest, RetornaValorCampoBindsTheKeyAsTextAndAnswersNullWithoutARow) {
    Exec(
        "insert into velta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
        " valor_total, desconto_nota) values (1, 10, 2.5, null)");
    Exec(
        "insert into velta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
        " valor_total) values (2, 10, 7)");

    // A fractional key goes as "2,5" and the database reads it back as 2.5.
    EXPECT_EQ(RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", "VALOR_TOTAL",
                                "", Variant(2.5)),
              Variant(1.0));
    // Numbers come back as floating point, NULL as Null.
    const Variant total = RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "VALOR_TOTAL",
                                            "SEQUENCIAL_ITEM_ENTRADA", "", Variant(2));
    EXPECT_EQ(total.kind(), Variant::Kind::Float);
    EXPECT_EQ(total.AsFloat(), 7);
    EXPECT_TRUE(RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "DESCONTO_NOTA",
                                  "SEQUENCIAL_ITEM_ENTRADA", "", Variant(1))
                    .IsNull());
    // The condition narrows the row; no row is Null, not an error.
    EXPECT_TRUE(RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "VALOR_TOTAL",
                                  "SEQUENCIAL_ITEM_ENTRADA", "VALOR_TOTAL > 10", Variant(2))
                    .IsNull());
    // The condition may be a compound one. Item 2 has 7, which is below 10, so the first half is
    // enough to let its row through.
    EXPECT_EQ(RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "VALOR_TOTAL", "SEQUENCIAL_ITEM_ENTRADA",
                                "VALOR_TOTAL < 10 OR 1 = 0", Variant(2)),
              Variant(7.0));
    // A missing row and a NULL column give the same Null, so a caller cannot tell the absent item
    // 99 from the empty discount of item 1.
    EXPECT_TRUE(RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "VALOR_TOTAL",
                                  "SEQUENCIAL_ITEM_ENTRADA", "", Variant(99))
                    .IsNull());
}

TEST_F(LookupsTest, RetornaValorCampoFindsADateKeyByItsText) {
    Exec(
        "insert into velta_pec.pesagem (id_pesagem, data_criacao) values (5, "
        "to_date('14/03/2024', 'dd/mm/yyyy'))");
    const velta::rtl::TDateTime dia = velta::rtl::EncodeDate(2024, 3, 14);
    // The date is the key here and the id is the answer; the call after it goes the other way and
    // must give a date back, not its text.
    EXPECT_EQ(RetornaValorCampo("VELTA_PEC.PESAGEM", "ID_PESAGEM", "DATA_CRIACAO", "",
                                Variant::FromDateTime(dia)),
              Variant(5.0));
    const Variant data =
        RetornaValorCampo("VELTA_PEC.PESAGEM", "DATA_CRIACAO", "ID_PESAGEM", "", Variant(5));
    EXPECT_EQ(data.kind(), Variant::Kind::DateTime);
    EXPECT_EQ(data.AsDateTime(), dia);
}

TEST_F(LookupsTest, RetornaValoresRegistroGivesEveryColumnAsText) {
    Exec(
        "insert into velta_fis.empresa (codigo_empresa, razao_social, ramo_atividade)"
        " values (3, 'Frigorífico Três', null)");
    const auto row =
        RetornaValoresRegistro("VELTA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE",
                               "CODIGO_EMPRESA", "", Variant(3.0));
    // The answer is a null pointer when no row is found, so the test stops here instead of reading
    // through it.
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Count(), 3);
    // Columns are found by name in any case. The value reads as the text "3", while the type kept
    // beside it is still that of a number.
    EXPECT_EQ(row->ParamByName("codigo_empresa").AsString(), "3");
    EXPECT_EQ(row->ParamByName("CODIGO_EMPRESA").dataType, velta::db::FieldType::Float);
    EXPECT_EQ(row->ParamByName("RAZAO_SOCIAL").AsString(), "Frigorífico Três");
    // A NULL column reads as an empty text, so the text alone does not tell the two apart.
    EXPECT_EQ(row->ParamByName("RAMO_ATIVIDADE").AsString(), "");
    EXPECT_EQ(row->ParamByName("RAMO_ATIVIDADE").direction, velta::db::ParamDirection::InputOutput);

    // Company 3 exists, but its name does not begin with X, so the condition excludes it and there
    // is no row object.
    EXPECT_EQ(RetornaValoresRegistro("VELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                                     "RAZAO_SOCIAL LIKE 'X%'", Variant(3.0)),
              nullptr);
}

TEST_F(LookupsTest, ValorConfiguracaoReadsOneColumnInAnyCase) {
    // The schema comes with a configuration row, which is why an update is enough.
    Exec("update velta.config_velta set calculo_faturamento = 'METODO_C', tabela_pauta = null");
    EXPECT_EQ(ValorConfiguracao("calculo_faturamento"), Variant("METODO_C"));
    // Nothing here sets this column: the 1 comes from the configuration row of the test schema, as
    // a floating-point number.
    EXPECT_EQ(ValorConfiguracao("ATIVA_LOG_AUDITORIA"), Variant(1.0));
    EXPECT_TRUE(ValorConfiguracao("tabela_pauta").IsNull());
    EXPECT_EQ(velta::rtl::VarToStr(ValorConfiguracao("tabela_pauta")), "");

    // A column the table lacks fails in the database.
    EXPECT_THROW(ValorConfiguracao("coluna_que_nao_existe"), velta::rtl::EDatabaseError);

    // Without a configuration row the answer is Null, whereas an unknown column raises.
    Exec("delete velta.config_velta");
    EXPECT_TRUE(ValorConfiguracao("calculo_faturamento").IsNull());
}

TEST_F(LookupsTest, SessionCompanyUserAndClock) {
    // A new session starts at company 1.
    EXPECT_EQ(EmpresaAtual(), Variant(1));
    // The company is kept in the session by the database package. The next reading gives 7, so the
    // first answer was not cached.
    Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(7); END;");
    EXPECT_EQ(EmpresaAtual(), Variant(7));
    // The company comes as an integer, unlike the numeric columns read by RetornaValorCampo, which
    // come as floating point.
    EXPECT_EQ(EmpresaAtual().kind(), Variant::Kind::Integer);

    EXPECT_EQ(UsuarioBanco(), "TESTE");
    EXPECT_GT(CodigoUsuarioBanco(), 0);

    // Either clock may be ahead, hence the absolute value. Date-times count in days, so 1.0 / 24 /
    // 60 is one minute.
    const double diferenca = std::fabs(DataHoraServidor() - velta::rtl::Now());
    EXPECT_LT(diferenca, 1.0 / 24 / 60);  // within a minute
}

TEST_F(LookupsTest, ProximoValorSequenciaTrimsTheNameAndWordsEveryFailure) {
    // Each call uses up a value, so the first one is kept and the next is compared with it. The
    // second name differs in spaces and case and must reach the same sequence.
    const double first = ProximoValorSequencia("  VELTA.SQ_PREFERENCIA_USUARIO ");
    EXPECT_EQ(ProximoValorSequencia("velta.sq_preferencia_usuario"), first + 1);
    try {
        ProximoValorSequencia(" VELTA.SQ_QUE_NAO_EXISTE ");
        // FAIL records the failure and returns from the test; it throws nothing that the catch
        // below could take for the expected error.
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        // The message carries the name without its outer spaces but in the case it was given.
        EXPECT_EQ(e.Message(), "Sequence VELTA.SQ_QUE_NAO_EXISTE não existe!");
    }
    // What is not a sequence's name never reaches the statement.
    for (const char* nome : {"VELTA.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL --", "DUAL;", ""}) {
        // A name that would extend the statement, one with a semicolon and an empty one get the
        // wording of a missing sequence. For the empty name two spaces stand between "Sequence"
        // and "não".
        try {
            ProximoValorSequencia(nome);
            FAIL() << nome;
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(e.Message(),
                      std::string("Sequence ") + velta::rtl::Trim(nome) + " não existe!");
        }
    }
}

// Any other failure is told with its own cause and the sequence's name: a
// transaction already lost here.
TEST_F(LookupsTest, ProximoValorSequenciaPassesAnyOtherCauseOn) {
    velta::db::Database& base = db.Db();
    velta::db::Database::BlocksKeepTransaction umaTransacao(base);
    base.StartTransaction();
    // The block ends the transaction in the database while the caller still counts it as open,
    // which is the state that makes the next statement fail.
    Exec("BEGIN ROLLBACK; END;");
    try {
        ProximoValorSequencia("VELTA.SQ_PREFERENCIA_USUARIO");
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // message begins with the database's own cause.
        EXPECT_EQ(e.Message().rfind("ORA-02091: transaction rolled back", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("(sequence VELTA.SQ_PREFERENCIA_USUARIO)"), std::string::npos)
            << e.Message();
    }
    // Ends the transaction opened above before the fixture is destroyed.
    base.Rollback();
}

TEST_F(LookupsTest, CompanyData) {
    Exec("insert into velta.parameters (name) values ('zeta')");
    Exec("insert into velta.parameters (name) values ('Alfa')");
    // The answer is the first name in order, not the first inserted, and it comes in capitals.
    EXPECT_EQ(NomeInstalacao(), "ALFA");

    Exec(
        "insert into velta_fis.empresa (codigo_empresa, razao_social, ramo_atividade, logotipo)"
        " values (1, 'Frigorífico São João', 'FRIG', null)");
    Exec(
        "insert into velta_fis.empresa (codigo_empresa, razao_social, logotipo)"
        " values (2, 'Outra', 'PNG-BYTES')");
    // Accented letters are raised as well: "São João" becomes "SÃO JOÃO".
    EXPECT_EQ(NomeEmpresa(1), "FRIGORÍFICO SÃO JOÃO");
    // 0 and negative codes stand for all companies and need no row, while an unknown positive code
    // such as 9 gives an empty name.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(NomeEmpresa(9), "");
    EXPECT_EQ(RamoAtividadeEmpresa(1), "FRIG");
    EXPECT_EQ(RamoAtividadeEmpresa(9), "");

    // The logo of the session's company: none while it is Null or absent.
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(2); END;");
    EXPECT_EQ(LogotipoEmpresa(), std::optional<std::string>("PNG-BYTES"));
    Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(9); END;");
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

TEST_F(LookupsTest, LogotipoEmpresaSwallowsFailures) {
    // Renaming the table makes each query on it fail. The logo look-up turns that into no logo,
    // while NomeEmpresa lets the same database error through to its caller.
    Exec("alter table velta_fis.empresa rename to empresa_fora");
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    EXPECT_THROW(NomeEmpresa(1), velta::rtl::EDatabaseError);
}

TEST_F(LookupsTest, MensagemErroBancoFallsBackToTheMessage) {
    // The unique-constraint error is replaced by a wording for the user, without the constraint's
    // name. A text with no known error comes back unchanged.
    EXPECT_EQ(MensagemErroBanco("ORA-00001: unique constraint (VELTA.PK_X) violated"),
              "Registro já cadastrado! Já existe um registro com esta chave.");
    EXPECT_EQ(MensagemErroBanco("Algo que o banco não conhece"), "Algo que o banco não conhece");
}

TEST_F(LookupsTest, RecursoIntegracaoConfigurado) {
    // The first API has a URL and the second has none, though each gets a resource, so the URL
    // alone makes the difference for "Trafegus" below.
    Exec(
        "insert into velta_mat.integracao_api (id_integracao_api, nome, url)"
        " values (1, 'MultiCTe Produção', 'https://multicte.example')");
    Exec(
        "insert into velta_mat.integracao_api (id_integracao_api, nome, url)"
        " values (2, 'Trafegus', null)");
    Exec(
        "insert into velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
        " nome_recurso) values (1, 1, 'EnviarCarga')");
    Exec(
        "insert into velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
        " nome_recurso) values (2, 2, 'Viagem')");
    struct Case {
        const char *api, *recurso;
        bool expected;
    };
    // The API name is matched in part, so "CTE" finds "MultiCTe Produção", but the resource
    // "Enviar" does not find "EnviarCarga". Both must belong to the same API.
    const Case cases[] = {
        {"multicte", "enviarcarga", true},  // any case; the API name is contained
        {"CTE", "EnviarCarga", true},
        {"MultiCTe", "Enviar", false},  // the resource must match whole
        {"Outra", "EnviarCarga", false},
        {"Trafegus", "Viagem", false},  // an API without a URL
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecursoIntegracaoConfigurado(c.api, c.recurso), c.expected)
            << c.api << " / " << c.recurso;
    // This test sets up no right for the form, and the action is allowed.
    EXPECT_TRUE(PermiteAcao("print", "F_Qualquer"));
}

}  // namespace
