#pragma once

#include <string>
#include <string_view>

#include "platform/net/Http.h"

namespace velta::net {

enum class SoapVersion { Soap11, Soap12 };

// The envelope around the caller's XML. The header and body fragments are
// placed byte for byte (a signed document keeps its signature); they must be
// well-formed XML, else ENetError (BadRequest).
std::string BuildSoapEnvelope(std::string_view bodyXml, std::string_view headerXml = {},
                              SoapVersion version = SoapVersion::Soap12);

// The first element inside the reply's Body, as a standalone XML text (with
// the namespaces it uses declared on it). A Fault raises ESoapFault with the
// fault's reason text; a text that is not an envelope of that version raises
// ENetError (Protocol).
std::string SoapBodyContent(std::string_view envelope, SoapVersion version = SoapVersion::Soap12);

struct SoapRequest {
    std::string url;
    std::string action;     // SOAP 1.2: the action parameter; SOAP 1.1: SOAPAction
    std::string bodyXml;    // the Body's content
    std::string headerXml;  // the Header's content; no Header when empty
    SoapVersion version = SoapVersion::Soap12;
    HttpAuth auth;
    TlsSettings tls;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
};

struct SoapReply {
    int status = 0;
    std::string envelope;  // the reply as received, decoded to UTF-8
    std::string content;   // SoapBodyContent of it
};

// POSTs the envelope and reads the reply. A Fault (with any status) raises
// ESoapFault; any other reply that is not 2xx raises ENetError (Refusal)
// naming the address and the status; transport failures as HttpClient.
SoapReply CallSoap(HttpClient& client, const SoapRequest& request);

}  // namespace velta::net
