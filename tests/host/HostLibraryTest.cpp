// A host loads the real libvelta.so and drives it through its exports on a
// database file: the hand-off of its connection and session rows, the
// billing console modal and modeless, the clock check, and the release. The
// library runs unattended (VELTA_UI_TRANSCRIPT): what it shows is read back
// from the transcript.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostServerSession.h"
#include "host/HostSession.h"
#include "host/VeltaExports.h"
#include "platform/rtl/DateTime.h"

namespace {

using velta::host_test::HostServerSession;
using velta::host_test::HostSession;

// Gives each test a newly loaded library and an empty transcript. GoogleTest builds a new fixture
// object per test, so the procedure pointers and the read position start from their defaults. A
// test makes its own host session and calls through these pointers, then compares what Shown
// returns.
class HostLibraryTest : public ::testing::Test {
protected:
    // The order matters: the transcript path goes into the environment before dlopen, so code that
    // runs while the library loads can already find it. A failed ASSERT here skips the test body,
    // but TearDown still runs and has to cope with a half-finished setup.
    void SetUp() override {
        // A folder of this test's own: the same test of another build may
        // run at the same time.
        std::string pattern = ::testing::TempDir() + "velta-transcript-XXXXXX";
        // mkdtemp replaces the six X's in place, so it gets the string's own buffer and pattern
        // holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        transcript = folder + "/transcript.txt";
        setenv("VELTA_UI_TRANSCRIPT", transcript.c_str(), 1);
        // RTLD_NOW makes an unresolved function fail here, not in the middle of a test. RTLD_LOCAL
        // keeps the library's symbols out of the global scope, so they are looked up through this
        // handle.
        library = dlopen(VELTA_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        // dlsym gives an untyped address and nothing checks it against the procedure type. The
        // types in VeltaExports.h must therefore match the exported signatures exactly.
        dbSync = reinterpret_cast<DBSyncProc>(dlsym(library, "DBSync"));
        executaFaturamento =
            reinterpret_cast<ExecutaFaturamentoProc>(dlsym(library, "executa_faturamento"));
        libExit = reinterpret_cast<LibExitProc>(dlsym(library, "LibExit"));
        ASSERT_TRUE(dbSync != nullptr && executaFaturamento != nullptr && libExit != nullptr);
    }
    // A null library means either that dlopen failed or that the test closed it itself. A test
    // that calls dlclose must set the member to null, or the handle would be closed a second time
    // here.
    void TearDown() override {
        if (library != nullptr)
            dlclose(library);
        unsetenv("VELTA_UI_TRANSCRIPT");
        // The transcript goes first because rmdir removes nothing but an empty folder. A test that
        // puts anything else in the folder has to delete it before it ends.
        std::remove(transcript.c_str());
        rmdir(folder.c_str());
    }

    // The lines the library wrote to the transcript since the last call.
    std::vector<std::string> Shown() {
        // The whole file is read again on each call and the lines already handed out are skipped,
        // so the file must not shrink between calls. A file not yet created reads as no lines. For
        // example, two lines on the first call set seen to 2; when a third is added, the next call
        // returns that one alone.
        std::ifstream in(transcript);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(seen), lines.end());
        seen = lines.size();
        return fresh;
    }

    std::string folder;
    std::string transcript;
    // Counts lines, not bytes: the number of transcript lines Shown has already returned.
    std::size_t seen = 0;
    void* library = nullptr;
    DBSyncProc dbSync = nullptr;
    ExecutaFaturamentoProc executaFaturamento = nullptr;
    LibExitProc libExit = nullptr;
};

// A transcript line is the verb, the form's name, its class and its caption in quotes. Tests
// compare whole lines, so a changed caption fails them. A modeless opening has the same text with
// "show" in place of "modal".
const char* const kConsoleModal = "modal F_Faturamento TF_Faturamento 'Faturamento de Saída'";
const char* const kClockWarning =
    "message warning 'Data/hora do servidor é muito diferente do computador local.' (caption "
    "'.:: Advertência ::.')";

// Follows one session from hand-off to release. Each Shown call also uses up the lines it returns,
// so every check covers just the step before it.
TEST_F(HostLibraryTest, AHostDrivesTheLibraryThroughItsExports) {
    VELTA_EMBEDDED_HOST_ONLY();
    HostSession host;
    // Three rows carry the *BDE* prefix and HOST_ROW does not. The hand-off must remove the first
    // three and leave the host's own row in place.
    host.WriteSessionRows({{"*BDE*USER NAME", velta::testing::TestDatabase::kUser},
                           {"HOST_ROW", "fica"},
                           {"*BDE*LANGUAGE", "2"},
                           {"*BDE*SERVER NAME", host.schema.Path()}});
    EXPECT_TRUE(Shown().empty());  // the start-up showed nothing

    dbSync(nullptr, host.handle, nullptr);
    EXPECT_EQ(host.SessionRowNames(), std::vector<std::string>{"HOST_ROW"});
    EXPECT_TRUE(Shown().empty());

    // A modal call returns after the form has closed, so its opening and its hide line are both
    // there by now. The modeless call further down returns with the console still open and leaves
    // just a show line.
    executaFaturamento(nullptr, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{kConsoleModal, "hide F_Faturamento"}));

