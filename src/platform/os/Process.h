#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velta::os {

// The full path of a program: a name holding "/" is taken as it is, any
// other name is looked up in the folders of $PATH. Empty when there is no
// executable file of that name.
std::string FindProgram(std::string_view name);

// Starts a program with an argument vector, never through a shell. The
// program is looked up as FindProgram does and becomes argv[0]. Answers the
// process id, or nothing when the program is absent or could not be started.
// The process runs on its own; once it has ended it is reaped by the next
// call of StartProcess or WaitForProcess, so no zombie stays behind.
std::optional<pid_t> StartProcess(std::string_view program,
                                  const std::vector<std::string>& arguments);

// Waits for a process started by StartProcess and answers its exit code
// (128 + the signal number when a signal ended it). keepWaiting is called
// between polls; when it answers false the wait ends without a code and the
// process is reaped later.
std::optional<int> WaitForProcess(pid_t pid, const std::function<bool()>& keepWaiting);

}  // namespace velta::os
