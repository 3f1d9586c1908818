#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

// The command line of a peer program: "--name value" pairs and "--flag".
class PeerArguments {
public:
    PeerArguments(int argc, char** argv);
    std::string Get(const std::string& name, const std::string& fallback = {}) const;
    int GetInt(const std::string& name, int fallback) const;
    bool Has(const std::string& name) const;
    // The value, or a usage error naming the option when it is missing.
    std::string Required(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
};

// Thrown while starting: the program prints its usage and ends with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Blocks SIGINT and SIGTERM in every thread started afterwards; call first
// in main. WaitForStop then returns when one of them arrives.
void BlockStopSignals();
void WaitForStop();

// Announces the listening address: prints "<name> listening on ADDRESS" and,
// when readyFile is given, writes ADDRESS into it (written aside, renamed),
// so that a script can wait for it.
void AnnounceReady(const std::string& name, const std::string& address,
                   const std::string& readyFile);

// What a started peer hands back to RunPeer: the address it listens on
// ("127.0.0.1:PORT") and how it stops.
struct StartedPeer {
    std::string address;
    std::function<void()> stop;
};

// The whole life of a peer program: blocks the stop signals, reads the
// arguments, calls `start`, announces the address (--ready-file), waits for
// SIGINT or SIGTERM and stops. A UsageError prints "usage: " + usage and
// answers 2; any other error prints "<name>: message" and answers 1.
int RunPeer(const std::string& name, const std::string& usage, int argc, char** argv,
            const std::function<StartedPeer(const PeerArguments&)>& start);

// --certificate PEM --key PEM [--client-ca PEM]: HTTPS when both are given.
PeerOptions TlsOptions(const PeerArguments& args);

// "127.0.0.1:PORT" of an HTTP peer.
std::string Address(const HttpPeer& peer);

// A folder that keeps what a peer receives, one file each, named
// "YYYYMMDD-HHMMSS-N" + extension, mode 0600; made when missing.
class DropFolder {
public:
    explicit DropFolder(std::string folder);
    // Writes the content and answers the file's path.
    std::string Keep(const std::string& content, const std::string& extension);

private:
    std::string folder_;
    std::mutex mutex_;
    int sequence_ = 0;
};

}  // namespace velta::peers
