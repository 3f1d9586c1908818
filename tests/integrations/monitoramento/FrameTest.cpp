// The console's call frame: the bearer token kept 120 minutes, secrets
// masked, the resource checks, the status texts of a failed call, the log
// writer and the JSON value look-up.

#include <gtest/gtest.h>

#include "MonitoramentoFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds to the shared fixture a clock that can be pinned and a stored token of chosen age. Tests on
// company 82 exercise the login and the log writer; those on company 81 exercise the vehicle
// search that the send button starts.
class FrameTest : public MonitoramentoTest {
protected:
    // The clock override lives outside the fixture object, so it has to be cleared here or later
    // tests in the same process would still see the pinned time.
    void TearDown() override {
        rtl::ClearClockOverride();
        MonitoramentoTest::TearDown();
    }
    // The login resource's pointer `minutos` ago and a token kept.
    void TokenGuardado(int minutos) {
        // The token sits on the API row but its age is read from the login resource's pointer, so
        // a stored token needs both updates.
        Exec(
            "UPDATE VELTA_MAT.INTEGRACAO_API SET TOKEN = 'tok-guardado' WHERE "
            "ID_INTEGRACAO_API = 15802");
        // Date values count in days, so minutes are divided by 1440. The 24.0 keeps that in
        // floating point; with integers 119 / 1440 would be 0. With the clock at 15:00, 119
        // minutes gives a pointer of 13:01.
        Exec("UPDATE VELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '" +
             rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now() - minutos / (24.0 * 60)) +
             "' WHERE ID_INTEGRACAO_RECURSO = 15821");
    }
};

TEST_F(FrameTest, OTokenValeCentoEVinteMinutosDepoisDoPonteiroDoLogin) {
    // Pinned before TokenGuardado, which works the pointer out from the current time, and so that
    // the new pointer can be compared as exact text further down.
    rtl::SetClockOverride(rtl::EncodeDateTime(2026, 12, 19, 15, 0, 0, 0));
    TokenGuardado(119);
    auto& f = Abre(82, kPathFind);
    EXPECT_TRUE(f.Autenticacao(15802, "Authenticate"));
    // Success with no request at all shows that the stored token was used.
    EXPECT_EQ(peer.RequestCount(), 0u);

    // The same form is asked again after only the database changed, so Autenticacao has to read
    // the pointer afresh on each call. At 121 minutes the token is too old and one login follows.
    TokenGuardado(121);
    EXPECT_TRUE(f.Autenticacao(15802, "Authenticate"));
    ASSERT_EQ(peer.TokensIssued(), 1);
    const std::string novo =
        Texto("SELECT TOKEN FROM VELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 15802");
    // A prefix test: rfind with position 0 returns 0 only when the text starts with "pf-". The
    // stored token began with "tok-", so this proves it was replaced.
    EXPECT_EQ(novo.rfind("pf-", 0), 0u);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Atualização Token INCLUSÃO|Integração Concluida|{\"token\":\"***\"}"}));
    // The pointer moved: the next window starts now.
    EXPECT_EQ(Texto("SELECT PONTEIRO_INTEGRACAO FROM VELTA_MAT.INTEGRACAO_RECURSO WHERE "
                    "ID_INTEGRACAO_RECURSO = 15821"),
              "19/12/2026 15:00:00");
    // The login body went with the password; the log keeps neither it nor
    // the token.
    EXPECT_NE(peer.Requests().at(0).body.find(kSenha), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE INSTR(JSON_ENVIO, '" +
                    std::string(kSenha) + "') > 0 OR INSTR(JSON_RETORNO, '" + novo + "') > 0"),
              0);
    // No filter is needed, since the log was just shown to hold a single row. The user and
    // operation codes stay readable and only the password's field is masked.
    EXPECT_EQ(Texto("SELECT JSON_ENVIO FROM VELTA_MAT.INTEGRACAO_LOG"),
              R"({"operationCode":"OP-81","userCode":"velta","uuid":"***"})");
}

// The peer keeps the password it was built with, so changing the one in the database makes it
// refuse the login. The press on the send button must then stop at authentication, leaving the
// load's status at 0.
TEST_F(FrameTest, UmLoginRecusadoNaoMoveOPonteiroENaoMostraOSegredo) {
    Exec(
        "UPDATE VELTA_MAT.INTEGRACAO_API SET SENHA = 'outra-senha' WHERE ID_INTEGRACAO_API = "
        "15802");
    auto& f = Abre(82, kPathFind);
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Erro ao executar {\"message\":\"invalid credentials\"}"))
        << ::testing::PrintToString(Linhas());
    // NVL turns a null pointer into "-", which proves that the row exists and its pointer is still
    // unset.
    EXPECT_EQ(Texto("SELECT NVL(PONTEIRO_INTEGRACAO, '-') FROM VELTA_MAT.INTEGRACAO_RECURSO "
                    "WHERE ID_INTEGRACAO_RECURSO = 15821"),
              "-");
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Atualização Token Falha INCLUSÃO|Integração Pendente (Falha)|"
                         "{\"message\":\"invalid credentials\"}"}));
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE INSTR(JSON_ENVIO, "
                    "'outra-senha') > 0"),
              0);
    EXPECT_EQ(Status(kPathFind), "0");
}

