#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velta::office {

// The outside programs this layer runs: names looked up on PATH, or full
// paths (tests point them at small fakes). The process has one set.
struct OfficePrograms {
    std::string lpstat = "lpstat";        // printers, default printer, jobs
    std::string lpoptions = "lpoptions";  // a printer's media and default options
    std::string lp = "lp";                // submits a print job
    // LibreOffice; empty: "libreoffice", else "soffice", whichever is installed.
    std::string libreoffice;
};
OfficePrograms& Programs();

// What a program run answered.
struct ProgramResult {
    int exitCode = -1;   // 128 + signal when a signal ended it
    std::string output;  // standard output and standard error together
};

// Runs a program with an argument vector (never a shell) and collects what it
// writes. Nothing when the program is not installed or cannot be started; a
// program still running after `timeout` is killed and answers exit code -1.
std::optional<ProgramResult> RunProgram(
    const std::string& program, const std::vector<std::string>& arguments,
    std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace velta::office
