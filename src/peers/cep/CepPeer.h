#pragma once

// The postal-code service as a local peer: SOAP 1.1, RPC style, service
// IJQZCep at /WS/ConsultaCepWS.dll/soap/IJQZCep, operations ConsultaCep and
// ConsultaEndereco over a small table of postal codes. A call whose access
// key (pHashAut) is not the peer's gets a SOAP Fault.

#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

struct CepRecord {
    std::string cod_munic;
    std::string cep;  // eight digits
    std::string endereco;
    std::string uf;
    std::string nome_munic;
    std::string bairro;
};

// The built-in table of the demo and the tests.
const std::vector<CepRecord>& CepTable();

class CepPeer {
public:
    static constexpr const char* kPath = "/WS/ConsultaCepWS.dll/soap/IJQZCep";

    CepPeer(std::string key, PeerOptions options = {}, std::vector<CepRecord> table = CepTable());
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    // The service's address.
    std::string Url() const { return http_.BaseUrl() + kPath; }

private:
    Reply Answer(const RecordedRequest& request) const;

    std::string key_;
    std::vector<CepRecord> table_;
    HttpPeer http_;
};

}  // namespace velta::peers