    executaFaturamento(nullptr, false);
    EXPECT_EQ(
        Shown(),
        (std::vector<std::string>{"show F_Faturamento TF_Faturamento 'Faturamento de Saída'"}));

    // The release happens with the modeless console still showing, since no hide line came after
    // its show line.
    libExit();
    // The library never closed the host's session, nor left a statement open on it.
    host.Exec("delete from VELTA__VELTA_SESSION");
    // The library is unloaded before the host closes its connection, so the close below also
    // proves the connection outlives the library. Clearing the member keeps TearDown from closing
    // the handle again.
    dlclose(library);
    library = nullptr;
    // sqlite3_close answers SQLITE_BUSY while a prepared statement is unfinalized, so SQLITE_OK
    // proves that the library finalized its own.
    EXPECT_EQ(sqlite3_close(host.handle), SQLITE_OK);
    // The pointer is dangling after the close, so it is cleared before the session object goes out
    // of scope.
    host.handle = nullptr;
}

// The same hand-off from a host whose session is on a PostgreSQL server.
TEST_F(HostLibraryTest, AHostOnAServerHandsItsConnectionOverTheSameWay) {
    // Checked before the session object exists, because its constructor connects to the cluster
    // and throws when it cannot.
    if (!velta::testing::ClusterRuns())
        GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
    auto dbSyncServer = reinterpret_cast<DBSyncPostgreSQLProc>(dlsym(library, "DBSyncPostgreSQL"));
    ASSERT_NE(dbSyncServer, nullptr) << dlerror();
    HostServerSession host;
    // Set before the hand-off so that the end of the test can tell whether the library changed the
    // session's settings.
    host.Query("SET search_path = velta, public");
    host.WriteSessionRows({{"*BDE*USER NAME", velta::testing::TestDatabase::kUser},
                           {"HOST_ROW", "fica"},
                           {"*BDE*LANGUAGE", "2"},
                           {"*BDE*SERVER NAME", host.server.Uri()}});
    // Handed over inside a transaction: refused, the host's work untouched.
    // The library has no connection then, so the plain error box tells it.
    host.Query("BEGIN");
    dbSyncServer(nullptr, host.handle, nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "message error 'ORA-01453: the host's connection is inside a "
                           "transaction: it is handed over between transactions (commit or roll "
                           "back first)' (caption 'VELTA')"}));
    // PQTRANS_INTRANS means an open and healthy transaction. Had the refusal run a failing
    // statement on the connection, the state would be PQTRANS_INERROR and the host's work would be
    // lost.
    EXPECT_EQ(PQtransactionStatus(host.handle), PQTRANS_INTRANS);
    host.Query("COMMIT");

    // The same handle is offered again once the transaction is over: a refusal must not keep a
    // later hand-off from working.
    dbSyncServer(nullptr, host.handle, nullptr);
    EXPECT_EQ(host.SessionRowNames(), "HOST_ROW");
    EXPECT_TRUE(Shown().empty());
    executaFaturamento(nullptr, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{kConsoleModal, "hide F_Faturamento"}));

    libExit();
    // The host's session is open, idle and as the host left it.
    EXPECT_EQ(PQstatus(host.handle), CONNECTION_OK);
    // Idle here means the library left no transaction of its own open on the host's connection.
    EXPECT_EQ(PQtransactionStatus(host.handle), PQTRANS_IDLE);
    EXPECT_EQ(host.Query("SELECT current_setting('search_path')"), "velta, public");
    // pg_prepared_statements lists the named statements of the current session, so "0" proves the
    // library left none behind. Query does not disturb the count, because PQexecParams uses the
    // unnamed statement.
    EXPECT_EQ(host.Query("SELECT count(*) FROM pg_prepared_statements"), "0");
    // The unqualified name resolves through the search_path set at the start. Query throws when a
    // statement fails, so this line is itself a check that the session still accepts writes.
    host.Query("delete from velta_session");
}

