#pragma once

// The ApisulLog SMP service (interface ISMP) as a local peer: SOAP 1.1 at
// /ApisulLog.Integracao.SMP.svc, in the namespace both sides read from
// VELTA_APISUL_SOAP_NAMESPACE (default "http://tempuri.org"; SOAPAction:
// the namespace, "/ISMP/" and the operation). Every operation carries the
// service token first; another token: TransacaoOk false with the error
// 401 "Token inválido". InsereSMP registers the trip (it needs at least one
// vehicle and one stop) and answers the SMP 123/2024, 124/2024, ... with a
// success message; BuscaSMP answers the SMP's Status ("Em Andamento", or
// the one scripted); CancelaSMP cancels a known SMP (SMPCancelada true).
// HTTP faults come from HttpPeer::ScriptFault (FaultEnvelope).

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

class SmpPeer {
public:
    static constexpr const char* kPath = "/ApisulLog.Integracao.SMP.svc";

    SmpPeer(int token, std::string ns, PeerOptions options = {});
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    std::string BaseUrl() const { return http_.BaseUrl(); }

    struct Call {
        std::string operation;
        std::string body;
    };
    std::vector<Call> Calls() const;
    // The Status the look-ups of that SMP ("123/2024") answer.
    void SetStatus(const std::string& smp, const std::string& status);
    bool Cancelled(const std::string& smp) const;
    static std::string FaultEnvelope(const std::string& text);

private:
    Reply Answer(const RecordedRequest& request);

    int token_;
    std::string ns_;
    HttpPeer http_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, std::string> status_;  // "number/year" -> status
    std::map<std::string, bool> cancelled_;
    int next_ = 123;
};

}  // namespace velta::peers
