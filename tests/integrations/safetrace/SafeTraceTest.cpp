// The traceability sender on the demo's load 54000 of company 87: each
// qualifying order's record built from the production and livestock
// tables, stored, and sent through the tree's plug-in to the SafeTrace
// receiver on 127.0.0.1; refusals, missing parameters, a missing or unsafe
// plug-in and records that cannot be filled.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "integrations/U_IntegracaoSafeTrace.h"
#include "integrations/safetrace/DadosSafeTrace.h"
#include "peers/safetrace/SafeTracePeer.h"
#include "platform/db/Database.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;

// Runs the traceability sender from the database to the receiver and checks what each outcome
// leaves behind. A send reads the parameters, builds and stores one record for each order, then
// loads the plug-in, which delivers the records of active orders. The point where it stops decides
// the traces: missing parameters write nothing, while later failures leave the load pending and
// queue a notification. The fixture gives each test its own database, receiver and private plug-in
// folder, and the parameterised suites each alter one thing in that working state. The receiver
// and the stored parameters share this password.
constexpr const char* kSenhaSafeTrace = "Rastr3io-S3gr3do!";

class SafeTraceTest : public UiTest {
protected:
    // Builds a state in which a send succeeds: demo data, a running receiver, parameters that
    // point to it and a plug-in in a folder only the owner can change. The tests then spoil one
    // part of it.
    void SetUp() override {
        std::vector<std::string> scripts = {database::demo::DemoDataScript()};
        // The subsystem scripts are recognised by a heading inside their text, so these strings
        // must match the headings of the demo scripts.
        for (const std::string& script : database::demo::DemoSubsystemScripts())
            if (script.find("-- Route planning and the trip services") != std::string::npos ||
                script.find("-- Traceability sending: company 87") != std::string::npos)
                scripts.push_back(script);
        // The base script plus the two selected ones. A heading that no longer matches stops the
        // test here and not later with missing tables or rows.
        ASSERT_EQ(scripts.size(), 3u);
        for (const std::string& script : scripts)
            for (const std::string& comando : db::SplitScript(script))
                Exec(comando);
        receptor.Start();
        // The URL is read after Start(). The password is stored with blanks around it while the
        // receiver expects it bare, so a successful send also shows that the sender trims it.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET URL_SAFE_TRACE = '" + receptor.Url() +
             "', SENHA_SAFE_TRACE = '  " + kSenhaSafeTrace + " ' WHERE CODIGO_EMPRESA = 87");
        // The process id and the test name keep runs that happen at the same time in separate
        // folders.
        pasta = fs::temp_directory_path() /
                ("velta-safetrace-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta);
        // The name of a parameterised test contains a slash, which adds a level to the path;
        // create_directories makes the levels that are missing.
        fs::create_directories(pasta);
        // Replaces the permissions left by the umask with owner-only ones, because the sender
        // refuses a plug-in whose folder others can change.
        fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::replace);
        plugin = pasta / "libvelta_safetrace_envio.so";
        // A copy is used so that a test can alter the file's permissions without touching the
        // built plug-in.
        fs::copy_file(VELTA_SAFETRACE_PLUGIN_FILE, plugin);
        fs::permissions(plugin, fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
        setenv("VELTA_SAFETRACE_PLUGIN", plugin.c_str(), 1);
    }
    // The folder gets the owner's full permissions back before it is deleted. The overloads taking
    // an error code are used, so a failed clean-up does not throw out of the tear-down.
    void TearDown() override {
        UiTest::TearDown();
        receptor.Stop();
        unsetenv("VELTA_SAFETRACE_PLUGIN");
        std::error_code erro;
        fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::replace, erro);
        fs::remove_all(pasta, erro);
    }
    void Exec(const std::string& sql) { base.Db().ExecSQL(sql); }
    // Returns the first column of the first row. The marker "<nenhum>" sets a query without rows
    // apart from one whose value is empty.
    std::string Valor(const std::string& sql) {
        db::Statement s = base.Db().Prepare(sql);
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : "<nenhum>";
        s.Reset();
        return v;
    }
    // The send's failure text; empty when it returned.
    std::string Envia() {
        // Starts with a filler so that the checks for an empty text prove the sender cleared it,
        // both when it returns and when it throws.
        std::string texto = "qualquer";
        try {
            EnviaRomaneioSafeTrace(texto, true, 54000, 87);
        } catch (const std::exception& e) {
            EXPECT_TRUE(texto.empty());
            return e.what();
        }
        EXPECT_TRUE(texto.empty());
        return {};
    }
    // Reads status, send date and user as one text: "E|D|U" is a sent load, "P|-|-" one that is
    // pending and was never sent.
    std::string Situacao() {
        return Valor(
            "SELECT SITUACAO || '|' || NVL2(DATA_ENVIO, 'D', '-') || '|' || "
            "NVL2(USUARIO_ENVIO, 'U', '-') FROM VELTA_VEN.SAFETRACE WHERE "
            "SEQUENCIAL_ROMANEIO = 54000");
    }
    // The count is returned as text, so it is compared with "0" and not with 0.
    std::string Notificacoes() { return Valor("SELECT COUNT(1) FROM VELTA.NOTIFICACAO"); }
    static bool Contem(const std::string& texto, const std::string& parte) {
        return texto.find(parte) != std::string::npos;
    }

    // On file: the sender's own connection shares it.
    testing::TestDatabase base{true};
    // Accepts the password without the blanks that the stored parameter has around it.
    peers::SafeTracePeer receptor{"velta", kSenhaSafeTrace};
    fs::path pasta;
    fs::path plugin;
};