TEST_F(FrameTest, RecursoAusenteOuSemCredenciaisNaoEnviaNada) {
    struct Caso {
        const char* sql;
        const char* linha;
    };
    // The cases build on each other, because nothing is restored between them: the second runs
    // with BuscarVeiculo still deleted and must report the missing login credentials all the same.
    const Caso casos[] = {
        {"DELETE FROM VELTA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'BuscarVeiculo'",
         "255|Atenção, recurso BuscarVeiculo não parametrizado na API 15801, verifique no "
         "console de Integração."},
        {"UPDATE VELTA_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 15801",
         "255|Atenção, recurso login não parametrizado no Console de Integração"},
    };
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = "
        "15801");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        Exec(c.sql);
        // Abre frees the previous form and creates a new one, so lines from an earlier case cannot
        // satisfy this case's check.
        auto& f = Abre(81, kTrafegus);
        Click(f.btn_Envia);
        EXPECT_TRUE(TemLinha(c.linha)) << ::testing::PrintToString(Linhas());
        EXPECT_EQ(peer.RequestCount(), 0u);
        EXPECT_EQ(Status(kTrafegus), "0");
    }
}

TEST_F(FrameTest, UmaBuscaComErroOuSemRespostaDeixaUmaLinhaDeFalha) {
    struct Caso {
        // Without a value no HTTP status is scripted, and the form is expected to end with a
        // status code of 0.
        std::optional<int> status;
        std::chrono::milliseconds atraso;
        // Null where the case checks only the log row and not the text on screen.
        const char* linha;
        const char* log;
        std::optional<std::string> corpo = std::nullopt;
        bool fecha = false;
    };
    // The middle part of each expected row follows the HTTP status, the last part the outcome of
    // the search. A 200 whose body is an array is therefore logged as "Integração Concluida" and
    // still ends in "Falha".
    const Caso casos[] = {
        {std::nullopt, std::chrono::milliseconds(0), nullptr,
         "BuscarVeiculo Placa: RVD3C45 INCLUSÃO|ERRO DESCONHECIDO|Falha", std::nullopt, true},
        {200, std::chrono::milliseconds(0),
         "255|Atenção! Falha na Busca de Veículo - [{\"codigo\":1}]",
         "BuscarVeiculo Placa: RVD3C45 INCLUSÃO|Integração Concluida|Falha",
         std::string(R"([{"codigo":1}])")},
        {404, std::chrono::milliseconds(0),
         "255|Falha de Comunicação, verifique a URL no Cadastro de API",
         "BuscarVeiculo Placa: RVD3C45 INCLUSÃO|Integração Pendente (Cliente)|Falha"},
        {401, std::chrono::milliseconds(0),
         "255|Acesso não Autorizado, verifique as Credenciais no Cadastro de API",
         "BuscarVeiculo Placa: RVD3C45 INCLUSÃO|Integração Pendente (Cliente)|Falha"},
        {std::nullopt, std::chrono::milliseconds(1500), nullptr,
         "BuscarVeiculo Placa: RVD3C45 INCLUSÃO|ERRO DESCONHECIDO|Falha"},
    };
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = "
        "15801");
    for (const Caso& c : casos) {
        // Emptied for each case so that Log() can be compared with exactly one row.
        Exec("DELETE FROM VELTA_MAT.INTEGRACAO_LOG");
        peers::Fault falha;
        falha.status = c.status;
        falha.delay = c.atraso;
        falha.body = c.corpo;
        falha.closeWithoutReply = c.fecha;
        peer.ScriptFault("GET", "/trafegus/veiculo/RVD3C45", falha);
        auto& f = Abre(81, kTrafegus);
        // Has to come after Abre, which sets 2000 ms. The slow case answers after 1500 ms, so it
        // times out under 300 ms but would get through under the fixture's own limit.
        f.TempoLimite = std::chrono::milliseconds(300);
        Click(f.btn_Envia);
        if (c.linha != nullptr) {
            EXPECT_TRUE(TemLinha(c.linha)) << ::testing::PrintToString(Linhas());
        }
        EXPECT_EQ(Log(), std::vector<std::string>{c.log});
        EXPECT_EQ(f.vStatusCode, c.fecha ? 0 : c.status.value_or(0));
        EXPECT_EQ(Status(kTrafegus), "0");
    }
}

TEST_F(FrameTest, SemASequenciaDoLogAOperacaoFalhaComOTexto) {
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = "
        "15801");
    // The peer knows the vehicle, so the search itself can succeed and the missing sequence is
    // what makes the operation fail.
    peer.Know("veiculo", "RVD3C45", 9);
    Exec("DROP SEQUENCE VELTA_MAT.SQ_INTEGRACAO_LOG");
    auto& f = Abre(81, kTrafegus);
    // Registered before the click because the message appears while the click is being handled.
    // The same text must also reach the console's log.
    ui->ExpectMessage("Sequence velta_mat.sq_integracao_log não existe!");
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Sequence velta_mat.sq_integracao_log não existe!"))
        << ::testing::PrintToString(Linhas());
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG"), 0);
}

