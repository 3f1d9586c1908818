/*
 * Writes four shell scripts into a fresh directory and makes the office module run them, so
 * control goes from the tested code through office::Programs() into the scripts. Data travels in
 * plain files beside them: Printers, Jobs, Papers and Refuse write what the scripts look up, and
 * Read and Exists give back what the scripts recorded. The program table, XDG_CONFIG_HOME and the
 * current printer are process-wide, so an instance changes them for all code running while it
 * lives, and the destructor undoes it.
 */
#pragma once

// A print system for the tests: small stand-ins for lpstat, lpoptions, lp and
// LibreOffice in a temporary folder, pointed at through office::Programs(),
// with the user's configuration folder moved there too. The test says which
// queues exist, which is the default, how many jobs a queue holds (each
// look at the queue finishes one) and which papers it offers; what lp and
// LibreOffice received is kept in the folder. Everything is put back when
// it leaves scope.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/office/Printers.h"
#include "platform/office/Programs.h"

namespace velta::testdocs {

class FakePrintSystem {
public:
    FakePrintSystem() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velta-cups-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        // A queue without a jobs file counts as empty. After Jobs("A", 2), the first -o lists A-0
        // and A-1 and stores 1, the second lists A-0 and stores 0, and later ones list nothing;
        // the -gt 0 test keeps the count from going negative.
        Script("lpstat",
               "case \"$1\" in\n"
               "-e) cat \"$dir/printers\" 2>/dev/null; exit 0;;\n"
               "-d) if [ -s \"$dir/default\" ]; then echo \"system default destination: "
               "$(cat \"$dir/default\")\"; else echo 'no system default destination'; fi; exit "
               "0;;\n"
               "-o) f=\"$dir/jobs-$2\"; [ -f \"$f\" ] || exit 0; n=$(cat \"$f\"); i=0;\n"
               "    while [ $i -lt $n ]; do echo \"$2-$i user 1024\"; i=$((i+1)); done;\n"
               "    [ $n -gt 0 ] && echo $((n-1)) > \"$f\"; exit 0;;\n"
               "esac\nexit 1\n");
        // The queue name in $2 must match a whole line of the printers file, else the call fails
        // as for an unknown queue. $3 then picks the action: -l lists the papers, -o appends
        // "queue option" to lpoptions-set, and anything else prints the queue's attributes.
        Script("lpoptions",
               "p=\"$2\"\n"
               "grep -qx \"$p\" \"$dir/printers\" 2>/dev/null || { echo 'lpoptions: Unknown "
               "printer or class.' >&2; exit 1; }\n"
               "if [ \"$3\" = -l ]; then cat \"$dir/media-$p\" 2>/dev/null; exit 0; fi\n"
               "if [ \"$3\" = -o ]; then [ -f \"$dir/refuse-set\" ] && exit 1; echo \"$p $4\" >> "
               "\"$dir/lpoptions-set\"; exit 0; fi\n"
               "[ -f \"$dir/refuse-get\" ] && exit 1\n"
               "echo \"device-uri=ipp://localhost/$p printer-is-shared=false\"\n");
        // The number is the count of earlier lp-args files, taken before the new one is created,
        // so jobs are numbered from 0 and a job's arguments and data share a number.
        Script("lp",
               "n=$(ls \"$dir\" | grep -c '^lp-args-')\n"
               "printf '%s\\n' \"$@\" > \"$dir/lp-args-$n\"\n"
               "cat > \"$dir/lp-data-$n\"\n");
        // The loop remembers the value after --outdir and the last argument, which is taken as the
        // document: with --outdir /o /d/termo.odt the result is /o/termo.pdf. The arguments file
        // is overwritten by each run, while the converted copies are numbered.
        Script("libreoffice",
               "printf '%s\\n' \"$@\" > \"$dir/libreoffice-args\"\n"
               "out=''; last=''\n"
               "while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && { out=\"$2\"; shift; }; "
               "last=\"$1\"; shift; done\n"
               "name=$(basename \"$last\"); stem=\"${name%.*}\"\n"
               "n=$(ls \"$dir\" | grep -c '^converted-')\n"
               "cp \"$last\" \"$dir/converted-$n\"\n"
               "printf '%%PDF-1.4 converted %s\\n' \"$name\" > \"$out/$stem.pdf\"\n");
        saved_ = office::Programs();
        office::Programs().lpstat = Path("lpstat");
        office::Programs().lpoptions = Path("lpoptions");
        office::Programs().lp = Path("lp");
        office::Programs().libreoffice = Path("libreoffice");
        // The value is copied before setenv replaces it, and an unset variable leaves savedConfig_
        // empty, so the destructor can tell unset from set.
        if (const char* config = ::getenv("XDG_CONFIG_HOME"))
            savedConfig_ = config;
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        office::CurrentPrinter().SetDevice("");
    }
    ~FakePrintSystem() {
        office::Programs() = saved_;
        if (savedConfig_)
            ::setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        office::CurrentPrinter().SetDevice("");
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would restore the globals and delete the folder a second time.
    FakePrintSystem(const FakePrintSystem&) = delete;
    FakePrintSystem& operator=(const FakePrintSystem&) = delete;

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // One name per line, as the whole-line match in lpoptions needs. Leaving out the default
    // writes a zero-length file, which lpstat -d reports as no default.
    void Printers(const std::vector<std::string>& names, const std::string& standard = {}) {
        std::string list;
        for (const std::string& n : names)
            list += n + "\n";
        Write("printers", list);
        Write("default", standard);
    }
    void Jobs(const std::string& printer, int count) {
        Write("jobs-" + printer, std::to_string(count));
    }
    // The queue's PageSize choices, e.g. "Letter *A4 Legal".
    void Papers(const std::string& printer, const std::string& choices) {
        Write("media-" + printer, "PageSize/Media Size: " + choices + "\n");
    }
    // The scripts look for "get" (reading a queue's attributes) and "set" (storing an option).
    void Refuse(const std::string& what) { Write("refuse-" + what, "1"); }

    // A missing file reads as empty text; Exists tells the two apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so a script is complete on
        // disk before it is run.
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
    }

private:
    // The scripts find their data through the folder of $0, which works because Programs() holds
    // their full paths.
    void Script(const std::string& name, const std::string& body) {
        Write(name, "#!/bin/sh\ndir=$(dirname \"$0\")\n" + body);
        std::filesystem::permissions(dir_ / name, std::filesystem::perms::owner_all);
    }

    std::filesystem::path dir_;
    office::OfficePrograms saved_;
    std::optional<std::string> savedConfig_;
};

}  // namespace velta::testdocs