TEST_F(SafeTraceTest, TheActiveOrderIsStoredAndSentAndTheLoadMarkedSent) {
    EXPECT_EQ(Envia(), "");
    EXPECT_EQ(Situacao(), "E|D|U");
    // An ASSERT, since the next line takes the first element.
    ASSERT_EQ(receptor.Received().size(), 1u);
    const std::string xml = receptor.Received()[0];
    // What is sent is the order's stored text; the inactive branch's order
    // is stored too, never sent.
    EXPECT_EQ(xml, Valor("SELECT XML_REMESSA FROM VELTA_VEN.SAFETRACE_PEDIDO WHERE "
                         "SEQUENCIAL_PEDIDO = 54000"));
    // Reads as two stored orders, then the lowest status and the lowest manual flag joined without
    // a bar.
    EXPECT_EQ(Valor("SELECT COUNT(1) || '|' || MIN(SITUACAO) || MIN(ENVIADO_MANUAL) FROM "
                    "VELTA_VEN.SAFETRACE_PEDIDO"),
              "2|E0");
    // rfind with position 0 matches only at the very start, so this fixes the declaration, the
    // order header and the opening of the first entry.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<pedido><tipoProteina>BOVINO</tipoProteina>"
                        "<numeroPedido>54000</numeroPedido><emailRetorno>rastreio@frigodemo."
                        "example</emailRetorno><sifFrigorifico>1234</sifFrigorifico>"
                        "<siglaWebService>SAFETRACE</siglaWebService><entradas><entrada>",
                        0),
              0u)
        << xml;
    // The load's row keeps the last stored order's text under pedidos.
    EXPECT_EQ(Valor("SELECT SUBSTR(XML_REMESSA, 1, 60) FROM VELTA_VEN.SAFETRACE"),
              "<?xml version=\"1.0\"?>\n<pedidos><pedido><tipoProteina>BOVINO<");
    // Order 54001 is the one stored last, so its number has to appear in the load's text although
    // it was not sent.
    EXPECT_TRUE(Contem(Valor("SELECT XML_REMESSA FROM VELTA_VEN.SAFETRACE"),
                       "<numeroPedido>54001</numeroPedido>"));
    // The fragments break off where a calendar date or the name of a time zone member's content
    // would vary, and resume at the fixed part, such as " 00:00:00 UTC". Each is searched for on
    // its own, so their relative order is not checked. The weights show the expected form: 1250.5
    // becomes "1,250.500" and 12 becomes "12.000".
    for (const char* parte : {
             // the entry: the quarter deboned in table 54000
             "<codigoArquivo>1</codigoArquivo><numeroPedido>54000</numeroPedido><dataAbate>",
             " 00:00:00 UTC</dataAbate><loteAbate>7</loteAbate><sequencialAbateLote>12"
             "</sequencialAbateLote><sexo>M</sexo><idBanda>1</idBanda><qtdeDentes>4</qtdeDentes>"
             "<acabamento>Mediana</acabamento><pesoCarcacaQuente>1,250.500</pesoCarcacaQuente>",
             " 09:00:00 UTC</dataDesossa><loteDesossa>54000</loteDesossa><nomeQuarto>Dianteiro"
             "</nomeQuarto><sifFrigorifico>1234</sifFrigorifico>",
             "<cnpjFrigorifico>11222333008751</cnpjFrigorifico><ufFrigorifico>GO</ufFrigorifico>",
             "<nomePropriedade>Fazenda Boa Vista</nomePropriedade><razaoSocialPropriedade>José "
             "Pecuarista</razaoSocialPropriedade><cnpjPropriedade>52998224725</cnpjPropriedade>"
             "<ufPropriedade>GO</ufPropriedade><nirfPropriedade>1234567</nirfPropriedade>"
             "<municipioPropriedade>Rio Verde</municipioPropriedade><latitudePropriedade>"
             "-17.7923</latitudePropriedade>",
             "<CAR>GO-5218805-A1B2</CAR><codPropriedade>54000</codPropriedade><nfPropriedade>"
             "1502</nfPropriedade><GTA>880011</GTA><sifDesossa>1234</sifDesossa></entrada>"
             "</entradas><caixas><caixa>",
             // the boxes: EAN of standard 13, else the barcode; weights
             "<codigoArquivo>2</codigoArquivo><numeroPedido>54000</numeroPedido><codigoProduto>"
             "7891234567895</codigoProduto><nomeProduto>Acém bovino resfriado emb</nomeProduto>"
             "<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto><idCaixa>202605400000000"
             "</idCaixa>",
             " 12:00:00 UTC</dataDesossa><loteDesossa><inter>",
             " UTC</inter></loteDesossa><sifFrigorifico>1234</sifFrigorifico><numeroNota>540001"
             "</numeroNota><palete>54000</palete><cnpjDestino>4123456000108</cnpjDestino></caixa>",
             "<codigoProduto>789100000017</codigoProduto><nomeProduto>Paleta bovina resfriada"
             "</nomeProduto><pesoLiquidoProduto>12.000</pesoLiquidoProduto>",
         })
        EXPECT_TRUE(Contem(xml, parte)) << parte << "\n" << xml;
    // The password goes to the receiver only.
    EXPECT_FALSE(Contem(Valor("SELECT XML_REMESSA FROM VELTA_VEN.SAFETRACE"), kSenhaSafeTrace));
    // Checks only the HTTP Basic scheme and leaves the encoded credentials out of the test.
    EXPECT_EQ(receptor.Http().Requests()[0].Header("Authorization").rfind("Basic ", 0), 0u);
    EXPECT_EQ(Notificacoes(), "0");

    // A second send regenerates and replaces, never duplicates.
    EXPECT_EQ(Envia(), "");
    // The receiver gets the record twice, while the tables keep one load row and two order rows.
    EXPECT_EQ(receptor.Received().size(), 2u);
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELTA_VEN.SAFETRACE"), "1");
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELTA_VEN.SAFETRACE_PEDIDO"), "2");
}

