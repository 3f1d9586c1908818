#pragma once

// The kit's configuration file and its way to SEFAZ.

#include <string>

#include "platform/fiscalkit/Components.h"

namespace velta::fiscalkit {

// Reads the component's section ("NFe", "CTe", …) of the INI file into its
// settings. Raises Exception naming the file when it cannot be read.
void ApplyKitConfig(TspdComponent& component, const std::string& path, const std::string& section);

// One SEFAZ call of the kit: SOAP 1.2 over HTTPS to the address the servers
// file (section = authoriser, key = service) gives, with the company's
// PKCS#12 as client certificate and the trusted CAs of the settings.
struct SefazCall {
    std::string serversFile;
    std::string trustedCas;
    std::string certificate;
    std::string password;  // never in a message
    int timeoutSeconds = 30;
    std::string configFile;  // the component's INI file, named when a setting is missing
};
// Answers the reply element inside nfeResultMsg. A time-out or a dropped
// connection raises a text saying SEFAZ's answer is unknown.
std::string CallSefaz(const SefazCall& call, const ServiceRequest& request);
// The same call on the caller's client, whose connection to the server stays
// open for its next calls (one TLS handshake for a batch's send and its
// receipt queries).
std::string CallSefaz(const SefazCall& call, const ServiceRequest& request,
                      net::HttpClient& client);

// The IBGE code of a state ("SP" → "35"); empty for an unknown state.
std::string CodigoUF(const std::string& uf);
// The state of an IBGE code ("35" → "SP").
std::string SiglaUF(const std::string& codigo);

}  // namespace velta::fiscalkit
