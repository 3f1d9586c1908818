#pragma once

#include <map>
#include <string>
#include <vector>

namespace velta::peers {

// The command line of a peer program: "--name value" pairs and "--flag".
class PeerArguments {
public:
    PeerArguments(int argc, char** argv);
    std::string Get(const std::string& name, const std::string& fallback = {}) const;
    int GetInt(const std::string& name, int fallback) const;
    bool Has(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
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

}  // namespace velta::peers
