#include "peers/common/PeerMain.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/os/IniFile.h"

namespace velta::peers {

PeerArguments::PeerArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0)
            throw UsageError("unexpected argument: " + arg);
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
    if (it == values_.end())
        return fallback;
    try {
        return std::stoi(it->second);
    } catch (const std::exception&) {
        throw UsageError("--" + name + " takes a number");
    }
}

bool PeerArguments::Has(const std::string& name) const {
    return values_.count(name) != 0;
}

std::string PeerArguments::Required(const std::string& name) const {
    const std::string value = Get(name);
    if (value.empty())
        throw UsageError("--" + name + " is missing");
    return value;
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

int RunPeer(const std::string& name, const std::string& usage, int argc, char** argv,
            const std::function<StartedPeer(const PeerArguments&)>& start) {
    try {
        BlockStopSignals();
        const PeerArguments args(argc, argv);
        StartedPeer peer = start(args);
        AnnounceReady(name, peer.address, args.Get("ready-file"));
        WaitForStop();
        if (peer.stop)
            peer.stop();
        return 0;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: %s\nusage: %s\n", name.c_str(), e.what(), usage.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 1;
    }
}

PeerOptions TlsOptions(const PeerArguments& args) {
    PeerOptions options;
    options.certificateFile = args.Get("certificate");
    options.keyFile = args.Get("key");
    options.clientCaFile = args.Get("client-ca");
    if (options.certificateFile.empty() != options.keyFile.empty())
        throw UsageError("--certificate and --key go together");
    return options;
}

std::string Address(const HttpPeer& peer) {
    return "127.0.0.1:" + std::to_string(peer.Port());
}

DropFolder::DropFolder(std::string folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

std::string DropFolder::Keep(const std::string& content, const std::string& extension) {
    std::lock_guard lock(mutex_);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path = folder_ + "/" + stamp + "-" + std::to_string(++sequence_) + extension;
    os::WriteFileAtomically(path, content, 0600);
    return path;
}

}  // namespace velta::peers