// Pins the three answers of the export: 1 when the form opened, 0 when the class is unknown or
// null, and -1 when a registered form failed to open. The last two arguments are a buffer for the
// reason and its size; null with 0 asks for no reason.
TEST_F(HostLibraryTest, TheHostProgramOpensARegisteredFormByItsClass) {
    VELTA_EMBEDDED_HOST_ONLY();
    HostSession host;
    dbSync(nullptr, host.handle, nullptr);
    auto abre =
        reinterpret_cast<VeltaHostAbreFormularioProc>(dlsym(library, "velta_host_abre_formulario"));
    ASSERT_NE(abre, nullptr) << dlerror();
    EXPECT_EQ(abre("TF_MotivoDevolucao", true, nullptr, 0), 1);
    const std::vector<std::string> shown = Shown();
    // Stops the test here when nothing was shown, since front() on an empty vector is undefined.
    // Just the first line is compared, so whatever the form shows after opening is left open.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "modal F_MotivoDevolucao TF_MotivoDevolucao 'Motivo Devolução'");
    // The settlement screen, which no screen of the library opens.
    EXPECT_EQ(abre("TF_Recebimento_Titulo", true, nullptr, 0), 1);
    const std::vector<std::string> liquidacao = Shown();
    ASSERT_FALSE(liquidacao.empty());
    EXPECT_EQ(liquidacao.front(),
              "modal F_Recebimento_Titulo TF_Recebimento_Titulo 'Liquidação de Títulos'");
    EXPECT_EQ(abre("TF_Inexistente", true, nullptr, 0), 0);
    EXPECT_EQ(abre(nullptr, true, nullptr, 0), 0);
    // Covers both refusals above: an unknown or null class is reported by the return value alone,
    // with no message on screen.
    EXPECT_TRUE(Shown().empty());
    // A registered screen that cannot open answers why, cut to the room given.
    char motivo[24] = "?";
    // The room is 24 bytes, so 23 characters and the terminating null fit: "A component named
    // F_Err" is exactly 23 long. The initial "?" makes sure the text compared was written by this
    // call.
    EXPECT_EQ(abre("TF_Erro", true, motivo, sizeof motivo), -1);
    EXPECT_EQ(std::string(motivo), "A component named F_Err");
    EXPECT_EQ(abre("TF_Erro", true, nullptr, 0), -1);
    libExit();
}

// Tries the limit from both sides and in both directions. Times are in days, so three hours are
// 3/24 = 0.125, and the cases lie one minute either side of that. The minute also leaves room for
// the time a case takes to run.
TEST_F(HostLibraryTest, TheModalConsoleNeedsClocksWithinThreeHours) {
    VELTA_EMBEDDED_HOST_ONLY();
    HostSession host;
    dbSync(nullptr, host.handle, nullptr);
    const double minuto = 1.0 / 1440;
    struct Caso {
        double diferenca;  // server minus local
        bool modal;
        std::vector<std::string> mostrado;
    };
    // Beyond the limit a modal call shows the warning and no console; within it the console opens
    // as usual. The last case has the same excess as the first but is modeless, and the console
    // opens without a warning.
    const Caso casos[] = {
        {0.125 + minuto, true, {kClockWarning}},
        {-(0.125 + minuto), true, {kClockWarning}},
        {0.125 - minuto, true, {kConsoleModal, "hide F_Faturamento"}},
        {-(0.125 - minuto), true, {kConsoleModal, "hide F_Faturamento"}},
        {0.125 + minuto, false, {"show F_Faturamento TF_Faturamento 'Faturamento de Saída'"}},
    };
    for (const Caso& caso : casos) {
        // Set again for each case from the current time, so time spent on earlier cases does not
        // add to the difference.
        host.SetServerClock(velta::rtl::Now() + caso.diferenca);
        executaFaturamento(nullptr, caso.modal);
        // The failure text turns days into hours: 0.125 plus a minute prints as about 3.017 h.
        EXPECT_EQ(Shown(), caso.mostrado) << caso.diferenca * 24 << " h, modal " << caso.modal;
    }
    libExit();
}