// One way of being refused; nome also becomes the suffix of the test's name.
struct CasoRecusa {
    const char* nome;
    const char* resposta;  // scripted answer; null: a wrong password
    const char* erro;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoRecusa& c, std::ostream* os) {
    *os << c.nome;
}

// Adds the parameter to the common fixture, so every case gets a fresh database, receiver and
// plug-in folder.
class RecusaSafeTraceTest : public SafeTraceTest,
                            public ::testing::WithParamInterface<CasoRecusa> {};

// The record is built and stored before the receiver answers, so a refusal leaves a load row to
// mark and a notification that refers to it.
TEST_P(RecusaSafeTraceTest, ARefusalLeavesTheLoadPendingAndQueuesTheNotification) {
    const CasoRecusa& c = GetParam();
    // A scripted answer makes the receiver refuse an otherwise correct request. Without one the
    // stored password is changed, so the refusal comes from the receiver's own authentication.
    if (c.resposta != nullptr)
        receptor.ScriptAnswer(c.resposta);
    else
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'errada' WHERE CODIGO_EMPRESA "
            "= 87");
    // The error is wrapped with the order's number at the end, for example "Falha no envio do XML.
    // Erro: FALHA estrutura Pedido: 54000".
    EXPECT_EQ(Envia(), std::string("Falha no envio do XML. Erro: ") + c.erro + " Pedido: 54000");
    // Stored, then left pending with no send stamp.
    EXPECT_EQ(Situacao(), "P|-|-");
    // The columns are joined so that one comparison covers the whole notification. The process id
    // 54000, the subject and the message come from the text template, and the message ends in the
    // bare error without the order suffix.
    EXPECT_EQ(Valor("SELECT TIPO || '|' || TABELA || '|' || ENVIADO || '|' || CODIGO_EMPRESA || "
                    "'|' || ID_PROCESSO_NOTIFICACAO || '|' || REMETENTE || '|' || DESTINATARIO "
                    "|| '|' || ASSUNTO || '|' || MENSAGEM FROM VELTA.NOTIFICACAO"),
              std::string("E|VELTA_VEN.SAFETRACE|0|87|54000|avisos@frigodemo.example|rastreio@"
                          "frigodemo.example|Falha Safe Trace|O romaneio 54000 não foi recebido "
                          "pela Safe Trace: ") +
                  c.erro);
    // Joins through CHAVE to prove that the notification holds the key of the load's traceability
    // row.
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELTA.NOTIFICACAO N JOIN VELTA_VEN.SAFETRACE S ON "
                    "S.ID_SAFETRACE = N.CHAVE"),
              "1");
    EXPECT_FALSE(Contem(Valor("SELECT MENSAGEM FROM VELTA.NOTIFICACAO"), kSenhaSafeTrace));
}

