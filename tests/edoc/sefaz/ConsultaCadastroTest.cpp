// The taxpayer registry query (TF_SEFAZ) against a document server on
// 127.0.0.1 that speaks nfe/conscad: active, inactive and multiple
// registrations, other statuses, server exceptions, HTTP errors, time-outs,
// a closed port, and the one-day cache.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "edoc/sefaz/U_SEFAZ.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

namespace {

using velta::testing::FakeHttpServer;

// Runs ConsultaCNPJ against a scripted HTTP server and checks the result code, the fields left in
// XMLCadastro and the rows of the cache table. InfCad builds one registration block, and Resposta
// wraps any number of them in a reply with a status. The query finds the server through the
// company's parameter row, so tests redirect or break it with SQL. A cached reply spares the
// request, so a test that needs a fresh answer must empty or age the cache, or follow a query that
// stored nothing.
const char* const kCaminho = "/ManagerAPIWeb/nfe/conscad";
// Distinctive enough for a text search: AnswersAndFailures looks for it in the reason text, where
// it must not appear.
const char* const kSenha = "s3nh@;secreta";

// Values go into the XML as given, so a caller must escape them itself, as with S&amp;O PAULO. In
// these tests cSit "1" is an active registration and "0" an inactive one.
std::string InfCad(const std::string& cSit, const std::string& ie,
                   const std::string& xMun = "SAO PAULO", const std::string& nome = "ACME") {
    return "<infCad><IE>" + ie + "</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>" + cSit +
           "</cSit><xNome>" + nome +
           "</xNome><xFant>ACME</xFant><xRegApur>NORMAL</xRegApur><CNAE>1011201</CNAE>"
           "<ender><xLgr>RUA A</xLgr><xCpl>SALA 2</xCpl><nro>10</nro><xBairro>CENTRO</xBairro>"
           "<cMun>3550308</cMun><xMun>" +
           xMun + "</xMun><CEP>01001000</CEP></ender></infCad>";
}

// cStat is repeated in the reason, so status 111 gives "Motivo 111". blocos may be empty, for a
// reply without registrations.
std::string Resposta(const std::string& cStat, const std::string& blocos) {
    return "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
           "<verAplic>SP_NFE</verAplic><cStat>" +
           cStat + "</cStat><xMotivo>Motivo " + cStat +
           "</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ>" + blocos + "</infCons></retConsCad>";
}

// The server is a member, so its port is known when SetUp writes it into the parameter row.
class ConsultaCadastroTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) "
            "VALUES (1, 'Frigorífico', '99.888.777/0001-00', 'SP')");
        Exec(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
            "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
            std::to_string(server.Port()) + "', 'grupo 1', 'faturamento', '" + kSenha + "')");
        sefaz = velta::ui::Create<TF_SEFAZ>(&velta::ui::App());
    }
    void TearDown() override {
        velta::ui::Free(sefaz);
        unsetenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO");
        UiTest::TearDown();
    }
    void Exec(const std::string& sql) { banco.Db().ExecSQL(sql); }
    // Gives -1 when the query has no row, which cannot be mistaken for a count of zero.
    double Numero(const std::string& sql) {
        velta::db::Statement s = banco.Db().Prepare(sql);
        s.Bind(velta::db::Params());
        const double v = s.Step() ? s.Value(0).AsFloat() : -1;
        s.Reset();
        return v;
    }
    // The default CNPJ is punctuated on purpose: the request must carry it as 11222333000181.
    int Consulta(const std::string& cnpj = "11.222.333/0001-81") {
        return sefaz->ConsultaCNPJ(1, cnpj, "SP");
    }

    velta::testing::TestDatabase banco;
    FakeHttpServer server;
    TF_SEFAZ* sefaz = nullptr;
};

