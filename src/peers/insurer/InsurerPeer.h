#pragma once

// The cargo insurer's endorsement service as a local peer: SOAP 1.1, service
// ATMWebSvr at /ATMWebSvr, operation averbaCTe20(usuario, senha, codatm,
// xmlCTe). The credentials are checked; the CT-e (procCTe or CTe) or its
// cancellation event (procEventoCTe or eventoCTe) is validated against the
// published CT-e 4.00 schemas and kept. An authorised CT-e is endorsed with a
// new protocol; the same CT-e again gets error "001" with the protocol it
// already has; a cancellation event cancels the endorsement and answers its
// protocol. Answers are the insurer's XML (<RETORNO> with <AVERBADO>,
// <TESTE> or <ERRO>) as the text of the response element. Scripted answers
// replace the next ones; HTTP faults come from HttpPeer::ScriptFault.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"
#include "peers/common/PeerMain.h"

namespace velta::peers {

struct InsurerAccount {
    std::string user;
    std::string password;
    std::string codatm;
};

class InsurerPeer {
public:
    static constexpr const char* kPath = "/ATMWebSvr";

    // `schemas`: the folder of the CT-e 4.00 schemas.
    InsurerPeer(InsurerAccount account, std::string schemas, PeerOptions options = {});
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    std::string Url() const { return http_.BaseUrl() + kPath; }

    // What one call brought.
    struct Call {
        std::string user;
        std::string codatm;
        std::string xml;     // xmlCTe as received
        std::string errors;  // schema errors of xmlCTe; empty when valid
        std::string answer;  // the insurer's XML answered
    };
    std::vector<Call> Calls() const;
    // Keeps every xmlCTe received as an .xml file in the folder.
    void KeepIn(const std::string& folder);

    // The next `times` calls get a test answer (<TESTE> with a protocol) or
    // an error with that code and text instead of the normal answer.
    void ScriptTest(int times = 1);
    void ScriptError(const std::string& code, const std::string& text, int times = 1);
    // The protocol of the CT-e's endorsement (empty when not endorsed).
    std::string Protocol(const std::string& key) const;
    // A SOAP 1.1 Fault envelope, for HttpPeer::ScriptFault.
    static std::string FaultEnvelope(const std::string& text);

private:
    Reply Answer(const RecordedRequest& request);
    std::string Endorse(const std::string& xml, std::string& errors);

    InsurerAccount account_;
    std::string schemas_;
    HttpPeer http_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    struct Scripted {
        bool test = false;
        std::string code;
        std::string text;
    };
    std::vector<Scripted> scripted_;
    std::map<std::string, std::string> protocols_;  // by CT-e key
    std::map<std::string, bool> cancelled_;
    long next_ = 0;
    std::unique_ptr<DropFolder> folder_;
};

}  // namespace velta::peers