// The second case shows that a lower-case "falha" later in the answer also counts as a refusal. In
// the third, the HTTP status is put before the receiver's own text. The names must be unique and
// use only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Respostas, RecusaSafeTraceTest,
    ::testing::Values(CasoRecusa{"Estrutura", "FALHA estrutura", "FALHA estrutura"},
                      CasoRecusa{"MinusculasDepois", "erro: falha", "erro: falha"},
                      CasoRecusa{"SenhaErrada", nullptr, "FALHA HTTP 401: FALHA autenticação"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The fragment goes into the SET clause of company 87's parameters, and mensagem is the whole text
// expected from the send.
struct CasoParametro {
    const char* nome;
    const char* ajuste;
    const char* mensagem;
};

void PrintTo(const CasoParametro& c, std::ostream* os) {
    *os << c.nome;
}

class ParametroSafeTraceTest : public SafeTraceTest,
                               public ::testing::WithParamInterface<CasoParametro> {};

// The parameters are checked before anything is generated, which is why both tables, the
// notifications and the receiver must all stay untouched.
TEST_P(ParametroSafeTraceTest, AMissingParameterRaisesItsMessageAndWritesNothing) {
    const CasoParametro& c = GetParam();
    Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET ") + c.ajuste + " WHERE CODIGO_EMPRESA = 87");
    // With the integration switched off the expected text is empty: the send returns without
    // raising anything.
    EXPECT_EQ(Envia(), c.mensagem);
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELTA_VEN.SAFETRACE"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELTA_VEN.SAFETRACE_PEDIDO"), "0");
    EXPECT_EQ(Notificacoes(), "0");
    EXPECT_EQ(receptor.Http().RequestCount(), 0u);
}