TEST_F(ConsultaCadastroTest, AnActiveRegistrationIsReadAndServedFromTheCacheThatDay) {
    server.Reply("GET", kCaminho, 200, Resposta("111", InfCad("1", "123456789", "S&amp;O PAULO")),
                 "application/xml");
    ASSERT_EQ(Consulta(), TF_SEFAZ::kAtivo);
    // This is a reference to the form's own record, not a copy, so the field checks come before
    // the next query.
    const TXMLCadastro& c = sefaz->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.MotivoRetorno, "Motivo 111");
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Nome, "ACME");
    // Street and complement are joined with a comma; the number stays out and appears only in the
    // caption below.
    EXPECT_EQ(c.Endereco, "RUA A, SALA 2");
    EXPECT_EQ(c.Cidade, "S&O PAULO");
    EXPECT_EQ(c.CEP, "01001-000");
    EXPECT_EQ(c.RegimeApuracao, "NORMAL");
    EXPECT_EQ(c.CNAE, "1011201");
    EXPECT_EQ(sefaz->R_endereco1.Caption(), "RUA A, SALA 2 10 CENTRO S&O PAULO-SP");

    const auto r = server.OnlyRequest();
    EXPECT_EQ(r.Query("grupo"), "grupo 1");
    // Documents go as digits.
    EXPECT_EQ(r.Query("cnpj"), "99888777000100");
    // Two documents travel together: cnpj is the company that asks, CNPJConsCad the taxpayer asked
    // about.
    EXPECT_EQ(r.Query("CNPJConsCad"), "11222333000181");
    EXPECT_EQ(r.Query("UF"), "SP");
    EXPECT_EQ(r.Header("encode"), "true");
    EXPECT_EQ(r.Header("cnpj"), "99888777000100");
    EXPECT_EQ(r.Header("grupo"), "grupo 1");
    // rfind with position 0 is a prefix test; the encoded credentials after it are not compared.
    EXPECT_EQ(r.Header("Authorization").rfind("Basic ", 0), 0u);
    EXPECT_EQ(r.Header("Cookie"), "");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CACHE_CADASTRO"), 1);

    // The same CNPJ and state again: no request.
    ASSERT_EQ(Consulta(), TF_SEFAZ::kAtivo);
    EXPECT_EQ(server.RequestCount(), 1u);
    // A reply of yesterday and a half is stale: the server is asked again.
    Exec("UPDATE VELTA.CACHE_CADASTRO SET DATA = SYSDATE - 1.5");
    // SYSDATE - 1.5 is 36 hours back, which is an earlier date at any time of day. Half a day back
    // could still fall on today and make the test depend on the clock.
    ASSERT_EQ(Consulta(), TF_SEFAZ::kAtivo);
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(ConsultaCadastroTest, AnswersAndFailures) {
    // guardado tells whether the reply must end up in the cache; nome only labels a failed check.
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        int esperado;
        const char* situacaoRetorno;
        bool guardado;
    };
    // A proper answer is kept even when it is negative, while failures are not, so the next query
    // asks again. The 500 case carries a valid active registration, so the HTTP status alone must
    // reject it.
    const Caso casos[] = {
        {"inativo", 200, Resposta("111", InfCad("0", "1")), TF_SEFAZ::kInativo, "111", true},
        {"não cadastrado", 200, Resposta("259", ""), TF_SEFAZ::kOutraResposta, "259", true},
        {"exceção", 200, "EXCEPTION|EspdManNFeException|Falha; no servidor",
         TF_SEFAZ::kFalhaConsulta, "", false},
        {"401", 401, "nao autorizado", TF_SEFAZ::kFalhaConsulta, "", false},
        {"500", 500, Resposta("111", InfCad("1", "1")), TF_SEFAZ::kFalhaConsulta, "", false},
    };
    for (const Caso& c : casos) {
        // Without this, the reply kept by one case would answer the next, and the row count would
        // not belong to a single case.
        Exec("DELETE FROM VELTA.CACHE_CADASTRO");
        server.Reply("GET", kCaminho, c.status, c.corpo, "application/xml");
        EXPECT_EQ(Consulta(), c.esperado) << c.nome;
        EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, c.situacaoRetorno) << c.nome;
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CACHE_CADASTRO"), c.guardado ? 1 : 0)
            << c.nome;
        EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno.find(kSenha), std::string::npos) << c.nome;
    }
    // The exception's text without its markers.
    server.Reply("GET", kCaminho, 200, "EXCEPTION|EspdManNFeException|Falha; no servidor",
                 "text/plain");
    // The last case stored nothing, so this query reaches the server. Of the three parts between
    // bars only the last is kept, and it loses its semicolon.
    Consulta();
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Falha no servidor");
}

