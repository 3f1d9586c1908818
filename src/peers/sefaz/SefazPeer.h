#pragma once

// The simulator on the wire: POST /{authoriser}/{service} with a SOAP 1.2
// envelope whose body holds nfeDadosMsg; the reply's body holds nfeResultMsg.

#include <memory>

#include "peers/common/HttpPeer.h"
#include "peers/sefaz/SefazSimulator.h"

namespace velta::peers {

class SefazPeer {
public:
    SefazPeer(SefazSimulator& simulator, PeerOptions options);
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    std::string BaseUrl() const { return http_.BaseUrl(); }

private:
    SefazSimulator& simulator_;
    HttpPeer http_;
};

// The servers file of the kit for a simulator at baseUrl: each authoriser's
// section with an address per service.
std::string ServersFile(const std::string& baseUrl, const std::vector<std::string>& authorisers);

}  // namespace velta::peers
