#pragma once

// The recipient's manifest of an NF-e at the national environment (AN,
// cOrgao 91): confirmation of the operation (210200), awareness (210210),
// unknown operation (210220) and operation not performed (210240). Each
// event is checked against the manifest layout, its author against the
// client certificate, its signature and key digit, and the NF-e it names:
// authorised here and addressed to the author. A registered event answers
// 135; the same type and sequence again 573.

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velta::fiscalkit {
class SchemaValidator;
}

namespace velta::peers {

// What the authority knows of the NF-e an event names.
struct NotaManifestada {
    bool conhecida = false;    // authorised (or denied) here
    bool cancelada = false;    // cancelled or denied
    std::string destinatario;  // the recipient's CNPJ or CPF digits
};

// True for the four manifest event types.
bool EventoDeManifesto(const std::string& tpEvento);

class ManifestosDestinatario {
public:
    // The key's next manifest event answers this code (any rejection, or
    // 135 to register it whatever the NF-e).
    void Script(const std::string& key, const std::string& cStat, const std::string& xMotivo);
    // An envEvento of manifest events → its retEnvEvento. `nota` tells what
    // the authority knows of a key; `protocolo` draws an event protocol.
    std::string Handle(const std::string& body, const std::string& authoriser,
                       const std::string& clientCnpj, int tpAmb,
                       const fiscalkit::SchemaValidator& schema,
                       const std::function<NotaManifestada(const std::string&)>& nota,
                       const std::function<std::string()>& protocolo);
    // The events registered for a key, as "tpEvento/sequence".
    std::vector<std::string> Registrados(const std::string& key) const;

private:
    std::map<std::string, std::deque<std::pair<std::string, std::string>>> scripted_;
    std::map<std::string, std::set<std::string>> registered_;  // key → tpEvento/seq
};

// The NF-e event reception's replies (SefazSimulator.cpp).
std::string RetEnvEvento(int tpAmb, const std::string& cOrgao, const std::string& cStat,
                         const std::string& xMotivo, const std::string& retEventos,
                         const std::string& idLote);
std::string RetEvento(int tpAmb, const std::string& cOrgao, const std::string& cStat,
                      const std::string& xMotivo, const std::string& key,
                      const std::string& tpEvento, const std::string& xEvento,
                      const std::string& seq, const std::string& nProt);

}  // namespace velta::peers
