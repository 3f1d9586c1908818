// velta-host: the stand-in for the plant's host program. It opens the
// database named on its command line (or creates a demo database), writes
// the connection parameters into VELTA.VELTA_SESSION, loads libvelta.so and
// drives it the way the host contract says: DBSync with the database handle,
// executa_faturamento with the modal flag, LibExit at the end.

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "platform/db/ServerHandle.h"
#include "platform/os/IniFile.h"
#include "velta_host/AddUser.h"
#include "velta_host/HostDatabase.h"
#include "velta_host/Library.h"
#include "velta_host/MessageLoop.h"
#include "velta_host/Options.h"
#include "velta_host/ScreenList.h"
#include "velta_host/TemporaryFile.h"

namespace {

using namespace velta::host_program;

// The person logged in, as the host passes the user to the library.
// The first line of a private file (a secret handed over by scripts/run);
// empty when it cannot be read.
std::string ReadSecretFile(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

std::string LoginName() {
    const passwd* entry = getpwuid(geteuid());
    std::string name = entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : "velta";
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Without a display (and without a transcript) the library's screens run
// headless, where a screen shown modally has no one to answer it: said
// after the library's reason.
std::string NoDisplayHint(const std::string& form) {
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VELTA_UI_TRANSCRIPT"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return "";
    return "\n(there is no display here, so the library's screens run headless: run it on one, "
           "e.g. xvfb-run -a velta-host --form " +
           form +
           ", or with VELTA_UI_TRANSCRIPT=/dev/stderr to have the screen opened, closed at "
           "once and told)";
}

int Run(const Options& options) {
    if (!options.addUser.empty()) {
        const std::string password = ReadNewPassword(options.addUser, stderr);
        AddUser(options.database, options.addUser, password);
        std::printf("velta-host: account %s saved in %s\n", options.addUser.c_str(),
                    options.database.c_str());
        return 0;
    }
    std::optional<TemporaryFile> demo;
    std::string path = options.database;
    if (path.empty()) {
        if (options.demoDatabase.empty()) {
            demo.emplace("velta-demo");
            path = demo->path();
        } else {
            path = options.demoDatabase;
            if (velta::db::NamesServer(path))
                CheckServerAddress(path);
        }
        // The build's schema template, where scripts/run names it: the demo
        // starts from a copy instead of applying the schema.
        const char* schemaTemplate = std::getenv("VELTA_SCHEMA_TEMPLATE");
        // The kit's certificate of the run signs the demo's authorised NF-e.
        velta::database::demo::DemoCertificate certificate;
        if (!options.peers.empty()) {
            const velta::os::IniFile peers(options.peers);
            certificate.pkcs12 = peers.ReadString("kit", "certificate");
            if (!certificate.pkcs12.empty())
                certificate.password = ReadSecretFile(peers.ReadString("kit", "password-file"));
        }
        velta::database::demo::CreateDemoDatabase(
            path, LoginName(), schemaTemplate ? schemaTemplate : "", certificate);
        std::printf("velta-host: demo database %s\n", path.c_str());
    }
    // Everything is checked before anything is written.
    HostDatabase database(path);
    Library library(options.library);
    if (database.serverHandle() != nullptr && library.DBSyncPostgreSQL == nullptr)
        throw std::runtime_error(options.library +
                                 " lacks the export DBSyncPostgreSQL (a server's database)");
    if (!options.peers.empty()) {
        const velta::os::IniFile peers(options.peers);
        // What the company lacks to reach the peers of its NF-e (it still
        // opens: its loads can be listed and billed, not sent).
        std::vector<std::string> missing;
        const std::string url = peers.ReadString("webhook", "url");
        if (!url.empty()) {
            database.SetWebhook(url, peers.ReadString("webhook", "user"),
                                peers.ReadString("webhook", "password"));
            std::printf("velta-host: reclassification webhook at %s\n", url.c_str());
        }
        const std::string server = peers.ReadString("document-server", "host");
        if (!server.empty()) {
            const std::string port = peers.ReadString("document-server", "port");
            if (database.SetDocumentServer(options.company, server, port,
                                           peers.ReadString("document-server", "password")))
                std::printf("velta-host: fiscal document server at %s:%s\n", server.c_str(),
                            port.c_str());
            else
                missing.push_back("the fiscal document server");
        }
        // The SAT of the terminals behind its own document server: the
        // terminals' link points at it, its account is a setting of the
        // library (this process's environment).
        const std::string sat = peers.ReadString("sat", "host");
        if (!sat.empty()) {
            const std::pair<const char*, const char*> conta[] = {{"VELTA_SAT_CNPJ", "cnpj"},
                                                                 {"VELTA_SAT_GRUPO", "group"},
                                                                 {"VELTA_SAT_USUARIO", "user"},
                                                                 {"VELTA_SAT_SENHA", "password"}};
            for (const auto& [variavel, chave] : conta)
                setenv(variavel, peers.ReadString("sat", chave).c_str(), 1);
            const std::string port = peers.ReadString("sat", "port");
            if (database.SetSatLink(sat, port))
                std::printf("velta-host: SAT link of the terminals at %s:%s\n", sat.c_str(),
                            port.c_str());
        }
        // The fiscal kit's certificate of the company (the demo's PKCS#12 and
        // the file holding its password, both in the kit's folder).
        const std::string certificado = peers.ReadString("kit", "certificate");
        if (!certificado.empty()) {
            if (database.SetKitCertificate(
                    options.company, certificado,
                    ReadSecretFile(peers.ReadString("kit", "password-file"))))
                std::printf("velta-host: fiscal kit certificate %s\n", certificado.c_str());
            else
                missing.push_back("the fiscal kit's certificate");
        }
        // The library reads the postal-code service's address and key from
        // its settings; the environment of this process is one of them.
        const std::string cep = peers.ReadString("cep", "url");
        if (!cep.empty()) {
            setenv("VELTA_CEP_URL", cep.c_str(), 1);
            setenv("VELTA_CEP_CHAVE", peers.ReadString("cep", "key").c_str(), 1);
            std::printf("velta-host: postal-code service at %s\n", cep.c_str());
        }
        // The cargo insurer's endorsement service and the password of the
        // insurer it serves: settings of the library, never the database.
        const std::string seguradora = peers.ReadString("insurer", "url");
        const std::string idSeguradora = peers.ReadString("insurer", "id");
        if (!seguradora.empty() && !idSeguradora.empty() &&
            idSeguradora.find_first_not_of("0123456789") == std::string::npos) {
            setenv("VELTA_AVERBACAO_URL", seguradora.c_str(), 1);
            setenv(("VELTA_AVERBACAO_SENHA_" + idSeguradora).c_str(),
                   peers.ReadString("insurer", "password").c_str(), 1);
            std::printf("velta-host: cargo insurer's endorsement service at %s\n",
                        seguradora.c_str());
        }
        // The MultiCTe transport-management service of the company.
        const std::string transporte = peers.ReadString("transport", "url");
        if (!transporte.empty()) {
            if (database.SetMultiCte(options.company, transporte,
                                     peers.ReadString("transport", "token")))
                std::printf("velta-host: MultiCTe transport service at %s\n", transporte.c_str());
            else
                std::fprintf(stderr,
                             "velta-host: company %d has no MultiCTe integration API: the "
                             "transport service is not set for it\n",
                             options.company);
        }
        // The card checkout service of the card orders.
        const std::string checkout = peers.ReadString("checkout", "url");
        if (!checkout.empty() &&
            database.SetCheckout(checkout, peers.ReadString("checkout", "client-id"),
                                 peers.ReadString("checkout", "secret")))
            std::printf("velta-host: card checkout at %s\n", checkout.c_str());
        // The trip-monitoring providers (PathFind and Trafegus) of the
        // companies that send their trips, and the application code the
        // Trafegus calls carry (a setting of the library).
        const std::string monitoramento = peers.ReadString("monitoring", "url");
        if (!monitoramento.empty()) {
            if (database.SetMonitoring(monitoramento, peers.ReadString("monitoring", "user"),
                                       peers.ReadString("monitoring", "password"),
                                       peers.ReadString("monitoring", "operation")))
                std::printf("velta-host: trip monitoring at %s\n", monitoramento.c_str());
            setenv("VELTA_TRAFEGUS_APP", peers.ReadString("monitoring", "app").c_str(), 1);
        }
        // The SOAP trip service of the companies that send trips through it.
        const std::string viagens = peers.ReadString("trips", "url");
        if (!viagens.empty() && database.SetTripService(viagens, peers.ReadString("trips", "user"),
                                                        peers.ReadString("trips", "password")))
            std::printf("velta-host: trip service at %s\n", viagens.c_str());
        // The ApisulLog SMP service of the companies that register SMPs.
        const std::string smp = peers.ReadString("smp", "url");
        if (!smp.empty() && database.SetSmpService(smp, peers.ReadString("smp", "user"),
                                                   peers.ReadString("smp", "password"),
                                                   peers.ReadString("smp", "token")))
            std::printf("velta-host: SMP service at %s\n", smp.c_str());
        // The SafeTrace receiver of the companies that send traceability
        // records, and the send plug-in's path (a setting of the library).
        const std::string rastreio = peers.ReadString("safetrace", "url");
        if (!rastreio.empty()) {
            if (database.SetSafeTrace(rastreio, peers.ReadString("safetrace", "user"),
                                      peers.ReadString("safetrace", "password")))
                std::printf("velta-host: SafeTrace at %s\n", rastreio.c_str());
            setenv("VELTA_SAFETRACE_PLUGIN", peers.ReadString("safetrace", "plugin").c_str(), 1);
        }
        // The bank-collection service (PlugBoleto) of the slips: its hosts, the
        // software house's CNPJ and token, the default cedente and the CA
        // its certificate is checked against, all settings of the library.
        const std::string cobranca = peers.ReadString("bank-collection", "host");
        if (!cobranca.empty()) {
            const std::pair<const char*, const char*> ajustes[] = {
                {"VELTA_PLUGBOLETO_HOST_HOMOLOGACAO", "host"},
                {"VELTA_PLUGBOLETO_DOWNLOAD_HOMOLOGACAO", "download"},
                // The demo has one service for both environments.
                {"VELTA_PLUGBOLETO_HOST_PRODUCAO", "host"},
                {"VELTA_PLUGBOLETO_DOWNLOAD_PRODUCAO", "download"},
                {"VELTA_PLUGBOLETO_CNPJ_SH", "cnpj-sh"},
                {"VELTA_PLUGBOLETO_TOKEN_SH", "token"},
                {"VELTA_PLUGBOLETO_CNPJ_CEDENTE", "cedente"},
                {"VELTA_PLUGBOLETO_CA", "ca"},
            };
            for (const auto& [variavel, chave] : ajustes)
                setenv(variavel, peers.ReadString("bank-collection", chave).c_str(), 1);
            std::printf("velta-host: bank-collection service at %s\n", cobranca.c_str());
        }
        // The company's NF-e e-mails go to the mail drop.
        const std::string mail = peers.ReadString("mail", "host");
        if (!mail.empty()) {
            const std::string port = peers.ReadString("mail", "port");
            if (database.SetMailServer(options.company, mail, port))
                std::printf("velta-host: mail drop at %s:%s\n", mail.c_str(), port.c_str());
            else
                missing.push_back("the mail drop");
        }
        if (!missing.empty()) {
            std::string list;
            for (std::size_t i = 0; i < missing.size(); ++i)
                list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
            std::fprintf(stderr,
                         "velta-host: company %d has no NF-e parameters (no row in "
                         "VELTA_NFE.PARAMETROS): %s not set for it; its loads open, its NF-e "
                         "cannot be sent\n",
                         options.company, list.c_str());
        }
    }
    database.WriteSession({{"SERVER NAME", path},
                           {"USER NAME", LoginName()},
                           {"LANGUAGE", std::to_string(options.language)},
                           {"DEFAULT COMPANY", std::to_string(options.company)}});
    if (database.serverHandle() != nullptr)
        library.DBSyncPostgreSQL(nullptr, database.serverHandle(), nullptr);
    else
        library.DBSync(nullptr, database.handle(), nullptr);
    if (!options.print.empty()) {
        char nothingPrinted[2048] = "";
        const int previews = library.velta_host_imprime_motivo(
            options.print.c_str(), options.keys.c_str(), static_cast<double>(options.returnId),
            static_cast<double>(options.property), options.preview.c_str(),
            static_cast<double>(options.firstForm), nothingPrinted, sizeof nothingPrinted);
        library.LibExit();
        if (previews == -1) {
            std::fprintf(stderr,
                         "velta-host: %s is no exported print routine of the outbound or "
                         "standalone invoices\n",
                         options.print.c_str());
            return 2;
        }
        if (previews == -2) {
            std::fprintf(stderr, "velta-host: the print of %s stopped on an error\n",
                         options.print.c_str());
            return 1;
        }
        if (nothingPrinted[0] != '\0') {
            std::fprintf(stderr, "velta-host: nothing was printed or previewed from %s: %s\n",
                         options.print.c_str(), nothingPrinted);
            return 1;
        }
        if (!options.preview.empty())
            std::printf("velta-host: %d preview(s) written from %s\n", previews,
                        options.preview.c_str());
        return 0;
    }
    if (!options.form.empty()) {
        char reason[2048] = "";
        const int opened = library.velta_host_abre_formulario(options.form.c_str(), options.modal,
                                                              reason, sizeof reason);
        if (opened != 1) {
            if (opened == 0)
                std::fprintf(stderr,
                             "velta-host: no registered form %s (velta-host --help lists them)\n",
                             options.form.c_str());
            else
                std::fprintf(stderr, "velta-host: the screen %s could not open: %s%s\n",
                             options.form.c_str(), reason, NoDisplayHint(options.form).c_str());
            library.LibExit();
            return opened == 0 ? 2 : 1;
        }
    } else {
        library.executa_faturamento(nullptr, options.modal);
    }
    if (!options.modal)
        RunWhileWindowsShow();
    library.LibExit();
    return 0;
}

// The library beside this program: the installation's (bin/../lib), else
// the one of the build tree it was built in.
std::string DefaultLibrary() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "libvelta.so";
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path installed = (folder / VELTA_INSTALLED_LIBRARY).lexically_normal();
    if (std::filesystem::exists(installed, error))
        return installed.string();
    return (folder / VELTA_BUILT_LIBRARY).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseOptions(arguments, DefaultLibrary());
    if (!parsed.options) {
        std::fprintf(stderr, "velta-host: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(UsageText().c_str(), stdout);
        std::fflush(stdout);
        try {
            const char* schemaTemplate = std::getenv("VELTA_SCHEMA_TEMPLATE");
            const std::string list = ScreenListText(
                RegisteredScreens(parsed.options->library, schemaTemplate ? schemaTemplate : ""));
            std::fputs(("\n" + list).c_str(), stdout);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "velta-host: the screens of --form cannot be listed: %s\n",
                         error.what());
            return 1;
        }
        return 0;
    }
    try {
        return Run(*parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velta-host: %s\n", error.what());
        return 1;
    }
}
