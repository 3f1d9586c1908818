#pragma once

#include <string>

namespace velta::os {

// The desktop's programs in place of the Windows shell verbs.
constexpr const char* kOpenProgram = "xdg-open";  // verb "open"
constexpr const char* kPrintProgram = "lp";       // verb "print": the default print queue

// Hands the file to the desktop's program for its kind ("open"). True when
// the opener was started; false when the opener is not installed or could
// not be started. What the opener then does is not followed.
bool ShellOpen(const std::string& path);

// Sends the file to the default print queue ("print"), with the same answer.
bool ShellPrint(const std::string& path);

}  // namespace velta::os