TEST_F(HostLibraryTest, AnErrorInsideAnExportNeverReachesTheHost) {
    // DBSync on a database without the session table: the failure reaches
    // the error form, which the person closes, and DBSync returns.
    sqlite3* vazio = nullptr;
    // A new in-memory database has no tables at all, so the hand-off fails as soon as it needs the
    // session rows.
    ASSERT_EQ(sqlite3_open(":memory:", &vazio), SQLITE_OK);
    dbSync(nullptr, vazio, nullptr);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"modal F_Erro TF_Erro 'Mensagem'", "hide F_Erro"}));
    libExit();
    dlclose(library);
    library = nullptr;
    // SQLITE_OK shows that the failed hand-off left no unfinalized statement on the host's
    // connection.
    EXPECT_EQ(sqlite3_close(vazio), SQLITE_OK);
}

// The client outbound-invoice layouts the invoiced-notes screen calls by
// name, and the standalone-invoice layouts of the host's screen.
const char* const kLayoutsNotaSaida[] = {"ex_impressao_nota_saida_lomberica",
                                         "ex_ImpressaoNotaSaidaLombericaNovo",
                                         "ex_impressao_nota_saida_zandrovi",
                                         "ex_impressao_nota_saida_velunor",
                                         "ex_impressao_nota_saida_velunor_crivetta",
                                         "ex_impressao_nota_saida_velunor_sarnelo",
                                         "ex_impressao_nota_saida_velunor_continuo",
                                         "ex_impressao_nota_saida_porvenza",
                                         "ex_impressao_nota_saida_velunor_olvestre",
                                         "ex_impressao_nota_saida_camdex",
                                         "ex_impressao_nota_saida_tarsilo",
                                         "ex_impressao_nota_saida_tessadino",
                                         "ex_ImpressaoNotaSaidaUlmazo",
                                         "ex_impressao_nota_saida_pirvelo",
                                         "ex_impressao_nota_saida_sorbique",
                                         "ex_impressao_nota_saida_gravunel",
                                         "ex_impressao_nota_saida_vardomelense",
                                         "ex_impressao_nota_saida_belgarin",
                                         "ex_impressao_nota_saida_aldroveno",
                                         "ex_impressao_nota_saida_quessado"};
// dlsym matches names letter for letter, and the families mix two naming styles, so the lists are
// written out in full. One cannot be built from another by swapping the prefix.
const char* const kLayoutsNotaAvulsa[] = {
    "ex_impressao_nota_avulsa_ortivane",         "ex_impressao_nota_avulsa_ortivanenorte",
    "ex_impressao_nota_avulsa_sinclove",         "ex_impressao_nota_avulsa_velunor",
    "ex_impressao_nota_avulsa_velunor_crivetta", "ex_impressao_nota_avulsa_velunor_sarnelo",
    "ex_impressao_nota_avulsa_velunor_continuo", "ex_impressao_nota_avulsa_velunor_porvenza",
    "ex_impressao_nota_avulsa_velunor_olvestre", "ex_impressao_nota_avulsa_quorfen",
    "ex_impressao_nota_avulsa_zubertal",         "ex_ImpressaoNotaAvulsaSondevasTrivancada",
    "ex_impressao_nota_avulsa_lomberica",        "ex_ImpressaoNotaAvulsaLombericaNovo",
    "ex_impressao_nota_avulsa_zandrovi",         "ex_ImpressaoNotaAvulsaGalvorim",
    "ex_impressao_nota_avulsa_tessadino",        "ex_ImpressaoNotaAvulsaUlmazo",
    "ex_impressao_nota_avulsa_camdex",           "ex_impressao_nota_avulsa_tarsilo",
    "ex_impressao_nota_avulsa_sorbique",         "ex_impressao_nota_avulsa_gravunel",
    "ex_impressao_nota_avulsa_belgarin",         "ex_impressao_nota_avulsa_flomatika",
    "ex_impressao_nota_avulsa_aldroveno",        "ex_impressao_nota_avulsa_pirvelo",
    "ex_impressao_nota_avulsa_quessado"};
