// The kit console's traceability hand-off, switched on: after the
// authorisation of a load's invoices, the load of a client active on
// SafeTrace goes through the sender and the tree's plug-in to the
// receiver on 127.0.0.1; a refusal is the red failure line.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../EnvioFixture.h"
#include "../KitConsoleFixture.h"
#include "framework/global/KeyLists.h"
#include "peers/safetrace/SafeTracePeer.h"

using namespace velta;
using namespace velta::test;
using namespace velta::test::kitconsole;

namespace {

namespace fs = std::filesystem;

// Prepares load 1 with an authorised invoice, a client active on SafeTrace and parameters that
// point at the receiver, then lets a test send that load from inside the opened console. The
// receiver and a private copy of the plug-in live for one test; TearDown gives them up before the
// base fixture closes.
class SafeTraceConsoleTest : public KitConsoleTest {
protected:
    SafeTraceConsoleTest() : KitConsoleTest(true) {}
    void SetUp() override {
        KitConsoleTest::SetUp();
        // Started before the parameters are written, because its Url() goes into URL_SAFE_TRACE
        // below.
        receptor.Start();
        Romaneio(1);
        Chave14(1);
        Nota(1, 101, 1, "A");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ATIVO_SAFE_TRACE) "
            "VALUES (9101, 'ACOUGUE RASTREADO', '04123456000108', 1)");
        // Without a WHERE clause, so the orders and outgoing notes already in the tables move to
        // client 9101 as well.
        Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 9101");
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 9101, SITUACAO = 'I'");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = '" +
             receptor.Url() +
             "', USUARIO_SAFE_TRACE = 'velta', SENHA_SAFE_TRACE = 'r4str3io', "
             "DESTINATARIO_SAFE_TRACE = 'rastreio@exemplo.example' WHERE CODIGO_EMPRESA = 1");
        // The process id and the test name keep test processes running side by side out of each
        // other's folder; remove_all clears what an earlier run with the same id may have left.
        pastaPlugin = fs::temp_directory_path() /
                      ("velta-safetrace-kit-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pastaPlugin);
        fs::create_directories(pastaPlugin);
        fs::permissions(pastaPlugin, fs::perms::owner_all, fs::perm_options::replace);
        const fs::path plugin = pastaPlugin / "libvelta_safetrace_envio.so";
        fs::copy_file(VELTA_SAFETRACE_PLUGIN_FILE, plugin);
        // copy_file brings the source's permissions along; replace leaves exactly read and execute
        // for the owner, so the copy is not writable.
        fs::permissions(plugin, fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
        setenv("VELTA_SAFETRACE_PLUGIN", plugin.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VELTA_SAFETRACE_PLUGIN");
        receptor.Stop();
        // With an error_code, remove_all reports a failure instead of throwing, so the base
        // TearDown still runs.
        std::error_code erro;
        fs::remove_all(pastaPlugin, erro);
        KitConsoleTest::TearDown();
    }
    // AoAbrir only registers the callback; gerenciarRomaneio opens the console and runs it. The
    // log is copied inside the callback, while the form is at hand, and linhas is filled by the
    // time the call returns.
    std::vector<std::string> EnviaNoConsole() {
        std::vector<std::string> linhas;
        AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
            LimpaClausulaIn(1);
            InsereClausulaIn(1, 1);
            f.enviarRomaneiosSafeTrace();
            linhas = Log(f);
        });
        Cria().gerenciarRomaneio();
        return linhas;
    }
    // The same user and password that SetUp writes to PARAMETROS; change them together.
    peers::SafeTracePeer receptor{"velta", "r4str3io"};
    fs::path pastaPlugin;
};

TEST_F(SafeTraceConsoleTest, AnAuthorisedLoadOfAnActiveClientReachesTheReceiver) {
    const std::vector<std::string> log = EnviaNoConsole();
    EXPECT_TRUE(TemLinha(log, "0|Iniciando o envio do XML da Safe Trace... Romaneio: 1"))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(TemLinha(log, "32768|Envio do XML Concluído!")) << ::testing::PrintToString(log);
    // Stops here on another count, since the next check reads element 0.
    ASSERT_EQ(receptor.Received().size(), 1u);
    // An order without boxes: empty lists and no species.
    EXPECT_EQ(receptor.Received()[0],
              "<?xml version=\"1.0\"?>\n<pedido><tipoProteina/><numeroPedido>1</numeroPedido>"
              "<emailRetorno>rastreio@exemplo.example</emailRetorno><sifFrigorifico/>"
              "<siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>");
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 1").AsString(),
        "E");
}

TEST_F(SafeTraceConsoleTest, ARefusedLoadIsTheRedFailureLine) {
    // Scripted before the console opens; the receiver's words must come back inside the red line.
    receptor.ScriptAnswer("FALHA estrutura");
    const std::vector<std::string> log = EnviaNoConsole();
    EXPECT_TRUE(TemLinha(log,
                         "255|Falha ao enviar o XML da Safe Trace do Romaneio: 1. Erro: Falha no "
                         "envio do XML. Erro: FALHA estrutura Pedido: 1"))
        << ::testing::PrintToString(log);
    // The success line of the previous test carries this prefix, so a refused load must not show
    // one.
    for (const std::string& l : log)
        EXPECT_EQ(l.find("32768|"), std::string::npos) << l;
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.NOTIFICACAO WHERE TABELA = "
                    "'VELTA_VEN.SAFETRACE'"),
              1);
}

}  // namespace