TEST_F(ConsultaCadastroTest, TimeOutAndClosedPortAreFailedQueries) {
    setenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO", "300", 1);
    // The scripted reply is a valid active registration, so only the delay can make the query
    // fail. The limit must stay well below the 1500 ms delay.
    server.Reply("GET", kCaminho, 200, Resposta("111", InfCad("1", "1")), "application/xml");
    velta::peers::Fault lento;
    lento.delay = std::chrono::milliseconds(1500);
    server.ScriptFault("GET", kCaminho, lento);
    EXPECT_EQ(Consulta(), TF_SEFAZ::kFalhaConsulta);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CACHE_CADASTRO"), 0);

    // Relies on nothing listening on port 1 of the local machine. The timed-out query stored
    // nothing, so the cache cannot answer in its place.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '1'");
    EXPECT_EQ(Consulta(), TF_SEFAZ::kFalhaConsulta);
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.empty());

    // No parameters for the company: another answer, with its reason.
    Exec("DELETE FROM VELTA_NFE.PARAMETROS");
    EXPECT_EQ(Consulta(), TF_SEFAZ::kOutraResposta);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
}

TEST_F(ConsultaCadastroTest, SeveralRegistrationsStopAtTheActiveOrTheClientsOwn) {
    // The client's registration has a dot and the reply's does not: 222.222 must match 222222.
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL) "
        "VALUES (1, 'ACME', '11.222.333/0001-81', '222.222')");
    server.Reply("GET", kCaminho, 200,
                 Resposta("112", InfCad("0", "111111", "A", "PRIMEIRA") +
                                     InfCad("0", "222222", "B", "SEGUNDA") +
                                     InfCad("1", "333333", "C", "TERCEIRA")),
                 "application/xml");
    // The first block is neither active nor the client's, so it is passed over. The second is the
    // client's own and ends the search, although the third is active.
    EXPECT_EQ(Consulta(), TF_SEFAZ::kInativo);
    EXPECT_EQ(sefaz->XMLCadastro.IE, "222222");
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "SEGUNDA");

    // Another client: the first active block decides.
    Exec("DELETE FROM VELTA.CACHE_CADASTRO");
    Exec("UPDATE VELTA_FIN.CLIENTE SET INSCRICAO_ESTADUAL = '999'");
    // With 999 no block is the client's, so both inactive ones are passed over and the third
    // decides.
    EXPECT_EQ(Consulta(), TF_SEFAZ::kAtivo);
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "TERCEIRA");
}

TEST_F(ConsultaCadastroTest, LongRepliesAreUsedNotKeptAndADashCityComesFromItsCode) {
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'São Paulo', 'SP', 3550308)");
    std::string longa = Resposta("111", InfCad("1", "1", "-"));
    // Blanks between elements leave the data unchanged and only make the reply longer, so the
    // missing cache row can be put down to its length.
    longa.insert(longa.find("<infCad>"), std::string(4100, ' '));
    server.Reply("GET", kCaminho, 200, longa, "application/xml");
    EXPECT_EQ(Consulta(), TF_SEFAZ::kAtivo);
    // The reply's city is "-", so the name comes from the table through municipality code 3550308.
    // The accents show that it is the table's spelling.
    EXPECT_EQ(sefaz->XMLCadastro.Cidade, "São Paulo");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CACHE_CADASTRO"), 0);
}

}  // namespace
