#pragma once

// The command line of velta-host.

#include <optional>
#include <string>
#include <vector>

namespace velta::host_program {

struct Options {
    std::string
        database;  // a file or a server's database (libpq address); empty: a new demo database
    // --demo-db: where the new demo database is made (a new file, or a new
    // database of a PostgreSQL server) and kept; empty: a temporary file.
    std::string demoDatabase;
    int language = 1;  // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;
    bool modal = true;
    bool help = false;
    std::string library;  // the library to load
    std::string peers;    // the peers file of scripts/run (addresses of the stand-in services)
    // --add-user NAME: creates (or resets) the database account NAME of
    // --db and ends; the password is asked, never taken from the command line.
    std::string addUser;
    // --form TF_NAME: the registered form opened instead of the billing console.
    std::string form;
    // --print ROUTINE: the exported print routine called on the notes of
    // --keys (as text, checked: whole numbers, comma-separated) instead of the
    // billing console; --return and --property give the calling screen's
    // return in view and rural property (0: none); --preview the PDF the jobs
    // are previewed to instead of printing; --first-form the number typed
    // as the first pre-printed form (0: the number the screen proposes).
    std::string print;
    std::string keys;
    long long returnId = 0;
    long long property = 0;
    std::string preview;
    long long firstForm = 0;
};

// The options, or the reason the command line is wrong.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};
ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                           const std::string& defaultLibrary);

std::string UsageText();

}  // namespace velta::host_program
