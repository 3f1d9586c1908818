#pragma once

// The SafeTrace receiver as a local peer: POST /safetrace/envio with HTTP
// Basic (a wrong pair: 401 "FALHA autenticação"); a body that is not a
// well-formed pedido document answers "FALHA estrutura"; otherwise it keeps
// the XML (and, with a folder, writes it there as <n>.xml) and answers
// "OK". Scripted answers (e.g. "erro: falha") replace the next replies.
// Bodies come in Windows-1252; the answers are ASCII.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

class SafeTracePeer {
public:
    static constexpr const char* kPath = "/safetrace/envio";

    SafeTracePeer(std::string user, std::string password, std::filesystem::path folder = {},
                  PeerOptions options = {});
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    std::string Url() const { return http_.BaseUrl() + kPath; }

    // The XML documents kept, in order (converted to UTF-8).
    std::vector<std::string> Received() const;
    // The next reply answers this text (200) instead.
    void ScriptAnswer(const std::string& answer);

private:
    Reply Answer(const RecordedRequest& request);

    std::string user_;
    std::string password_;
    std::filesystem::path folder_;
    HttpPeer http_;
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
    std::vector<std::string> scripted_;
};

}  // namespace velta::peers
