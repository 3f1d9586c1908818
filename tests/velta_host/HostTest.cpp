// velta-host as a person or a script runs it: the billing console opens on
// the named database or on a new demo database, the session rows reach the
// library, and every failure ends with a clear message and nothing written.

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "Process.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/ServerHandle.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "velta_host/HostDatabase.h"
#include "velta_host/Options.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;
using host_program::HostDatabase;

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("velta-host-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~HostTest() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string DemoDatabase() const {
        const std::string path = Path("velta.db");
        database::demo::CreateDemoDatabase(path, "TESTE", velta::testing::SchemaTemplate());
        return path;
    }
    // A run without a screen: the library talks to its unattended person,
    // who writes what was shown into the transcript.
    Outcome Host(const std::vector<std::string>& arguments, const std::string& input = {},
                 const std::string& transcript = {}) const {
        return RunToEnd(
            VELTA_HOST_PROGRAM, arguments,
            {{"VELTA_UI", "headless"},
             {"DISPLAY", ""},
             {"WAYLAND_DISPLAY", ""},
             {"QT_QPA_PLATFORM", ""},
             {"TMPDIR", dir_.string()},
             {"VELTA_UI_TRANSCRIPT", transcript.empty() ? Path("transcript.txt") : transcript}},
            input);
    }
    std::string Transcript() const { return ReadFile(Path("transcript.txt")); }

    fs::path dir_;
};

TEST_F(HostTest, OpensTheBillingConsoleOnTheNamedDatabase) {
    struct Case {
        std::vector<std::string> options;
        std::string shown;
    };
    const std::string database = DemoDatabase();
    const Case cases[] = {
        {{"--db", database}, "modal F_Faturamento TF_Faturamento"},
        {{"--db", database, "--modeless", "--lang", "2", "--company", "1"},
         "show F_Faturamento TF_Faturamento"},
    };
    for (const Case& c : cases) {
        fs::remove(Path("transcript.txt"));
        const Outcome outcome = Host(c.options);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_NE(Transcript().find(c.shown), std::string::npos) << Transcript();
        // DBSync read the session rows and deleted them.
        EXPECT_EQ(HostDatabase(database).SessionRowCount(), 0);
    }
}