// Some client parts are spelled differently from the other lists, such as sarnelu here and sarnelo
// in the invoice lists. Each name has to stay as the library exports it.
const char* const kLayoutsNotaDevolucao[] = {"ex_impressao_nota_devolucao_velunor_crivetta",
                                             "ex_impressao_nota_devolucao_velunor_sarnelu",
                                             "ex_impressao_nota_devolucao_velunor",
                                             "ex_impressao_nota_devolucao_velunor_continuo",
                                             "ex_ImpressaoNotaDevolucaoGalvorim",
                                             "ex_impressao_nota_devolucao_tessadino",
                                             "ex_ImpressaoNotaDevolucaoUlmazo",
                                             "ex_impressao_nota_devolucao_velunor_porvenza",
                                             "ex_impressao_nota_devolucao_velunor_olvestre",
                                             "ex_impressao_nota_devolucao_camdex",
                                             "ex_impressao_nota_devolucao_tarsilo",
                                             "ex_impressao_nota_devolucao_ortivanenorte",
                                             "ex_impressao_nota_devolucao_quessado",
                                             "ex_impressao_nota_devolucao_belgarine",
                                             "ex_impressao_nota_devolucao_aldroveno",
                                             "ex_impressao_nota_devolucao_lomberica",
                                             "ex_ImpressaoNotaDevolucaoLombericaNovo",
                                             "ex_impressao_nota_devolucao_zandrovi",
                                             "ex_impressao_nota_devolucao_sorbique",
                                             "ex_impressao_nota_devolucao_gravunel"};

// A name added to this or another layout list is checked twice: that it is exported, and that the
// print option can run it with no notes chosen.
const char* const kLayoutsCertificado[] = {
    "ex_impressao_certificado_sanitario_madrovel",
    "ex_impressao_guia_transito_madrovel",
    "ex_impressao_certificado_sanitario_quessado",
    "ex_impressaoGuiaTransitoFalquero",
    "ex_impressao_guia_transito_drusenti",
    "ex_impressao_certificado_sanitario_ternoval",
    "ex_impressao_certificado_sanitario_vexalo",
    "ex_impressao_certificado_sanitario_avulso_krostevan",
    "ex_impressao_certificado_sanitario_wdr_provisoes",
    "ex_impressao_guia_transito_ternoval",
    "ex_ImpressaoGuiaTransitoVexAlo",
    "ex_impressao_guia_transito_avulso_krostevan",
    "ex_impressao_guia_transito_wdr_provisoes",
    "ex_impressao_guia_transito_falquero_bentivar",
    "ex_impressao_certificado_sanitario_ortivane",
    "ex_impressao_certificado_sanitario_ortivanenorte",
    "ex_impressao_certificado_sanitario_sinclove",
    "ex_impressao_guia_transito_ortivane",
    "ex_impressao_certificado_sanitario_camdex",
    "ex_impressao_certificado_sanitario_sorbique",
    "ex_impressao_certificado_sanitario_velunor",
    "ex_impressao_certificado_sanitario_velunor_porvenza",
    "ex_impressao_certificado_sanitario_velunor_olvestre",
    "ex_impressao_guia_transito_velunor",
    "ex_impressao_guia_transito_velunor_porvenza",
    "ex_impressao_guia_transito_sondeva",
    "ex_ImpressaoCertificadoSanitarioVelunorTerzona",
    "ex_impressao_certificado_sanitario_kinzora",
    "ex_ImpressaoGuiaTransitoVelunorTerzona",
    "ex_impressao_guia_transito_terzona",
};

// The print-by-name table finds the client invoice and return-note layouts
// among the library's exports.
TEST_F(HostLibraryTest, TheClientInvoiceLayoutsAreExportedByName) {
    // Needs no host session, since the names are found in the loaded library alone. EXPECT with
    // the name in the message lets one run report every missing layout, where ASSERT would stop at
    // the first.
    for (const char* name : kLayoutsNotaSaida)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    for (const char* name : kLayoutsNotaDevolucao)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
}

// The certificate and guide dialog finds its layouts by name.
TEST_F(HostLibraryTest, TheCertificateAndGuideLayoutsAreExportedByName) {
    for (const char* name : kLayoutsCertificado)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
}

