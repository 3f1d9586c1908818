#pragma once

#include <functional>
#include <optional>
#include <string>

namespace velta::os {

// The desktop's programs in place of the Windows shell verbs.
constexpr const char* kOpenProgram = "xdg-open";  // verb "open"
constexpr const char* kPrintProgram = "lp";       // verb "print": the default print queue

// What the desktop's opener answered for a file.
struct ShellAnswer {
    enum class Outcome {
        Opened,     // it answered success, or is still showing the file
        NoProgram,  // the opener is not installed or could not be started
        Failed,     // it answered a failure (exitCode)
    };
    Outcome outcome = Outcome::Opened;
    int exitCode = 0;

    explicit operator bool() const { return outcome == Outcome::Opened; }
    // Why the file was not opened, in the clerk's words ("" when it was).
    std::string Reason() const;
};

// Hands the file to the desktop's program for its kind ("open") and waits
// for its answer. xdg-open answers at once on most desktops; where it runs
// the viewer itself it does not return until the viewer closes, so a wait
// the caller ends (keepWaiting answers false; by default after two seconds)
// takes the file to be on the screen. A file opened from the session's
// temporary folder is kept there when the session ends, for the viewer.
ShellAnswer ShellOpen(const std::string& path, const std::function<bool()>& keepWaiting = nullptr);

// Sends the file to the default print queue ("print"). True when the
// print program was started; false when it is not installed or could not
// be started.
bool ShellPrint(const std::string& path);

}  // namespace velta::os