// A URL or user made only of blanks counts as missing, just as a null password does.
INSTANTIATE_TEST_SUITE_P(
    Parametros, ParametroSafeTraceTest,
    ::testing::Values(
        CasoParametro{"NaoIntegra", "INTEGRA_SAFE_TRACE = 0", ""},
        CasoParametro{"SemUrl", "URL_SAFE_TRACE = '  '",
                      "URL do webservice não está parametrizado!"},
        CasoParametro{"SemUsuario", "USUARIO_SAFE_TRACE = ' '",
                      "O Usuário do webservice não está parametrizado!"},
        CasoParametro{"SemSenha", "SENHA_SAFE_TRACE = NULL",
                      "A Senha do webservice não está parametrizado!"},
        CasoParametro{"SemDestinatario", "DESTINATARIO_SAFE_TRACE = NULL",
                      "O email do destinatário de Notificação em caso de falha de envio/estrutura "
                      "não está parametrizado!"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Each step breaks a single condition of the plug-in and undoes it before the next, so every
// message can be traced to one cause.
TEST_F(SafeTraceTest, APluginMissingOrUnsafeIsNeverLoaded) {
    const std::string naoLocalizada =
        "Falha no envio do XML. Erro: DLLSafeTrace não localizada na raiz da aplicação! Por "
        "favor verifique.";
    unsetenv("VELTA_SAFETRACE_PLUGIN");
    EXPECT_EQ(Envia(), naoLocalizada);
    // The load is already stored as pending, so the plug-in is looked for only after the record
    // has been generated.
    EXPECT_EQ(Situacao(), "P|-|-");
    // A configured path with no file behind it gives the same message as no configuration at all.
    setenv("VELTA_SAFETRACE_PLUGIN", (pasta / "outro.so").c_str(), 1);
    EXPECT_EQ(Envia(), naoLocalizada);
    // A relative name is refused (never looked for in the working folder).
    setenv("VELTA_SAFETRACE_PLUGIN", "libvelta_safetrace_envio.so", 1);
    EXPECT_TRUE(Contem(Envia(), "o caminho configurado deve ser absoluto"));
    // A file or folder that others may change is refused.
    setenv("VELTA_SAFETRACE_PLUGIN", plugin.c_str(), 1);
    // The file itself is made writable by others while its folder stays private; the next step
    // does the reverse with the group's permission on the folder.
    fs::permissions(plugin, fs::perms::others_write, fs::perm_options::add);
    EXPECT_TRUE(Contem(Envia(), "outros usuários podem alterá-lo"));
    fs::permissions(plugin, fs::perms::others_write, fs::perm_options::remove);
    fs::permissions(pasta, fs::perms::group_write, fs::perm_options::add);
    EXPECT_TRUE(Contem(Envia(), "outros usuários podem alterar a sua pasta"));
    fs::permissions(pasta, fs::perms::group_write, fs::perm_options::remove);
    // None of the failed sends above reached the receiver, yet each of the five queued its own
    // notification.
    EXPECT_EQ(receptor.Http().RequestCount(), 0u);
    EXPECT_EQ(Notificacoes(), "5");
    // Put right, the next send goes through.
    EXPECT_EQ(Envia(), "");
    EXPECT_EQ(Situacao(), "E|D|U");
}

// Here ajuste is a script that may hold several statements, and erro is the part of the message
// after the fixed prefix.
struct CasoGeracao {
    const char* nome;
    const char* ajuste;
    const char* erro;
};

void PrintTo(const CasoGeracao& c, std::ostream* os) {
    *os << c.nome;
}

// Shares the full set-up, because these cases first need a send that succeeds.
class GeracaoSafeTraceTest : public SafeTraceTest,
                             public ::testing::WithParamInterface<CasoGeracao> {};

TEST_P(GeracaoSafeTraceTest, ARecordThatCannotBeFilledIsAFailure) {
    const CasoGeracao& c = GetParam();
    // A previous send left the load sent.
    ASSERT_EQ(Envia(), "");
    // The script is split because the case of the unattached unit runs several statements in
    // sequence.
    for (const std::string& comando : db::SplitScript(c.ajuste))
        Exec(comando);
    EXPECT_EQ(Envia(), std::string("Falha no envio do XML. Erro: Erro na geração dos dados de "
                                   "Integração Safe Trace: ") +
                           c.erro);
    // The status goes back to pending but the date and user of the earlier send remain, unlike
    // "P|-|-" on a load that was never sent.
    EXPECT_EQ(Situacao(), "P|D|U");
    EXPECT_EQ(Notificacoes(), "1");
    // Only the first, successful send was received; the record that could not be filled was not
    // delivered.
    EXPECT_EQ(receptor.Received().size(), 1u);
}

// The first two cases leave an empty text where a whole number is required. The third links the
// entry lot to a received item whose origin is company 88, and that company's unit names a
// database link with no attached database behind it.
INSTANTIATE_TEST_SUITE_P(
    Dados, GeracaoSafeTraceTest,
    ::testing::Values(
        CasoGeracao{"ProdutoSemCodigo",
                    "UPDATE VELTA_VEN.PRODUTO SET CODIGO_BARRA = NULL WHERE SEQUENCIAL_PRODUTO "
                    "= 54001",
                    "'' is not a valid integer value"},
        CasoGeracao{"FazendaSemDocumento",
                    "UPDATE VELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 54000",
                    "'' is not a valid integer value"},
        CasoGeracao{"UnidadeNaoAnexada",
                    "INSERT INTO VELTA.UNIDADE (ID_UNIDADE, CODIGO_EMPRESA, DBLINK) VALUES "
                    "(54000, 88, 'UNIDADE_NORTE');\n"
                    "INSERT INTO VELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                    "ID_RECEPCAO_PRODUTO) VALUES (54000, 54000);\n"
                    "INSERT INTO VELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                    "(ID_CONSISTENCIA_ITEM_RECEPCAO, ID_ITEM_RECEPCAO_PRODUTO, "
                    "CODIGO_EMPRESA_ORIGEM) VALUES (54000, 54000, 88);\n"
                    "UPDATE VELTA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 54000 WHERE "
                    "ID_LOTE_ENTRADA = 54010;\n",
                    "A unidade de origem da matéria-prima usa a ligação UNIDADE_NORTE, que não "
                    "corresponde a um banco de dados anexado."}),
    [](const auto& info) { return std::string(info.param.nome); });

// Emptying the template table leaves the process id null and switches to the built-in subject and
// message. The receiver's answer is then appended directly after the full stop that follows the
// load number.
TEST_F(SafeTraceTest, WithoutATemplateTheNotificationTakesTheDefaultTexts) {
    Exec("DELETE FROM VELTA.AUTO_TEXTO");
    receptor.ScriptAnswer("FALHA estrutura");
    EXPECT_NE(Envia(), "");
    EXPECT_EQ(Valor("SELECT NVL(TO_CHAR(ID_PROCESSO_NOTIFICACAO), 'nulo') || '|' || ASSUNTO || "
                    "'|' || MENSAGEM FROM VELTA.NOTIFICACAO"),
              "nulo|Falha envio/estrutura Integração Safe Trace|Falha ao enviar o XML de "
              "Integração Safe Trace para o romanenio 54000.FALHA estrutura");
}

TEST(PesoSafeTraceTest, WeightsAndIntegersAreWrittenAsTheServiceReadsThem) {
    using integrations::safetrace::InteiroSafeTrace;
    using integrations::safetrace::PesoSafeTrace;
    // Weights take commas between thousands, a point and three rounded decimals: 1234567.8916
    // becomes "1,234,567.892", and 0.0004 disappears into "0.000".
    EXPECT_EQ(PesoSafeTrace(1234.5), "1,234.500");
    EXPECT_EQ(PesoSafeTrace(12), "12.000");
    EXPECT_EQ(PesoSafeTrace(0.0004), "0.000");
    EXPECT_EQ(PesoSafeTrace(1234567.8916), "1,234,567.892");
    // With true the punctuation is removed first, giving 04123456000108, and writing it as an
    // integer drops the leading zero. With false the text must already be digits, and its leading
    // zero is dropped as well.
    EXPECT_EQ(InteiroSafeTrace("04.123.456/0001-08", true), "4123456000108");
    EXPECT_EQ(InteiroSafeTrace("0789100000017", false), "789100000017");
    // A letter raises an error and is not skipped. Empty text raises one even when punctuation is
    // being removed, which is the failure behind the cases of the product without a code and the
    // farm without a document.
    EXPECT_THROW(InteiroSafeTrace("78912A", false), std::exception);
    EXPECT_THROW(InteiroSafeTrace("", true), std::exception);
}

}  // namespace
}  // namespace velta::test
