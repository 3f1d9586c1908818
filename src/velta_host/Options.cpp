#include "velta_host/Options.h"

#include <cctype>
#include <charconv>

namespace velta::host_program {

namespace {

template <typename Number = int>
std::optional<Number> WholeNumber(const std::string& text) {
    Number value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                           const std::string& defaultLibrary) {
    Options options;
    options.library = defaultLibrary;
    auto fail = [](std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue =
            argument == "--db" || argument == "--demo-db" || argument == "--lang" ||
            argument == "--company" || argument == "--library" || argument == "--peers" ||
            argument == "--add-user" || argument == "--form" || argument == "--print" ||
            argument == "--keys" || argument == "--return" || argument == "--property" ||
            argument == "--preview" || argument == "--first-form";
        if (takesValue && i + 1 >= arguments.size())
            return fail(argument + " needs a value");
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--modeless") {
            options.modal = false;
        } else if (argument == "--db") {
            options.database = arguments[++i];
            if (options.database.empty())
                return fail("--db needs a file name or a server's database address");
        } else if (argument == "--demo-db") {
            options.demoDatabase = arguments[++i];
            if (options.demoDatabase.empty())
                return fail("--demo-db needs a file name or a server's database address");
        } else if (argument == "--peers") {
            options.peers = arguments[++i];
            if (options.peers.empty())
                return fail("--peers needs a file name");
        } else if (argument == "--library") {
            options.library = arguments[++i];
        } else if (argument == "--lang") {
            const std::optional<int> language = WholeNumber(arguments[++i]);
            if (!language || *language < 1 || *language > 3)
                return fail("--lang takes 1 (Portuguese), 2 (Spanish) or 3 (English)");
            options.language = *language;
        } else if (argument == "--company") {
            const std::optional<int> company = WholeNumber(arguments[++i]);
            if (!company || *company < 1)
                return fail("--company takes a company code (a whole number from 1)");
            options.company = *company;
        } else if (argument == "--form") {
            const std::string name = arguments[++i];
            bool valid = name.size() > 3 && name.rfind("TF_", 0) == 0;
            for (char c : name)
                valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
            if (!valid)
                return fail("--form takes a form class name (TF_ and letters, digits or _)");
            options.form = name;
        } else if (argument == "--print") {
            const std::string name = arguments[++i];
            bool valid = !name.empty() && name.size() <= 80 &&
                         std::isalpha(static_cast<unsigned char>(name.front()));
            for (char c : name)
                valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
            if (!valid)
                return fail(
                    "--print takes the name of an exported print routine (letters, "
                    "digits or _)");
            options.print = name;
        } else if (argument == "--keys") {
            const std::string keys = arguments[++i];
            bool valid = keys.empty() || (keys.front() != ',' && keys.back() != ',' &&
                                          keys.find(",,") == std::string::npos);
            for (char c : keys)
                valid = valid && (std::isdigit(static_cast<unsigned char>(c)) || c == ',');
            if (!valid)
                return fail("--keys takes note keys: whole numbers separated by commas");
            options.keys = keys;
        } else if (argument == "--return" || argument == "--property") {
            const std::optional<int> id = WholeNumber(arguments[++i]);
            if (!id || *id < 1)
                return fail(argument + " takes an id (a whole number from 1)");
            (argument == "--return" ? options.returnId : options.property) = *id;
        } else if (argument == "--first-form") {
            const std::optional<long long> number = WholeNumber<long long>(arguments[++i]);
            if (!number || *number < 1 || *number > 999999999999LL)
                return fail("--first-form takes a form number (a whole number from 1)");
            options.firstForm = *number;
        } else if (argument == "--preview") {
            options.preview = arguments[++i];
            if (options.preview.empty())
                return fail("--preview needs a file name");
        } else if (argument == "--add-user") {
            std::string name = arguments[++i];
            bool valid = !name.empty() && name.size() <= 30 &&
                         std::isalpha(static_cast<unsigned char>(name.front()));
            for (char& c : name) {
                valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (!valid)
                return fail(
                    "--add-user takes a user name (a letter, then letters, digits or _; up to 30)");
            options.addUser = name;
        } else {
            return fail("unknown option " + argument);
        }
    }
    if (!options.database.empty() && !options.demoDatabase.empty())
        return fail("--db and --demo-db cannot go together (--demo-db makes the database)");
    if (!options.addUser.empty() && options.database.empty())
        return fail("--add-user needs --db FILE (the database that keeps the account)");
    const bool printOnly = !options.keys.empty() || options.returnId != 0 ||
                           options.property != 0 || !options.preview.empty() ||
                           options.firstForm != 0;
    if (options.print.empty() && printOnly)
        return fail(
            "--keys, --return, --property, --preview and --first-form go with --print ROUTINE");
    if (!options.print.empty() && !options.form.empty())
        return fail("--print and --form cannot go together");
    return {options, {}};
}

std::string UsageText() {
    return "Usage: velta-host [--db DATABASE | --demo-db DATABASE] [--lang 1|2|3] [--company N]\n"
           "                  [--modeless] [--peers FILE]\n"
           "       velta-host [options] --form TF_NAME\n"
           "       velta-host [options] --print ROUTINE --keys K,... [--return ID]\n"
           "                  [--property ID] [--first-form N] [--preview FILE.pdf]\n"
           "       velta-host --db DATABASE --add-user NAME\n"
           "\n"
           "Opens the billing console of libvelta.so on a database, the way the plant's\n"
           "host program does.\n"
           "\n"
           "  --db DATABASE  the database to work on: a file, or a database of a\n"
           "                 PostgreSQL server named by its libpq address\n"
           "                 ('postgresql:///velta?host=/run/velta-pg&port=5499' or\n"
           "                 'host=... dbname=...'; the login's password comes from\n"
           "                 PGPASSWORD or ~/.pgpass, never from the address); without\n"
           "                 it a new demo database (a company, users, clients, products\n"
           "                 and loads to bill) is created for this run and removed\n"
           "                 afterwards\n"
           "  --demo-db DATABASE  make the new demo database there instead (a new file,\n"
           "                 or a new database on a PostgreSQL server) and keep it\n"
           "  --lang N       the interface language: 1 Portuguese (default), 2 Spanish,\n"
           "                 3 English\n"
           "  --company N    the company to work for (default 1)\n"
           "  --modeless     open the console modeless and wait until it is closed\n"
           "  --library FILE the library to load (default: the libvelta.so built with\n"
           "                 this program)\n"
           "  --peers FILE   the stand-in services to use (written by scripts/run):\n"
           "                 section [webhook] (url, user, password) points the\n"
           "                 reclassification webhook at its receiver; section [mail]\n"
           "                 (host, port) names the mail drop; section [cep] (url, key)\n"
           "                 names the postal-code service; section [kit]\n"
           "                 (certificate, password-file) gives the fiscal kit the\n"
           "                 company's certificate; section [insurer] (url, id,\n"
           "                 password) names the cargo insurer's endorsement service\n"
           "                 and the password of insurer id; section [transport]\n"
           "                 (url, token) points the company's MultiCTe API at the\n"
           "                 transport-management service. Without it the webhook\n"
           "                 stays off (its API has no URL)\n"
           "  --form TF_NAME open the registered screen of that class instead of the\n"
           "                 billing console (the screens are listed below, by\n"
           "                 subsystem); one that cannot open says why\n"
           "  --print ROUTINE call the exported print routine ROUTINE instead of\n"
           "                 opening the billing console, the way its screen calls it:\n"
           "                 an outbound-invoice routine (ex_impressao_nota_saida_...)\n"
           "                 on the invoiced-notes screen with the notes of --keys\n"
           "                 selected; a standalone-invoice routine\n"
           "                 (ex_impressao_nota_avulsa_...) with those notes under key 0\n"
           "                 and the standalone-invoice screen's stand-in. Run\n"
           "                 unattended (VELTA_UI_TRANSCRIPT set), the print does what\n"
           "                 the person at the workstation does: the printer dialog\n"
           "                 takes the default destination and the first form number\n"
           "                 is confirmed (see --first-form); any other form is closed\n"
           "                 as with Esc and a message gets its default button\n"
           "  --keys K,...   the notes (SEQUENCIAL_NOTA_SAIDA) to print\n"
           "  --return ID    the return the calling screen shows (return notes)\n"
           "  --property ID  the rural property chosen on the calling screen\n"
           "  --first-form N the number of the first pre-printed form, typed where the\n"
           "                 invoiced-notes screen asks it (form numbering on); without\n"
           "                 it the number the screen proposes is confirmed\n"
           "  --preview FILE.pdf  preview every job to FILE.pdf (the next ones to\n"
           "                 FILE-2.pdf, ...) instead of printing; nothing is marked\n"
           "                 printed or numbered\n"
           "  --add-user NAME create the database account NAME in --db DATABASE (or set a\n"
           "                 new password for it) and end; the password is asked on the\n"
           "                 terminal without echo, or read as one line from standard\n"
           "                 input when that is not a terminal\n"
           "  --help         this text\n"
           "\n"
           "The console shows in a window when there is a display (or with\n"
           "QT_QPA_PLATFORM=offscreen); without one, run it under a virtual display:\n"
           "  xvfb-run -a velta-host\n";
}

}  // namespace velta::host_program
