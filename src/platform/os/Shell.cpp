#include "platform/os/Shell.h"

#include "platform/os/Process.h"

namespace velta::os {

namespace {

// A relative path that starts with "-" would read as an option of the
// program; "./" keeps it a file name.
std::string asFileArgument(const std::string& path) {
    return !path.empty() && path.front() == '-' ? "./" + path : path;
}

bool handTo(const char* program, const std::string& path) {
    return StartProcess(program, {asFileArgument(path)}).has_value();
}

}  // namespace

bool ShellOpen(const std::string& path) {
    return handTo(kOpenProgram, path);
}

bool ShellPrint(const std::string& path) {
    return handTo(kPrintProgram, path);
}

}  // namespace velta::os
