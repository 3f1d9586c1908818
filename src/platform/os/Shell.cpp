#include "platform/os/Shell.h"

#include <chrono>

#include "platform/os/Folders.h"
#include "platform/os/Process.h"

namespace velta::os {

namespace {

// A relative path that starts with "-" would read as an option of the
// program; "./" keeps it a file name.
std::string asFileArgument(const std::string& path) {
    return !path.empty() && path.front() == '-' ? "./" + path : path;
}

// The opener's patience: long enough for it to say it has no program for
// the file, short enough not to hold the screen while it runs the viewer.
std::function<bool()> twoSeconds() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    return [deadline] { return std::chrono::steady_clock::now() < deadline; };
}

}  // namespace

std::string ShellAnswer::Reason() const {
    switch (outcome) {
        case Outcome::Opened:
            return {};
        case Outcome::NoProgram:
            return std::string("o programa \"") + kOpenProgram + "\" não está instalado";
        case Outcome::Failed:
            break;
    }
    // xdg-open's exit codes.
    switch (exitCode) {
        case 2:
            return "o arquivo não foi encontrado";
        case 3:
            return "não há programa neste computador para abrir este tipo de arquivo";
        case 4:
            return "o programa deste tipo de arquivo não conseguiu abri-lo";
        default:
            return std::string("o programa \"") + kOpenProgram + "\" terminou com o código " +
                   std::to_string(exitCode);
    }
}

ShellAnswer ShellOpen(const std::string& path, const std::function<bool()>& keepWaiting) {
    const auto pid = StartProcess(kOpenProgram, {asFileArgument(path)});
    if (!pid)
        return {ShellAnswer::Outcome::NoProgram, 0};
    const std::optional<int> code = WaitForProcess(*pid, keepWaiting ? keepWaiting : twoSeconds());
    if (code && *code != 0)
        return {ShellAnswer::Outcome::Failed, *code};
    KeepAfterSession(path);
    return {};
}

bool ShellPrint(const std::string& path) {
    return StartProcess(kPrintProgram, {asFileArgument(path)}).has_value();
}

}  // namespace velta::os