TEST_F(HostTest, APeersFilePointsTheWebhookAtItsReceiver) {
    const std::string database = DemoDatabase();
    const std::string peers = Path("peers.ini");
    {
        std::ofstream(peers)
            << "[webhook]\nurl=http://127.0.0.1:9/\nuser=velta\npassword=senha-da-rodada\n"
               "[mail]\nhost=127.0.0.1\nport=25\n"
               "[document-server]\nhost=127.0.0.1\nport=8085\npassword=senha-do-manager\n"
               "[insurer]\nurl=http://127.0.0.1:9/ATMWebSvr\nid=36001\npassword=senha-seguro\n"
               "[transport]\nurl=http://127.0.0.1:9/multicte\ntoken=token-da-rodada\n"
               "[monitoring]\nurl=http://127.0.0.1:9\nuser=velta\npassword=senha-monit\n"
               "operation=DEMO\napp=381\n"
               "[checkout]\nurl=http://127.0.0.1:9\nclient-id=velta-loja\nsecret=segredo-loja\n"
               "[trips]\nurl=http://127.0.0.1:9/ViagemService.svc\nuser=velta\n"
               "password=senha-viagem\n"
               "[smp]\nurl=http://127.0.0.1:9\nuser=velta\npassword=senha-smp\ntoken=4321\n";
    }
    const Outcome outcome = Host({"--db", database, "--peers", peers});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("reclassification webhook at http://127.0.0.1:9/"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("senha-da-rodada"), std::string::npos);
    EXPECT_NE(outcome.output.find("endorsement service at http://127.0.0.1:9/ATMWebSvr"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("senha-seguro"), std::string::npos);
    db::Database check("Demo");
    check.Params().Add("SERVER NAME=" + database);
    check.Open();
    db::Statement api = check.Prepare(
        "select url || '|' || usuario || '|' || senha from velta_mat.integracao_api "
        "where nome = 'TavoroniWebhooks'");
    ASSERT_TRUE(api.Step());
    EXPECT_EQ(std::string(api.AsText(0)), "http://127.0.0.1:9/|velta|senha-da-rodada");
    EXPECT_EQ(outcome.output.find("senha-do-manager"), std::string::npos);
    // The company's MultiCTe API points at the transport service.
    EXPECT_NE(outcome.output.find("MultiCTe transport service at http://127.0.0.1:9/multicte"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("token-da-rodada"), std::string::npos);
    db::Statement multiCte = check.Prepare(
        "select a.url || '|' || a.token from velta_mat.integracao_api a join "
        "velta_ven.parametros p on p.id_integracao_api_multi_cte = a.id_integracao_api "
        "where p.codigo_empresa = 1");
    ASSERT_TRUE(multiCte.Step());
    EXPECT_EQ(std::string(multiCte.AsText(0)), "http://127.0.0.1:9/multicte|token-da-rodada");
    // The card checkout's API points at the checkout service.
    EXPECT_NE(outcome.output.find("card checkout at http://127.0.0.1:9"), std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("segredo-loja"), std::string::npos);
    db::Statement cartao = check.Prepare(
        "select url || '|' || usuario || '|' || senha from velta_mat.integracao_api where nome = "
        "'Cielo Checkout'");
    ASSERT_TRUE(cartao.Step());
    EXPECT_EQ(std::string(cartao.AsText(0)), "http://127.0.0.1:9|velta-loja|segredo-loja");
    // Both trip-monitoring console APIs point at the monitoring service.
    EXPECT_NE(outcome.output.find("trip monitoring at http://127.0.0.1:9"), std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("senha-monit"), std::string::npos);
    db::Statement monitoramento = check.Prepare(
        "select count(1) from velta_mat.integracao_api where url = 'http://127.0.0.1:9' and "
        "usuario = 'velta' and senha = 'senha-monit' and dominio = 'DEMO' and "
        "id_integracao_api in (15801, 15802)");
    ASSERT_TRUE(monitoramento.Step());
    EXPECT_EQ(std::string(monitoramento.AsText(0)), "2");
    // So does the route planner's (Ravex) API; the SOAP trip service of the
    // layout-"R" company points at its peer.
    db::Statement ravex = check.Prepare(
        "select url || '|' || usuario || '|' || senha from velta_mat.integracao_api where "
        "id_integracao_api = 45600");
    ASSERT_TRUE(ravex.Step());
    EXPECT_EQ(std::string(ravex.AsText(0)), "http://127.0.0.1:9|velta|senha-monit");
    EXPECT_NE(outcome.output.find("trip service at http://127.0.0.1:9/ViagemService.svc"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("senha-viagem"), std::string::npos);
    db::Statement viagens = check.Prepare(
        "select web_service_url || '|' || web_service_usuario || '|' || web_service_senha from "
        "velta_ven.parametros where codigo_empresa = 87");
    ASSERT_TRUE(viagens.Step());
    EXPECT_EQ(std::string(viagens.AsText(0)),
              "http://127.0.0.1:9/ViagemService.svc|velta|senha-viagem");
    EXPECT_EQ(outcome.output.find("senha-smp"), std::string::npos);
    db::Statement smp = check.Prepare(
        "select url || '|' || usuario || '|' || senha || '|' || token from "
        "velta_mat.integracao_api where id_integracao_api = 45800");
    ASSERT_TRUE(smp.Step());
    EXPECT_EQ(std::string(smp.AsText(0)), "http://127.0.0.1:9|velta|senha-smp|4321");
    db::Statement edoc = check.Prepare(
        "select edoc_host || ':' || edoc_porta || '|' || edoc_grupo || '|' || edoc_usuario || "
        "'|' || edoc_senha || '|' || edoc_delimitador from velta_nfe.parametros "
        "where codigo_empresa = 1");
    ASSERT_TRUE(edoc.Step());
    EXPECT_EQ(std::string(edoc.AsText(0)), "127.0.0.1:8085|DEMO|velta|senha-do-manager||");
    // Its received-documents store is the same server's.
    db::Statement store = check.Prepare(
        "select xml_host || ':' || xml_porta || '|' || xml_grupo || '|' || xml_usuario || '|' || "
        "xml_senha from velta_nfe.parametros where codigo_empresa = 1");
    ASSERT_TRUE(store.Step());
    EXPECT_EQ(std::string(store.AsText(0)), "127.0.0.1:8085|DEMO|velta|senha-do-manager");
    // The company's NF-e e-mails go to the mail drop.
    db::Statement smtp = check.Prepare(
        "select servidor_smtp || ':' || porta_smtp from velta_nfe.parametros where "
        "codigo_empresa = 1");
    ASSERT_TRUE(smtp.Step());
    EXPECT_EQ(std::string(smtp.AsText(0)), "127.0.0.1:25");
    check.Close();
}

// A company of the demo without NF-e parameters (26, the agribusiness one)
// opens its console all the same; the run names what it could not set.
TEST_F(HostTest, ACompanyWithoutNfeParametersOpensAndIsToldWhatIsMissing) {
    const std::string database = DemoDatabase();
    const std::string peers = Path("peers.ini");
    {
        std::ofstream(peers) << "[mail]\nhost=127.0.0.1\nport=25\n"
                                "[document-server]\nhost=127.0.0.1\nport=8085\npassword=x\n"
                                "[kit]\ncertificate=/nenhum.pfx\npassword-file=/nenhum\n";
    }
    const Outcome outcome = Host({"--db", database, "--peers", peers, "--company", "26"});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(
                  "company 26 has no NF-e parameters (no row in VELTA_NFE.PARAMETROS): the "
                  "fiscal document server, the fiscal kit's certificate and the mail drop not "
                  "set for it"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(Transcript().find("modal F_Faturamento TF_Faturamento"), std::string::npos)
        << Transcript();
    EXPECT_EQ(HostDatabase(database).SessionRowCount(), 0);
}

// Two workstations starting on one database at the same moment: each
// session's hand-off rows are its own, whatever order the writes and the
// library's read and delete come in, and none is left in the file.
TEST_F(HostTest, TwoWorkstationsStartingAtOnceEachReadOnlyTheirOwnSessionRows) {
    const std::string database = DemoDatabase();
    // What the library runs on the adopted session.
    auto handOver = [](HostDatabase& host) {
        db::Database library("Library");
        if (host.serverHandle() != nullptr)
            db::AdoptServerHandle(library, host.serverHandle());
        else
            library.AdoptHandle(host.handle());
        std::string text;
        db::Statement rows = library.Prepare(
            "select * from velta.velta_session where name like '*BDE*%' order by n_value");
        while (rows.Step())
            text += rows.Value(0).AsString() + "=" + rows.Value(1).AsString() + ";";
        rows.Reset();
        library.ExecSQL("delete velta.velta_session where name like '*BDE*%'");
        if (host.serverHandle() != nullptr)
            db::DetachServerHandle(library);
        else
            library.DetachHandle();
        return text;
    };
    std::optional<velta::testing::ServerTestDatabase> server;
    std::vector<std::string> databases = {database};
    if (velta::testing::ClusterRuns()) {
        server.emplace();
        db::Database made("Made");
        made.Params().SetValue("SERVER NAME", server->Uri());
        made.CreateFrom(server->Template());
        databases.push_back(server->Uri());
    }
    for (const std::string& name : databases) {
        SCOPED_TRACE(name);
        HostDatabase ana(name), bia(name);
        ana.WriteSession({{"USER NAME", "ANA"}, {"DEFAULT COMPANY", "1"}});
        bia.WriteSession({{"USER NAME", "BIA"}, {"DEFAULT COMPANY", "26"}});
        EXPECT_EQ(handOver(bia), "*BDE*USER NAME=BIA;*BDE*DEFAULT COMPANY=26;");
        EXPECT_EQ(handOver(ana), "*BDE*USER NAME=ANA;*BDE*DEFAULT COMPANY=1;");
        EXPECT_EQ(HostDatabase(name).SessionRowCount(), 0);
    }

    // Two hosts started together, each on its own company: both open their
    // console and leave nothing behind.
    std::vector<std::unique_ptr<Process>> hosts;
    for (const char* company : {"1", "26"})
        hosts.push_back(std::make_unique<Process>(
            VELTA_HOST_PROGRAM, std::vector<std::string>{"--db", database, "--company", company},
            std::map<std::string, std::string>{
                {"VELTA_UI", "headless"},
                {"DISPLAY", ""},
                {"WAYLAND_DISPLAY", ""},
                {"QT_QPA_PLATFORM", ""},
                {"TMPDIR", dir_.string()},
                {"VELTA_UI_TRANSCRIPT", Path(std::string("transcript-") + company + ".txt")}},
            Path(std::string("output-") + company + ".txt")));
    for (std::size_t i = 0; i < hosts.size(); ++i)
        EXPECT_EQ(hosts[i]->Wait(std::chrono::seconds(240)), 0)
            << ReadFile(Path(std::string("output-") + (i == 0 ? "1" : "26") + ".txt"));
    for (const char* company : {"1", "26"})
        EXPECT_NE(ReadFile(Path(std::string("transcript-") + company + ".txt"))
                      .find("modal F_Faturamento TF_Faturamento"),
                  std::string::npos);
    EXPECT_EQ(HostDatabase(database).SessionRowCount(), 0);
}

TEST_F(HostTest, CreatesAndRemovesADemoDatabaseWhenNoneIsNamed) {
    const Outcome outcome = Host({});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(outcome.output, match, std::regex("demo database (\\S+)")))
        << outcome.output;
    EXPECT_EQ(fs::path(match[1].str()).parent_path(), dir_);
    EXPECT_FALSE(fs::exists(match[1].str()));
    EXPECT_NE(Transcript().find("modal F_Faturamento TF_Faturamento 'Faturamento de Saída'"),
              std::string::npos)
        << Transcript();
}

// The run of a machine without a display, both outputs sent to one file
// (scripts/run > run.log 2>&1): the transcript goes through the process's own
// descriptor, between the host's own lines, none of them overwritten.
TEST_F(HostTest, TheTranscriptOnStandardErrorSurvivesAnOutputSentToAFile) {
    for (const std::string transcript : {"/dev/stderr", "/proc/self/fd/2", "/dev/stdout"}) {
        SCOPED_TRACE(transcript);
        const Outcome outcome = Host({}, {}, transcript);
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        for (const std::string line :
             {"velta-host: demo database ",
              "modal F_Faturamento TF_Faturamento 'Faturamento de Saída'\n",
              "hide F_Faturamento\n"})
            EXPECT_NE(outcome.output.find(line), std::string::npos) << outcome.output;
    }
}

TEST_F(HostTest, ADisplayThatCannotBeReachedRunsTheConsoleHeadless) {
    const Outcome outcome = RunToEnd(VELTA_HOST_PROGRAM, {},
                                     {{"VELTA_UI", ""},
                                      {"DISPLAY", ":97"},
                                      {"WAYLAND_DISPLAY", ""},
                                      {"QT_QPA_PLATFORM", ""},
                                      {"TMPDIR", dir_.string()},
                                      {"VELTA_UI_TRANSCRIPT", Path("transcript.txt")}});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("the display ':97' cannot be reached"), std::string::npos)
        << outcome.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(outcome.output, match, std::regex("demo database (\\S+)")))
        << outcome.output;
    EXPECT_FALSE(fs::exists(match[1].str()));
}

TEST_F(HostTest, FailuresEndWithAMessageAndWriteNothing) {
    const std::string database = DemoDatabase();
    const std::string text = Path("notes.txt");
    { std::ofstream(text) << "not a database at all, just some words in a text file\n"; }
    // An empty file is an SQLite database without the VELTA schema.
    const std::string empty = Path("empty.db");
    std::ofstream(empty).close();
    struct Case {
        std::vector<std::string> options;
        std::string message;
        std::string file;  // the file that must stay as it was
    };
    const Case cases[] = {
        {{"--db", text}, "file is not a database", text},
        {{"--db", Path("missing.db")}, "missing.db: unable to open", ""},
        {{"--db", empty}, "not a VELTA database", empty},
        {{"--db", database, "--library", Path("missing.so")}, "cannot load", database},
        {{"--db", database, "--library", text}, "cannot load", database},
        {{"--db", database, "--library", VELTA_LIBRARY_WITHOUT_EXPORTS},
         "lacks the export DBSync",
         database},
    };
    for (const Case& c : cases) {
        const std::string before = c.file.empty() ? "" : ReadFile(c.file);
        const Outcome outcome = Host(c.options);
        EXPECT_EQ(outcome.status, 1) << c.message;
        EXPECT_NE(outcome.output.find("velta-host: "), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        if (!c.file.empty()) {
            EXPECT_EQ(ReadFile(c.file), before) << c.message;
        }
    }
    EXPECT_FALSE(fs::exists(Path("missing.db")));
    EXPECT_EQ(HostDatabase(database).SessionRowCount(), 0);
}

TEST_F(HostTest, CommandLineMistakesShowTheUsage) {
    const Outcome wrong = Host({"--lang", "4"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.output.find("--lang takes 1"), std::string::npos) << wrong.output;
    EXPECT_NE(wrong.output.find("Usage: velta-host"), std::string::npos);
    const Outcome help = Host({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("xvfb-run"), std::string::npos) << help.output;
}

TEST_F(HostTest, TheHelpListsEveryScreenOfTheRegistryBySubsystemWithItsCaption) {
    const Outcome help = RunToEnd(VELTA_HOST_PROGRAM, {"--help"},
                                  {{"VELTA_UI", "headless"},
                                   {"DISPLAY", ""},
                                   {"TMPDIR", dir_.string()},
                                   {"VELTA_SCHEMA_TEMPLATE", velta::testing::SchemaTemplate()}});
    ASSERT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("Usage: velta-host"), std::string::npos);
    const std::size_t list = help.output.find("Screens that --form opens (");
    ASSERT_NE(list, std::string::npos) << help.output;
    // Each screen once, under the heading of its subsystem, with its caption.
    std::map<std::string, std::string> subsystemOf;
    std::string subsystem;
    std::istringstream lines(help.output.substr(list));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') {
            subsystem = line.substr(2);
        } else if (line.rfind("    TF_", 0) == 0) {
            const std::string form = line.substr(4, line.find(' ', 4) - 4);
            EXPECT_TRUE(subsystemOf.emplace(form, subsystem).second) << line;
        }
    }
    EXPECT_GT(subsystemOf.size(), 150u);
    const std::pair<const char*, const char*> expected[] = {
        {"TF_Faturamento", "billing"},           {"TF_Recebimento_Titulo", "receivables"},
        {"TF_Titulo_Pagar", "payables"},         {"TF_Nota_Entrada_Novo", "inbound"},
        {"TF_DevolucaoMercadoria", "logistics"}, {"TF_eDoc", "edoc"},
    };
    for (const auto& [form, group] : expected)
        EXPECT_EQ(subsystemOf[form], group) << form;
    EXPECT_NE(help.output.find("'Liquidação de Títulos'  [receivables/liquidacao]"),
              std::string::npos);
    // The singletons the library makes at load say why they do not open again.
    EXPECT_NE(help.output.find("TF_Erro"), std::string::npos);
    EXPECT_NE(help.output.find("(does not open: A component named F_Erro already exists)"),
              std::string::npos);
}

TEST_F(HostTest, AScreenThatExistsButCannotOpenTellsWhy) {
    struct Case {
        std::string form;
        std::map<std::string, std::string> environment;
        int status;
        std::vector<std::string> said;
    };
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""},           {"WAYLAND_DISPLAY", ""},
        {"QT_QPA_PLATFORM", ""},   {"VELTA_UI_TRANSCRIPT", ""},
        {"TMPDIR", dir_.string()}, {"VELTA_SCHEMA_TEMPLATE", velta::testing::SchemaTemplate()}};
    std::map<std::string, std::string> transcript = noDisplay;
    transcript["VELTA_UI_TRANSCRIPT"] = Path("transcript.txt");
    const Case cases[] = {
        // Made once already, at the library's load.
        {"TF_Erro", transcript, 1, {"the screen TF_Erro could not open: A component named F_Erro"}},
        // Shown modally with no display and no one to answer it.
        {"TF_DevolucaoMercadoria",
         noDisplay,
         1,
         {"the screen TF_DevolucaoMercadoria could not open: unexpected modal form",
          "there is no display here", "xvfb-run -a velta-host --form TF_DevolucaoMercadoria"}},
        {"TF_Inexistente", transcript, 2, {"no registered form TF_Inexistente"}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunToEnd(VELTA_HOST_PROGRAM, {"--form", c.form}, c.environment);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        for (const std::string& text : c.said)
            EXPECT_NE(outcome.output.find(text), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("no registered form") != std::string::npos, c.status == 2)
            << outcome.output;
    }
}