// The host's standalone-invoice screen finds its layouts by name.
TEST_F(HostLibraryTest, TheStandaloneInvoiceLayoutsAreExportedByName) {
    for (const char* name : kLayoutsNotaAvulsa)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
}

// The host program's print option calls every layout of the invoice
// families and every certificate and guide on the base fixture as their
// screens do: with no notes chosen, each runs to its
// end, shows no error and writes nothing. Names of no print routine and key
// lists that are no numbers are refused.
TEST_F(HostLibraryTest, ThePrintOptionCallsEveryLayoutOfBothFamilies) {
    VELTA_EMBEDDED_HOST_ONLY();
    HostSession host;
    // An empty job that reaches the printer becomes a file here.
    const std::string impressos = folder + "/impressos";
    // The folder lies inside the test's own folder, so it must be gone before TearDown, whose
    // rmdir needs that folder empty.
    setenv("VELTA_PRINT_FOLDER", impressos.c_str(), 1);
    dbSync(nullptr, host.handle, nullptr);
    auto imprime = reinterpret_cast<VeltaHostImprimeProc>(dlsym(library, "velta_host_imprime"));
    ASSERT_NE(imprime, nullptr) << dlerror();
    // Sums up the notes table as "total/not G". nullif turns the status 'G' into null and count
    // skips nulls, so five notes with two at 'G' give "5/3". An added or removed note, or one
    // moved into or out of 'G', changes the text.
    auto notas = [&host] {
        std::string texto;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(host.handle,
                           "select count(*) || '/' || count(nullif(situacao, 'G')) from "
                           "VELTA_MAT__NOTA_SAIDA",
                           -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            texto = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The column text belongs to the statement and is gone after this call, which is why it
        // was copied into texto first.
        sqlite3_finalize(s);
        return texto;
    };
    const std::string antes = notas();
    std::vector<const char*> rotinas(std::begin(kLayoutsNotaSaida), std::end(kLayoutsNotaSaida));
    rotinas.insert(rotinas.end(), std::begin(kLayoutsNotaAvulsa), std::end(kLayoutsNotaAvulsa));
    rotinas.insert(rotinas.end(), std::begin(kLayoutsCertificado), std::end(kLayoutsCertificado));
    rotinas.insert(rotinas.end(), std::begin(kLayoutsNotaDevolucao),
                   std::end(kLayoutsNotaDevolucao));
    for (const char* rotina : rotinas) {
        EXPECT_EQ(imprime(rotina, "", 0, 0, nullptr), 0) << rotina;
        // The transcript is read after each routine so that a failure names the layout that caused
        // it. Searching for "F_Erro" finds the error form by name and by class, since TF_Erro
        // contains it; other lines are allowed.
        for (const std::string& linha : Shown())
            EXPECT_EQ(linha.find("F_Erro"), std::string::npos) << rotina << ": " << linha;
    }
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(imprime("ex_impressao_inexistente", "", 0, 0, nullptr), -1);
    EXPECT_EQ(imprime("ex_imprime_boletos_nota_saida_real", "", 0, 0, nullptr), -1);
    // The loop above got 0 from this same layout with an empty list, so the -1 here comes from the
    // "x" in the key list and not from the name.
    EXPECT_EQ(imprime("ex_impressao_nota_saida_camdex", "1,x", 0, 0, nullptr), -1);
    EXPECT_EQ(imprime(nullptr, nullptr, 0, 0, nullptr), -1);
    libExit();
    // The environment belongs to the whole process, so a later test in the same run would inherit
    // the print folder.
    unsetenv("VELTA_PRINT_FOLDER");
    // remove_all does not fail on a missing folder, so this also works when no job reached the
    // printer.
    std::filesystem::remove_all(impressos);
}

TEST_F(HostLibraryTest, ThePrintLayoutsAreExportedByName) {
    // The invoiced-notes screen finds the configured layout among the
    // library's exports (CONFIG_VELTA.IMPRIME_NOTA_SAIDA).
    EXPECT_NE(dlsym(library, "ex_ImpressaoNotaSaidaGalvorim"), nullptr) << dlerror();
    // The counter-check: a name that is not exported gives null, so the non-null results in these
    // tests do tell the two cases apart.
    EXPECT_EQ(dlsym(library, "ex_ImpressaoNotaSaidaInexistente"), nullptr);
}

}  // namespace
