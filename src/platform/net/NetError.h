#pragma once

#include <string>

#include "platform/rtl/Exceptions.h"

namespace velta::net {

// What went wrong with a call to an outside service. The message names the
// address (scheme, host, port and path; never a user, password, token or
// query value) and the cause.
enum class NetErrorKind {
    Refused,      // nothing listens at the address
    UnknownHost,  // the host name does not resolve
    Tls,          // the TLS handshake or the certificate check failed
    Timeout,      // the connect or the total time-out ran out
    Closed,       // the peer closed the connection without a whole reply
    Protocol,     // a reply the protocol does not allow (bad SOAP, SMTP reply)
    Refusal,      // the server answered with a refusal (SMTP 4xx/5xx)
    BadRequest,   // the caller's request cannot be sent as given
    Other
};

class ENetError : public rtl::Exception {
public:
    ENetError(NetErrorKind kind, const std::string& message) : Exception(message), kind_(kind) {}
    NetErrorKind Kind() const noexcept { return kind_; }

private:
    NetErrorKind kind_;
};

// A SOAP Fault in a reply: the message is the fault's reason text.
class ESoapFault : public ENetError {
public:
    ESoapFault(const std::string& code, const std::string& reason, const std::string& detail)
        : ENetError(NetErrorKind::Protocol, reason), code_(code), detail_(detail) {}
    const std::string& Code() const noexcept { return code_; }
    const std::string& Detail() const noexcept { return detail_; }

private:
    std::string code_;
    std::string detail_;
};

}  // namespace velta::net
