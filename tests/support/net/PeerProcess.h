#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velta::testing {

// A peer program started for one test with "--ready-file" added; the
// constructor waits until it announces its address (or fails), the
// destructor stops it with SIGTERM.
class PeerProcess {
public:
    PeerProcess(const std::string& program, std::vector<std::string> arguments,
                const std::string& readyFile);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // "127.0.0.1:PORT"
    const std::string& Address() const noexcept { return address_; }
    // Stops the program and returns its exit status.
    int Stop();

private:
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace velta::testing