// Whether the database lets `user` in with `password`, as the supervisor
// confirmation's second connection logs in.
bool LogsIn(const std::string& path, const std::string& user, const std::string& password) {
    db::Database database("Login");
    database.Params().Add("SERVER NAME=" + path);
    database.Params().Add("USER NAME=" + user);
    database.Params().Add("PASSWORD=" + password);
    try {
        database.Open();
    } catch (const std::exception&) {
        return false;
    }
    database.Close();
    return true;
}

TEST_F(HostTest, AddUserStoresAnAccountWithThePasswordFromStandardInput) {
    const std::string database = DemoDatabase();
    const Outcome added = Host({"--db", database, "--add-user", "gerente"}, "S3nh@ forte\n");
    EXPECT_EQ(added.status, 0) << added.output;
    EXPECT_NE(added.output.find("account GERENTE saved"), std::string::npos) << added.output;
    EXPECT_EQ(added.output.find("S3nh@"), std::string::npos);
    EXPECT_TRUE(LogsIn(database, "GERENTE", "S3nh@ forte"));
    EXPECT_FALSE(LogsIn(database, "GERENTE", "demo"));
    // Again: a new password for the same account.
    EXPECT_EQ(Host({"--db", database, "--add-user", "GERENTE"}, "outra\n").status, 0);
    EXPECT_TRUE(LogsIn(database, "GERENTE", "outra"));
    EXPECT_FALSE(LogsIn(database, "GERENTE", "S3nh@ forte"));

    struct Case {
        std::vector<std::string> options;
        std::string input;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--db", database, "--add-user", "VAZIO"}, "\n", 1, "an empty password"},
        {{"--db", database, "--add-user", "NADA"}, "", 1, "no password"},
        {{"--add-user", "SEMBANCO"}, "x\n", 2, "--add-user needs --db FILE"},
        {{"--db", database, "--add-user", "x; drop"}, "x\n", 2, "--add-user takes a user name"},
        {{"--db", Path("missing.db"), "--add-user", "NOVO"}, "x\n", 1, "missing.db"},
    };
    for (const Case& c : cases) {
        const Outcome refused = Host(c.options, c.input);
        EXPECT_EQ(refused.status, c.status) << refused.output;
        EXPECT_NE(refused.output.find(c.message), std::string::npos) << refused.output;
    }
    EXPECT_FALSE(LogsIn(database, "VAZIO", ""));
    EXPECT_FALSE(fs::exists(Path("missing.db")));
}

