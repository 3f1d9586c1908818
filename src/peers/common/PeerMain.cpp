#include "peers/common/PeerMain.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <stdexcept>

#include "platform/os/IniFile.h"

namespace velta::peers {

PeerArguments::PeerArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0)
            throw std::invalid_argument("unexpected argument: " + arg);
        arg.erase(0, 2);
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            values_[arg.substr(0, eq)] = arg.substr(eq + 1);
        } else if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
            values_[arg] = argv[++i];
        } else {
            values_[arg] = "";
        }
    }
}

std::string PeerArguments::Get(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

int PeerArguments::GetInt(const std::string& name, int fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : std::stoi(it->second);
}

bool PeerArguments::Has(const std::string& name) const {
    return values_.count(name) != 0;
}

namespace {
sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
}  // namespace

void BlockStopSignals() {
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void WaitForStop() {
    const sigset_t set = StopSignals();
    int received = 0;
    sigwait(&set, &received);
}

void AnnounceReady(const std::string& name, const std::string& address,
                   const std::string& readyFile) {
    std::printf("%s listening on %s\n", name.c_str(), address.c_str());
    std::fflush(stdout);
    if (!readyFile.empty())
        os::WriteFileAtomically(readyFile, address + "\n", 0644);
}

}  // namespace velta::peers