TEST_F(FrameTest, OLogCortaORetornoEm2000CaracteresEPoupaOPonteiroDeObterRotas) {
    Exec(
        "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
        "NOME_RECURSO, STORED_PROCEDURE) VALUES (15899, 15802, 'obterRotas', '/rotas')");
    auto& f = Abre(82, kPathFind);
    // Each "ç" takes two bytes in UTF-8, so the text has 2500 characters in 5000 bytes. A cut at
    // 2000 bytes would leave 1000 characters; the expected length of 2000 shows that the limit
    // counts characters. The sent text keeps all 2500.
    std::string longo;
    for (int i = 0; i < 2500; ++i)
        longo += "ç";
    f.GravaLogIntegracao("obterRotas", 0, "Rotas", longo, longo, "15821", 200, 15802);
    EXPECT_EQ(Conta("SELECT LENGTH(JSON_RETORNO) FROM VELTA_MAT.INTEGRACAO_LOG"), 2000);
    EXPECT_EQ(Conta("SELECT LENGTH(MENSAGEM_RETORNO) FROM VELTA_MAT.INTEGRACAO_LOG"), 2000);
    EXPECT_EQ(Conta("SELECT LENGTH(JSON_ENVIO) FROM VELTA_MAT.INTEGRACAO_LOG"), 2500);
    // The call reported status 200, yet the pointer stays null: for this resource a successful log
    // entry does not move it.
    EXPECT_EQ(Texto("SELECT NVL(PONTEIRO_INTEGRACAO, '-') FROM VELTA_MAT.INTEGRACAO_RECURSO "
                    "WHERE ID_INTEGRACAO_RECURSO = 15899"),
              "-");
    // A resource the API does not have gets no row.
    f.GravaLogIntegracao("naoExiste", 0, "", "x", "y", "15821", 200, 15802);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG"), 1);
}

// A plain TEST, since the function is static and needs neither form nor database.
TEST(MonitoramentoJson, getCamposJsonStringAchaOPrimeiroValorEscalar) {
    struct Caso {
        const char* json;
        const char* campo;
        const char* valor;
    };
    // The rows fix the search rules. Nested objects are entered, but of an array only the first
    // element, so a "codigo" in the second one gives an empty result. Names match without regard
    // to case or outer blanks, and an empty value is passed over, which is why the fifth row
    // yields 7. A top-level array or text that is not JSON gives an empty string.
    const Caso casos[] = {
        {R"({"data": {"id": 5}, "success": true})", "success", "true"},
        {R"({"data": {"id": 5}, "success": true})", "id", "5"},
        {R"({"itens": [{"id": 1}, {"id": 2}]})", "id", "1"},
        {R"({"itens": [{"x": 1}, {"codigo": 2}]})", "codigo", ""},
        {R"({"a": {"CODIGO": ""}, "Codigo ": "7"})", "codigo", "7"},
        {R"({"nome": "João Ção"})", "nome", "João Ção"},
        {R"([{"codigo": 1}])", "codigo", ""},
        {"não é json", "codigo", ""},
        {"", "codigo", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::getCamposJsonString(c.json, c.campo), c.valor)
            << c.json << " " << c.campo;
}

}  // namespace

namespace {

// Ravex's token: the password grant as a standard form, the token stored
// and masked in the log, whose sent text is "{}".
TEST_F(FrameTest, ORavexPedeOTokenPelaConcessaoDeSenha) {
    // The layout letter on the company's parameters selects the provider, as the caption check
    // confirms. Ravex is given API 15802 here, so the credentials set by the fixture apply to it
    // too.
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', ID_API_RAVEX = 15802 WHERE "
        "CODIGO_EMPRESA = 82");
    Exec(
        "UPDATE VELTA_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = '/ravex/token' WHERE "
        "ID_INTEGRACAO_RECURSO = 15821");
    auto& f = Abre(82, kPathFind);
    EXPECT_EQ(f.Caption(), "Integração Monioramento de Viagem - Ravex");
    EXPECT_TRUE(f.Autenticacao(15802, "Authenticate"));
    const auto pedidos = peer.Requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // Only the start is compared, so a charset after the media type is accepted.
    EXPECT_EQ(pedidos[0].Header("Content-Type").rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_EQ(pedidos[0].Field("grant_type"), "password");
    EXPECT_EQ(pedidos[0].Field("username"), "velta");
    EXPECT_EQ(Texto("SELECT TOKEN FROM VELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 15802")
                  .rfind("pf-", 0),
              0u);
    EXPECT_EQ(Texto("SELECT JSON_ENVIO || '|' || JSON_RETORNO FROM VELTA_MAT.INTEGRACAO_LOG"),
              R"({}|{"access_token":"***","token_type":"bearer"})");
}

}  // namespace