// What the demo database at `path` (a file or a server's database) holds
// for the console, the person `login` who made it among its users.
void ExpectTheDemo(const std::string& path, const std::string& login) {
    db::Database database("Demo");
    database.Params().Add("SERVER NAME=" + path);
    database.Open();
    struct Case {
        const char* what;
        std::string sql;
        std::int64_t rows;
    };
    const Case cases[] = {
        {"company", "select count(*) from velta_fis.empresa where codigo_empresa = 1", 1},
        {"configuration", "select count(*) from velta.config_velta", 1},
        {"sales parameters", "select count(*) from velta_ven.parametros where codigo_empresa = 1",
         1},
        {"the person running it",
         "select count(*) from velta_rh.funcionario where username = '" + login + "'", 1},
        // The billing demo's four, the store that gives back goods of
        // indirect export and the inbound supplier whose receivables are
        // offset.
        {"clients",
         "select count(*) from velta_fin.cliente c join velta_ven.entidade e "
         "on e.id_entidade = c.id_entidade",
         7},
        // The sales products, the fuel and the seasoning bought with
        // retained ST on inbound invoices, the three products of the
        // returns with lots, the coarse and refined salt of the inbound
        // invoice with a composed item, the lot-controlled product of the
        // standalone forms, the boxes of the inbound item kept in lots, and
        // the ribs (box and piece), offal and liver the dock received.
        {"products",
         "select count(*) from velta_ven.produto p join velta_mat.material m "
         "on m.codigo_material = p.codigo_material",
         18},
        {"orders",
         "select count(*) from velta_ven.pedido where sequencial_pedido between 8001 and 8004", 4},
        {"the webhook API, off",
         "select count(*) from velta_mat.integracao_api where nome = 'TavoroniWebhooks' and url is "
         "null",
         1},
        {"a load with reclassified products",
         "select count(*) from velta_ven.item_pedido_lote l join velta_ven.item_pedido i "
         "on i.sequencial_item_pedido = l.sequencial_item_pedido where i.sequencial_pedido = 15001",
         3},
        {"weighed loads",
         "select count(*) from velta_ven.romaneio r join velta_pec.pesagem p "
         "on p.id_pesagem = r.id_pesagem where p.peso_bruto > p.tara",
         5},
    };
    for (const Case& c : cases) {
        db::Statement count = database.Prepare(c.sql);
        ASSERT_TRUE(count.Step()) << c.what;
        EXPECT_EQ(count.AsInt64(0), c.rows) << c.what;
    }
    database.Close();
    // Its users have accounts with the demo password, so the supervisor
    // confirmation can be tried on it.
    for (const std::string& user : {std::string("SUPERVISOR"), std::string("FATURISTA"), login})
        EXPECT_TRUE(LogsIn(path, user, database::demo::kDemoPassword)) << user;
    EXPECT_FALSE(LogsIn(path, "SUPERVISOR", "errada"));
}

