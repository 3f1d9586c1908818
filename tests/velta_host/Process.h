#pragma once

// Runs a program of the build as a separate process, the way a person or a
// script starts it, with extra environment variables; its output goes to a
// file.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace velta::test {

class Process {
public:
    // Standard input reads `inputFile` (nothing: /dev/null).
    Process(const std::string& program, const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment, const std::string& outputFile,
            const std::string& inputFile = "/dev/null");
    ~Process();  // ends a process still running
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Running();
    // Waits for the end; the exit status, or -1 when it did not end in time.
    int Wait(std::chrono::milliseconds timeout);
    void Terminate();

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs to the end with `input` on its standard input; the exit status and
// everything the program wrote.
struct Outcome {
    int status = -1;
    std::string output;
};
Outcome RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {},
                 const std::string& input = {});

std::string ReadFile(const std::string& path);

}  // namespace velta::test
