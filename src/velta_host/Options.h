#pragma once

// The command line of velta-host.

#include <optional>
#include <string>
#include <vector>

namespace velta::host_program {

struct Options {
    std::string database;  // empty: a new demo database
    int language = 1;      // 1 Portuguese, 2 Spanish, 3 English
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