TEST_F(HostTest, TheDemoDatabaseHoldsWhatTheConsoleBills) {
    const std::string path = DemoDatabase();
    ExpectTheDemo(path, "TESTE");
    // A second run on the same file is refused: the database exists.
    EXPECT_THROW(
        database::demo::CreateDemoDatabase(path, "TESTE", velta::testing::SchemaTemplate()),
        std::exception);
}

// The login velta-host passes to the library: the account running it.
std::string RunningLogin() {
    const passwd* entry = getpwuid(geteuid());
    std::string name = entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : "velta";
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The demo made on a PostgreSQL server's database and the console opened on
// it, then opened again by its address: the same demo as on a file.
TEST_F(HostTest, TheDemoLoadsIntoAServersDatabaseAndTheConsoleOpensOnIt) {
    if (!velta::testing::ClusterRuns())
        GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
    const velta::testing::ServerTestDatabase server;
    // The schema template is the cluster's own (a database to copy).
    const Outcome made = RunToEnd(VELTA_HOST_PROGRAM, {"--demo-db", server.Uri()},
                                  {{"VELTA_UI", "headless"},
                                   {"DISPLAY", ""},
                                   {"WAYLAND_DISPLAY", ""},
                                   {"QT_QPA_PLATFORM", ""},
                                   {"TMPDIR", dir_.string()},
                                   {"VELTA_SCHEMA_TEMPLATE", server.Template()},
                                   {"VELTA_UI_TRANSCRIPT", Path("transcript.txt")}});
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("velta-host: demo database "), std::string::npos) << made.output;
    EXPECT_NE(Transcript().find("modal F_Faturamento TF_Faturamento"), std::string::npos)
        << Transcript();
    ExpectTheDemo(server.Uri(), RunningLogin());
    fs::remove(Path("transcript.txt"));
    const Outcome opened = Host({"--db", server.Uri(), "--modeless"});
    EXPECT_EQ(opened.status, 0) << opened.output;
    EXPECT_NE(Transcript().find("show F_Faturamento TF_Faturamento"), std::string::npos)
        << Transcript();
    EXPECT_EQ(HostDatabase(server.Uri()).SessionRowCount(), 0);
    // Its accounts are the server database's, as a file's are.
    EXPECT_EQ(Host({"--db", server.Uri(), "--add-user", "gerente"}, "S3nh@ forte\n").status, 0);
    EXPECT_TRUE(LogsIn(server.Uri(), "GERENTE", "S3nh@ forte"));
    // A second demo there is refused: the database exists.
    EXPECT_NE(Host({"--demo-db", server.Uri()}).status, 0);
    // A demo file named by --demo-db is kept.
    EXPECT_EQ(Host({"--demo-db", Path("mantida.db")}).status, 0);
    EXPECT_EQ(HostDatabase(Path("mantida.db")).SessionRowCount(), 0);
}

TEST_F(HostTest, AServersAddressWithAPasswordOrNoServerBehindItIsRefused) {
    struct Case {
        std::vector<std::string> options;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--db", "postgresql://velta:segredo@127.0.0.1:1/velta"},
         1,
         "a password is never given on the command line"},
        {{"--db", "host=127.0.0.1 port=1 dbname=velta password=segredo"},
         1,
         "a password is never given on the command line"},
        {{"--demo-db", "postgresql://velta:segredo@127.0.0.1:1/velta"},
         1,
         "a password is never given on the command line"},
        {{"--db", "postgresql:///velta?host=/nonexistent-velta-socket&port=1"},
         1,
         "cannot connect to the server"},
        {{"--db", "postgresql:///velta?nosuchoption=1"}, 1, "cannot read the server's address"},
        {{"--db", Path("a.db"), "--demo-db", Path("b.db")}, 2, "cannot go together"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Host(c.options);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("segredo"), std::string::npos) << outcome.output;
    }
    EXPECT_FALSE(fs::exists(Path("b.db")));
}

// --print previews a layout of each family to PDF from the demo's notes, as
// their screens call them, and a preview marks nothing.
TEST_F(HostTest, PrintPreviewsTheDemoNotesOfEachFamilyToPdf) {
    const std::string database = DemoDatabase();
    struct Case {
        std::string rotina, notas;
        std::vector<std::string> previews;
    };
    const Case cases[] = {
        {"ex_impressao_nota_saida_camdex", "37300,37303", {"camdex.pdf", "camdex-2.pdf"}},
        {"ex_impressao_nota_saida_sorbique", "37300", {"sorbique.pdf"}},
        {"ex_impressao_nota_avulsa_ortivane", "8801,8803", {"ortivane.pdf"}},
        {"ex_impressao_nota_saida_gravunel", "38200,38201", {"gravunel.pdf", "gravunel-2.pdf"}},
        {"ex_impressao_nota_saida_vardomelense", "38200,38201", {"vardomelense.pdf"}},
        {"ex_impressao_nota_saida_quessado", "38201", {"quessado.pdf"}},
        {"ex_impressao_nota_saida_belgarin", "38210", {"belgarin.pdf"}},
        {"ex_impressao_nota_saida_aldroveno", "38210", {"aldroveno.pdf"}},
    };
    auto situacoes = [&database] {
        db::Database base("Demo");
        base.Params().Add("SERVER NAME=" + database);
        base.Open();
        db::Statement s = base.Prepare(
            "select sequencial_nota_saida, situacao, nota_saida from velta_mat.nota_saida where "
            "sequencial_nota_saida in (37300, 37303, 8801, 8803, 38200, 38201, 38210) order by 1");
        std::string texto;
        while (s.Step())
            texto += s.Value(0).AsString() + " " + s.Value(1).AsString() + " " +
                     s.Value(2).AsString() + "; ";
        s.Reset();
        base.Close();
        return texto;
    };
    {
        // The invoiced-notes screen asks no first form number.
        db::Database base("Demo");
        base.Params().Add("SERVER NAME=" + database);
        base.Open();
        base.ExecSQL("update velta.config_velta set controla_formulario = 0");
        base.Close();
    }
    const std::string antes = situacoes();
    for (const Case& c : cases) {
        const std::string arquivo = Path(c.previews.front());
        const Outcome outcome =
            Host({"--db", database, "--print", c.rotina, "--keys", c.notas, "--preview", arquivo});
        EXPECT_EQ(outcome.status, 0) << outcome.output << Transcript();
        EXPECT_NE(outcome.output.find(std::to_string(c.previews.size()) + " preview(s) written"),
                  std::string::npos)
            << outcome.output << Transcript();
        for (const std::string& p : c.previews)
            EXPECT_EQ(ReadFile(Path(p)).rfind("%PDF-", 0), 0u) << c.rotina << " " << p;
    }
    EXPECT_EQ(situacoes(), antes);
    // A name of no print routine, and no note keys, are refused.
    EXPECT_EQ(Host({"--db", database, "--print", "ex_impressao_inexistente"}).status, 2);
    EXPECT_EQ(
        Host({"--db", database, "--print", "ex_impressao_nota_saida_camdex", "--keys", "1,,2"})
            .status,
        2);
}

// --print without a preview, run unattended as a person at the workstation
// prints: the printer dialog takes the default destination and the first
// form number is the one proposed or the one given. A run that prints exits
// 0 and says nothing; a run that ends without printing or previewing a job
// says so on the standard error with what the person last turned down or was
// warned of, and exits 1.
TEST_F(HostTest, APrintThatPrintsNothingSaysWhyAndFails) {
    const std::string database = DemoDatabase();
    const std::string impressos = Path("impressos");
    struct Case {
        std::vector<std::string> argumentos;
        std::string motivo;  // empty: prints
        std::string transcricao;
    };
    const Case cases[] = {
        {{"ex_impressao_nota_devolucao_velunor", "--keys", "9101,9104", "--return", "9101"},
         "",
         ""},
        // The host screen's printer dialog, accepted.
        {{"ex_impressao_nota_avulsa_ortivane", "--keys", "8801,8803"},
         "",
         "dialog printer '' accepted (the default destination)"},
        // F_Numero_Nota asks the first form number: the one proposed (one
        // past the highest number of the series), or the one given.
        {{"ex_ImpressaoNotaSaidaGalvorim", "--keys", "38200,38201"},
         "",
         "answer F_Numero_Nota '38202' with &OK"},
        {{"ex_impressao_nota_saida_tessadino", "--keys", "37300,37303", "--first-form", "6000"},
         "",
         "answer F_Numero_Nota '6000' with &OK"},
        // A note longer than its form is refused with an information box.
        {{"ex_impressao_nota_saida_tessadino", "--keys", "37301", "--first-form", "7000"},
         "information 'A nota possui mais itens que o permitido!'",
         "answer F_Numero_Nota '7000' with &OK"},
        // A number another note of the series holds is refused.
        {{"ex_impressao_nota_saida_tessadino", "--keys", "37301", "--first-form", "6000"},
         "error ' Já existe uma Nota impressa com este mesmo número!'",
         "answer F_Numero_Nota '6000' with &OK"},
    };
    for (const Case& c : cases) {
        fs::remove(Path("transcript.txt"));
        std::vector<std::string> argumentos = {"--db", database, "--print"};
        argumentos.insert(argumentos.end(), c.argumentos.begin(), c.argumentos.end());
        const Outcome outcome = RunToEnd(VELTA_HOST_PROGRAM, argumentos,
                                         {{"VELTA_UI", "headless"},
                                          {"DISPLAY", ""},
                                          {"WAYLAND_DISPLAY", ""},
                                          {"QT_QPA_PLATFORM", ""},
                                          {"TMPDIR", dir_.string()},
                                          {"VELTA_PRINT_FOLDER", impressos},
                                          {"VELTA_UI_TRANSCRIPT", Path("transcript.txt")}});
        const std::size_t aviso = outcome.output.find("velta-host: nothing was printed");
        EXPECT_NE(Transcript().find(c.transcricao), std::string::npos) << Transcript();
        if (c.motivo.empty()) {
            EXPECT_EQ(outcome.status, 0) << outcome.output << Transcript();
            EXPECT_EQ(aviso, std::string::npos) << outcome.output;
            EXPECT_TRUE(fs::exists(impressos) && !fs::is_empty(impressos)) << Transcript();
        } else {
            EXPECT_EQ(outcome.status, 1) << c.argumentos.front() << outcome.output;
            ASSERT_NE(aviso, std::string::npos) << outcome.output << Transcript();
            EXPECT_NE(outcome.output.find(c.motivo, aviso), std::string::npos)
                << outcome.output << Transcript();
        }
    }
    db::Database base("Demo");
    base.Params().Add("SERVER NAME=" + database);
    base.Open();
    db::Statement s = base.Prepare(
        "select sequencial_nota_saida || ' ' || situacao || ' ' || nota_saida from "
        "velta_mat.nota_saida where sequencial_nota_saida in (38200, 38201, 37300, 37303, 37301) "
        "order by 1");
    std::string notas;
    while (s.Step())
        notas += s.Value(0).AsString() + "; ";
    s.Reset();
    EXPECT_EQ(notas, "37300 I 6000; 37301 G 37301; 37303 I 6001; 38200 I 38202; 38201 I 38203; ");
}

// Two workstations print at once on one database, each on its own printer (a
// print folder of its own): each runs an outbound, a standalone and a return
// layout of the company, one after the other, while the other does the same
// on other notes. With numbering at print time every note is printed under a
// number of its own, the numbers follow the company's last number without a
// gap, the company's last number ends at the highest, and each workstation's
// jobs (their pages read back with pdftotext) carry its own notes' numbers
// only.
TEST_F(HostTest, TwoWorkstationsPrintingAtOnceNeverShareOrSkipANumber) {
    const std::string database = DemoDatabase();
    db::Database base("Demo");
    base.Params().Add("SERVER NAME=" + database);
    base.Open();
    base.ExecSQL("update velta.config_velta set controla_formulario = 0");
    auto lista = [&base](const std::string& sql) {
        db::Statement s = base.Prepare(sql);
        std::vector<std::string> linhas;
        while (s.Step())
            linhas.push_back(s.Value(0).AsString());
        s.Reset();
        return linhas;
    };
    const std::string ultimo =
        lista("select sequencia_nota from velta_mat.nota_saida_sequencia where codigo_empresa = 1")
            .at(0);
    struct Estacao {
        std::string nome;
        std::vector<std::vector<std::string>> impressoes;
        std::string notas, devolucoes;  // what it prints, as key lists
        std::vector<Outcome> resultados;
    };
    Estacao estacoes[] = {
        {"A",
         {{"ex_ImpressaoNotaSaidaGalvorim", "--keys", "38200,38201"},
          {"ex_impressao_nota_avulsa_aldroveno", "--keys", "46002,46003"},
          {"ex_impressao_nota_devolucao_aldroveno", "--keys", "9104,9105", "--return", "9104"}},
         "38200, 38201, 46002, 46003",
         "9104, 9105",
         {}},
        {"B",
         {{"ex_impressao_nota_saida_tessadino", "--keys", "37300,37303"},
          {"ex_impressao_nota_avulsa_aldroveno", "--keys", "46004,46005"},
          {"ex_impressao_nota_devolucao_lomberica", "--keys", "9106,9203", "--return", "9106"}},
         "37300, 37303, 46004, 46005",
         "9106, 9203",
         {}},
    };
    auto imprime = [&](Estacao& e) {
        for (std::size_t i = 0; i < e.impressoes.size(); ++i) {
            std::vector<std::string> argumentos = {"--db", database, "--print"};
            argumentos.insert(argumentos.end(), e.impressoes[i].begin(), e.impressoes[i].end());
            const std::string saida = Path("saida-" + e.nome + std::to_string(i) + ".txt");
            Outcome resultado;
            {
                Process host(VELTA_HOST_PROGRAM, argumentos,
                             {{"VELTA_UI", "headless"},
                              {"DISPLAY", ""},
                              {"WAYLAND_DISPLAY", ""},
                              {"QT_QPA_PLATFORM", ""},
                              {"TMPDIR", dir_.string()},
                              {"VELTA_PRINT_FOLDER", Path("impressora-" + e.nome)},
                              {"VELTA_UI_TRANSCRIPT", Path("transcript-" + e.nome + ".txt")}},
                             saida);
                resultado.status = host.Wait(std::chrono::seconds(240));
            }
            resultado.output = ReadFile(saida);
            e.resultados.push_back(resultado);
        }
    };
    {
        std::thread a([&] { imprime(estacoes[0]); });
        std::thread b([&] { imprime(estacoes[1]); });
        a.join();
        b.join();
    }
    std::set<long long> todos;
    std::map<std::string, std::vector<long long>> proprios;
    for (const Estacao& e : estacoes) {
        for (const Outcome& r : e.resultados)
            EXPECT_EQ(r.status, 0) << e.nome << ": " << r.output;
        const std::vector<std::string> linhas = lista(
            "select situacao || ' ' || nota_saida from velta_mat.nota_saida where "
            "sequencial_nota_saida in (" +
            e.notas +
            ") union all select situacao || ' ' || numero_nota_entrada from "
            "velta_ven.devolucao_cliente where id_devolucao_cliente in (" +
            e.devolucoes + ")");
        ASSERT_EQ(linhas.size(), 6u) << e.nome;
        for (const std::string& linha : linhas) {
            EXPECT_EQ(linha.substr(0, 2), "I ") << e.nome << ": " << linha;
            const long long numero = std::stoll(linha.substr(2));
            EXPECT_TRUE(todos.insert(numero).second) << numero << " given twice";
            proprios[e.nome].push_back(numero);
        }
    }
    // One past the company's last number, each in turn.
    std::set<long long> esperados;
    for (long long n = 1; n <= 12; ++n)
        esperados.insert(std::stoll(ultimo) + n);
    EXPECT_EQ(todos, esperados);
    EXPECT_EQ(
        lista("select sequencia_nota from velta_mat.nota_saida_sequencia where codigo_empresa = 1"),
        std::vector<std::string>{std::to_string(std::stoll(ultimo) + 12)});
    base.Close();
    // Each printer's pages: its own numbers, none of the other's.
    for (const Estacao& e : estacoes) {
        std::string paginas;
        for (const auto& arquivo : fs::directory_iterator(Path("impressora-" + e.nome)))
            if (arquivo.path().extension() == ".pdf") {
                std::string texto;
                EXPECT_EQ(velta::testing::RunProgram(
                              "pdftotext", {"-layout", arquivo.path().string(), "-"}, &texto),
                          0);
                paginas += texto;
            }
        auto impresso = [&paginas](long long numero) {
            return std::regex_search(
                paginas, std::regex("(^|[^0-9])0*" + std::to_string(numero) + "([^0-9]|$)"));
        };
        for (const auto& [nome, numeros] : proprios)
            for (long long numero : numeros)
                EXPECT_EQ(impresso(numero), nome == e.nome)
                    << "printer " << e.nome << ", number " << numero << " of " << nome;
    }
}

TEST(HostOptionsTest, ReadsEachOptionAndRefusesBadValues) {
    struct Case {
        std::vector<std::string> arguments;
        bool valid;
        std::string database;
        int language, company;
        bool modal;
    };
    const Case cases[] = {
        {{}, true, "", 1, 1, true},
        {{"--db", "a.db", "--lang", "3", "--company", "12", "--modeless"},
         true,
         "a.db",
         3,
         12,
         false},
        {{"--lang", "0"}, false, "", 0, 0, true},
        {{"--lang", "2x"}, false, "", 0, 0, true},
        {{"--company", "-1"}, false, "", 0, 0, true},
        {{"--company"}, false, "", 0, 0, true},
        {{"--db", ""}, false, "", 0, 0, true},
        {{"--verbose"}, false, "", 0, 0, true},
        {{"--form", "TF_DevolucaoMercadoria"}, true, "", 1, 1, true},
        {{"--form", "TF_X;rm"}, false, "", 0, 0, true},
        {{"--form", "Devolucao"}, false, "", 0, 0, true},
        {{"--print", "ex_impressao_nota_avulsa_ortivane", "--keys", "8801,8802", "--property", "3",
          "--preview", "a.pdf"},
         true,
         "",
         1,
         1,
         true},
        {{"--print", "ex_x;rm"}, false, "", 0, 0, true},
        {{"--print", "ex_x", "--keys", "1,a"}, false, "", 0, 0, true},
        {{"--print", "ex_x", "--return", "0"}, false, "", 0, 0, true},
        {{"--keys", "1"}, false, "", 0, 0, true},
        {{"--print", "ex_x", "--first-form", "0"}, false, "", 0, 0, true},
        {{"--print", "ex_x", "--first-form", "12a"}, false, "", 0, 0, true},
        {{"--first-form", "5000"}, false, "", 0, 0, true},
    };
    for (const Case& c : cases) {
        const auto parsed = host_program::ParseOptions(c.arguments, "lib.so");
        ASSERT_EQ(parsed.options.has_value(), c.valid) << parsed.error;
        if (!c.valid) {
            EXPECT_FALSE(parsed.error.empty());
            continue;
        }
        EXPECT_EQ(parsed.options->database, c.database);
        EXPECT_EQ(parsed.options->language, c.language);
        EXPECT_EQ(parsed.options->company, c.company);
        EXPECT_EQ(parsed.options->modal, c.modal);
        EXPECT_EQ(parsed.options->library, "lib.so");
        const bool formulario = !c.arguments.empty() && c.arguments.front() == "--form";
        EXPECT_EQ(parsed.options->form, formulario ? c.arguments[1] : std::string());
    }
    const auto print = host_program::ParseOptions(
        {"--print", "ex_a", "--keys", "8801,8802", "--return", "7", "--property", "3", "--preview",
         "a.pdf", "--first-form", "123456789012"},
        "lib.so");
    ASSERT_TRUE(print.options) << print.error;
    EXPECT_EQ(print.options->print, "ex_a");
    EXPECT_EQ(print.options->keys, "8801,8802");
    EXPECT_EQ(print.options->returnId, 7);
    EXPECT_EQ(print.options->property, 3);
    EXPECT_EQ(print.options->preview, "a.pdf");
    EXPECT_EQ(print.options->firstForm, 123456789012LL);
}

// The SAT's document server of the peers file: the terminals with a SAT
// link point at it, and the points of sale with a group at the document
// server and no port yet reach that server; no password is printed.
TEST_F(HostTest, APeersFilePointsTheTerminalsAtTheirSat) {
    const std::string database = DemoDatabase();
    const std::string peers = Path("peers.ini");
    std::ofstream(peers) << "[document-server]\nhost=127.0.0.1\nport=8085\npassword=senha-manager\n"
                            "[sat]\nhost=127.0.0.1\nport=8099\ncnpj=11222333006112\ngroup=SAT\n"
                            "user=velta\npassword=senha-do-sat\n";
    const Outcome outcome = Host({"--db", database, "--peers", peers});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("SAT link of the terminals at 127.0.0.1:8099"), std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("senha-do-sat"), std::string::npos);
    db::Database check("Demo");
    check.Params().Add("SERVER NAME=" + database);
    check.Open();
    db::Statement terminais = check.Prepare(
        "select sequencial_pdv || '|' || nvl(sat_porta, '-') from velta_pdv.pdv where "
        "sequencial_pdv in (52501, 52502) order by sequencial_pdv");
    ASSERT_TRUE(terminais.Step());
    EXPECT_EQ(std::string(terminais.AsText(0)), "52501|-");
    ASSERT_TRUE(terminais.Step());
    EXPECT_EQ(std::string(terminais.AsText(0)), "52502|8099");
    db::Statement pdv = check.Prepare(
        "select edoc_porta || '|' || edoc_senha from velta_pdv.parametros where codigo_empresa "
        "= 61");
    ASSERT_TRUE(pdv.Step());
    EXPECT_EQ(std::string(pdv.AsText(0)), "8085|senha-manager");
}

}  // namespace
}  // namespace velta::test
