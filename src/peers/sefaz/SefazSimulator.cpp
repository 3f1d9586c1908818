#include "peers/sefaz/SefazSimulator.h"

#include "peers/sefaz/ManifestoDestinatario.h"
#include "peers/sefaz/TotaisNFe.h"

#include <ctime>
#include <deque>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/fiscalkit/NfeIdentifiers.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::peers {

using fiscalkit::ElementText;
using fiscalkit::FindElement;
using fiscalkit::ParseXml;
using fiscalkit::SplitElements;
using fiscalkit::XmlTag;

namespace {

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kVerAplic = "VELTA-SEFAZ-SIM-1.0";

std::string Tag(const std::string& name, const std::string& value) {
    return XmlTag(name, value);
}

std::string Now() {
    return HoraSefaz();
}

std::string Pad(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// The authority's reasons for the identifiers it refuses (the kit's
// IdentifierFault codes).
std::string IdentifierRejection(const std::string& cStat) {
    static const std::map<std::string, std::string> reasons = {
        {"208", "Rejeicao: CNPJ do destinatario invalido"},
        {"237", "Rejeicao: CPF do destinatario invalido"},
        {"542", "Rejeicao: CNPJ do Transportador invalido"},
        {"543", "Rejeicao: CPF do Transportador invalido"},
        {"547", "Rejeicao: Digito Verificador da Chave de Acesso da NF-e Referenciada invalido"},
        {"552", "Rejeicao: Digito Verificador da Chave de Acesso do CT-e Referenciado invalido"},
        {"897", "Rejeicao: Codigo numerico em formato invalido"},
    };
    const auto it = reasons.find(cStat);
    return it == reasons.end() ? "Rejeicao: codigo " + cStat : it->second;
}

struct Grant {
    std::string key;
    std::string cStat;
    std::string xMotivo;
    std::string nProt;  // empty for a rejection
    std::string dhRecbto;
    std::string digVal;
    std::string Xml(int tpAmb) const {
        return "<protNFe versao=\"4.00\"><infProt>" + Tag("tpAmb", std::to_string(tpAmb)) +
               Tag("verAplic", kVerAplic) + Tag("chNFe", key) + Tag("dhRecbto", dhRecbto) +
               (nProt.empty() ? "" : Tag("nProt", nProt)) +
               (digVal.empty() ? "" : Tag("digVal", digVal)) + Tag("cStat", cStat) +
               Tag("xMotivo", xMotivo) + "</infProt></protNFe>";
    }
};

struct Receipt {
    std::string cUF;
    std::vector<Grant> protocols;
    int pending = 0;
};

// The documents of the synchronous receptions (CT-e 4.00, MDF-e 3.00): the
// document compressed in gzip and Base64 in, its protocol out; and the
// consult of one key.
struct SyncService {
    const char* layout;     // "cte_v4_0"
    const char* schema;     // "cte_v4.00.xsd"
    const char* ns;         // the layout's namespace
    const char* versao;     // "4.00"
    const char* word;       // "CT-e" (in the reasons)
    const char* inf;        // "infCte"
    const char* ret;        // "retCTe"
    const char* prot;       // "protCTe"
    const char* key;        // "chCTe"
    const char* consult;    // "retConsSitCTe"
    const char* procEvent;  // "procEventoCTe"
    const char* retEvent;   // "retEventoCTe"
    const char* event;      // "eventoCTe_v4.00.xsd"
};

// An event type a synchronous layout's event reception takes: its group in
// detEvento, that group's schema, the name SEFAZ registers it under, and
// the consult's answer once registered (empty: the situation stays).
struct EventType {
    const char* tpEvento;  // "110111"
    const char* group;     // "evCancCTe"
    const char* schema;    // "evCancCTe_v4.00.xsd"
    const char* xEvento;   // "Cancelamento"
    const char* cStat;     // "101"
    const char* xMotivo;   // "Cancelamento de CT-e homologado"
    bool protocolo;        // the group carries the authorisation's nProt
};

const EventType kCteEvents[] = {
    {"110111", "evCancCTe", "evCancCTe_v4.00.xsd", "Cancelamento", "101",
     "Cancelamento de CT-e homologado", true},
    // The taker's disagreement with the service and its cancellation.
    {"610110", "evPrestDesacordo", "evPrestDesacordo_v4.00.xsd",
     "Prestacao do Servico em Desacordo", "", "", false},
    {"610111", "evCancPrestDesacordo", "evCancPrestDesacordo_v4.00.xsd",
     "Cancelamento Prestacao do Servico em Desacordo", "", "", false},
};

// The taker's events: the author is the CT-e's taker, not its issuer.
bool EventoDoTomador(const std::string& tpEvento) {
    return tpEvento == "610110" || tpEvento == "610111";
}
const EventType kMdfeEvents[] = {
    {"110111", "evCancMDFe", "evCancMDFe_v3.00.xsd", "Cancelamento", "101",
     "Cancelamento de MDF-e homologado", true},
    {"110112", "evEncMDFe", "evEncMDFe_v3.00.xsd", "Encerramento", "132",
     "Encerramento de MDF-e homologado", true},
    {"110114", "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd", "Inclusao Condutor", "", "",
     false},
};

}  // namespace

std::string HoraSefaz() {
    const std::time_t t = std::time(nullptr) - 3 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
    return buffer;
}

std::string CnpjOfSubject(const std::string& subject) {
    const std::size_t cn = subject.find("CN=");
    if (cn == std::string::npos)
        return {};
    std::size_t end = subject.find_first_of("/,", cn);
    const std::string name =
        subject.substr(cn + 3, end == std::string::npos ? std::string::npos : end - cn - 3);
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? std::string() : fiscalkit::Digits(name.substr(colon + 1));
}

struct SefazSimulator::State {
    SefazOptions options;
    mutable std::mutex mutex;
    std::map<std::string, std::unique_ptr<fiscalkit::SchemaValidator>> validators;
    long long sequence = 0;
    int pendingTimes = 0;
    std::map<std::string, std::pair<std::string, std::string>> scriptedCodes;  // key → code, reason
    std::map<std::string, std::pair<std::string, std::string>> recipientCodes;  // document → …
    std::deque<SefazSimulator::Request> requests;  // the last calls, oldest first
    bool reverseProtocols = false;
    std::map<std::string, std::deque<std::pair<std::string, std::string>>> scriptedStatus;
    std::map<std::string, Receipt> receipts;
    std::map<std::string, Grant> authorised;                    // key → its authorisation
    std::map<std::string, std::string> numbers;                 // cUF+CNPJ+mod+serie+nNF → key
    std::map<std::string, std::string> cancellations;           // key → procEventoNFe
    std::set<std::string> voided;                               // cUF+ano+CNPJ+mod+serie+number
    std::map<std::string, std::vector<Contribuinte>> registry;  // CNPJ → registrations
    // CT-e and MDF-e keys → their protocol (authorised or denied).
    std::map<std::string, Grant> syncGrants;
    // Keys whose consult answers an event's state (101 cancelled, 132 closed).
    std::map<std::string, std::pair<std::string, std::string>> consultCodes;
    // CT-e and MDF-e keys whose registered event settles their consult
    // (101 cancelled, 132 closed): the code, reason and procEvento.
    struct Settled {
        std::string cStat, xMotivo, procEvento;
    };
    std::map<std::string, Settled> settled;
    // Registered events by key + "/" + tpEvento + "/" + sequence.
    std::set<std::string> events;
    // The recipients' manifests of NF-e.
    ManifestosDestinatario manifestos;
    // The DF-e distribution: recipient document → its documents in NSU
    // order (the NSU is the position + 1); key → recipient of an NF-e.
    std::map<std::string, std::vector<SefazSimulator::Distribuido>> distribution;
    std::map<std::string, std::string> recipients;
    void Distribute(const std::string& recipient, const std::string& schema,
                    const std::string& xml) {
        auto& docs = distribution[recipient];
        docs.push_back({Pad(std::to_string(docs.size() + 1), 15), schema, xml});
    }
    std::string DistDFe(const std::string& body, const std::string& clientCnpj,
                        const std::string& forcedStat, const std::string& forcedReason, bool cte);
    // The CT-e distribution: interested document → its CT-e in NSU order.
    std::map<std::string, std::vector<SefazSimulator::Distribuido>> cteDistribution;
    // NF-e keys whose distribution by key gives the summary only.
    std::set<std::string> summaryOnly;
    std::set<std::string> summaryAndEvent;

    std::string SyncEvent(const SyncService& kind, const std::string& body,
                          const std::string& clientCnpj, const std::string& cUF,
                          const std::string& forcedStat, const std::string& forcedReason);

    std::string SyncHandle(const SyncService& kind, bool reception, const std::string& body,
                           const std::string& clientCnpj, const std::string& cUF,
                           const std::string& forcedStat, const std::string& forcedReason);

    const fiscalkit::SchemaValidator& Validator(const std::string& layout,
                                                const std::string& file) {
        auto& v = validators[layout + "/" + file];
        if (!v)
            v = std::make_unique<fiscalkit::SchemaValidator>(options.schemasFolder + "/" + layout +
                                                             "/" + file);
        return *v;
    }
    std::string Next(std::size_t digits) { return Pad(std::to_string(++sequence), digits); }
};

SefazSimulator::SefazSimulator(SefazOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
}

SefazSimulator::~SefazSimulator() = default;

void SefazSimulator::ScriptReceiptPending(int times) {
    std::lock_guard lock(state_->mutex);
    state_->pendingTimes = times;
}

void SefazSimulator::ScriptProtocolCode(const std::string& key, const std::string& cStat,
                                        const std::string& xMotivo) {
    std::lock_guard lock(state_->mutex);
    state_->scriptedCodes[key] = {cStat, xMotivo.empty() ? "Rejeicao: codigo " + cStat : xMotivo};
}

void SefazSimulator::ScriptConsultCode(const std::string& key, const std::string& cStat,
                                       const std::string& xMotivo) {
    std::lock_guard lock(state_->mutex);
    state_->consultCodes[key] = {cStat, xMotivo};
}

void SefazSimulator::ScriptManifestCode(const std::string& key, const std::string& cStat,
                                        const std::string& xMotivo) {
    std::lock_guard lock(state_->mutex);
    state_->manifestos.Script(key, cStat, xMotivo);
}

std::vector<std::string> SefazSimulator::Manifests(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    return state_->manifestos.Registrados(key);
}

void SefazSimulator::ScriptRecipientCode(const std::string& document, const std::string& cStat,
                                         const std::string& xMotivo) {
    std::lock_guard lock(state_->mutex);
    state_->recipientCodes[fiscalkit::Digits(document)] = {
        cStat, xMotivo.empty() ? (cStat == "110" ? "Uso Denegado" : "Rejeicao: codigo " + cStat)
                               : xMotivo};
}

void SefazSimulator::ScriptReverseProtocols(bool reverse) {
    std::lock_guard lock(state_->mutex);
    state_->reverseProtocols = reverse;
}

std::vector<SefazSimulator::Request> SefazSimulator::Requests() const {
    std::lock_guard lock(state_->mutex);
    return {state_->requests.begin(), state_->requests.end()};
}

void SefazSimulator::ScriptServiceStatus(const std::string& service, const std::string& cStat,
                                         const std::string& xMotivo,
                                         const std::string& authoriser) {
    std::lock_guard lock(state_->mutex);
    state_->scriptedStatus[authoriser.empty() ? service : authoriser + "/" + service].push_back(
        {cStat, xMotivo});
}

namespace {

// An authorisation granted now.
Grant Granted(const std::string& key, const std::string& nProt, const char* xMotivo) {
    Grant g;
    g.key = key;
    g.cStat = "100";
    g.xMotivo = xMotivo;
    g.nProt = nProt;
    g.dhRecbto = Now();
    return g;
}

}  // namespace

void SefazSimulator::ScriptSyncAuthorised(const std::string& key, const std::string& nProt) {
    std::lock_guard lock(state_->mutex);
    state_->syncGrants[key] = Granted(key, nProt, "Autorizado o uso");
}

void SefazSimulator::ScriptAuthorised(const std::string& key, const std::string& nProt) {
    std::lock_guard lock(state_->mutex);
    state_->authorised[key] = Granted(key, nProt, "Autorizado o uso da NF-e");
}

void SefazSimulator::ScriptSummaryOnly(const std::string& key) {
    std::lock_guard lock(state_->mutex);
    state_->summaryOnly.insert(key);
}

void SefazSimulator::ScriptSummaryAndEvent(const std::string& key) {
    std::lock_guard lock(state_->mutex);
    state_->summaryAndEvent.insert(key);
}

bool SefazSimulator::ScriptDistributedInstead(const std::string& key, const std::string& document) {
    std::lock_guard lock(state_->mutex);
    bool found = false;
    for (auto& [recipient, docs] : state_->distribution)
        for (Distribuido& d : docs)
            if (d.schema.rfind("procNFe", 0) == 0 &&
                d.xml.find("<chNFe>" + key + "</chNFe>") != std::string::npos) {
                d.xml = document;
                found = true;
            }
    return found;
}

std::string SefazSimulator::DistributeCTe(const std::string& interessado,
                                          const std::string& cteProc) {
    std::lock_guard lock(state_->mutex);
    auto& docs = state_->cteDistribution[fiscalkit::Digits(interessado)];
    const std::string versao = cteProc.find("versao=\"3.00\"") != std::string::npos &&
                                       cteProc.find("versao=\"4.00\"") == std::string::npos
                                   ? "3.00"
                                   : "4.00";
    docs.push_back(
        {Pad(std::to_string(docs.size() + 1), 15), "procCTe_v" + versao + ".xsd", cteProc});
    return docs.back().nsu;
}

void SefazSimulator::AddContribuinte(const Contribuinte& c) {
    std::lock_guard lock(state_->mutex);
    state_->registry[fiscalkit::Digits(c.cnpj)].push_back(c);
}

std::vector<std::string> SefazSimulator::Services() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> services;
    services.reserve(state_->requests.size());
    for (const Request& r : state_->requests)
        services.push_back(r.authoriser + "/" + r.service);
    return services;
}

bool SefazSimulator::Authorised(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    return state_->authorised.count(key) > 0;
}

std::string SefazSimulator::Protocol(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->authorised.find(key);
    if (it != state_->authorised.end())
        return it->second.nProt;
    const auto sync = state_->syncGrants.find(key);
    return sync == state_->syncGrants.end() ? std::string() : sync->second.nProt;
}

namespace {

// Builders of the replies, each with the authority's header fields.
std::string StatusHead(int tpAmb, const std::string& cStat, const std::string& xMotivo) {
    return Tag("tpAmb", std::to_string(tpAmb)) + Tag("verAplic", kVerAplic) + Tag("cStat", cStat) +
           Tag("xMotivo", xMotivo);
}

// The summary of an authorised NF-e (resNFe 1.01) from its nfeProc.
std::string ResumoNFe(const std::string& nfeProc) {
    auto doc = ParseXml(nfeProc);
    xmlNode* inf = FindElement(doc.Root(), "infNFe");
    xmlNode* emit = FindElement(inf, "emit");
    xmlNode* ide = FindElement(inf, "ide");
    xmlNode* prot = FindElement(doc.Root(), "infProt");
    const std::string cnpj = ElementText(emit, "CNPJ");
    return "<resNFe xmlns=\"" + std::string(kNs) + "\" versao=\"1.01\">" +
           Tag("chNFe", ElementText(prot, "chNFe")) +
           (cnpj.empty() ? Tag("CPF", ElementText(emit, "CPF")) : Tag("CNPJ", cnpj)) +
           Tag("xNome", ElementText(emit, "xNome")) + Tag("IE", ElementText(emit, "IE")) +
           Tag("dhEmi", ElementText(ide, "dhEmi")) + Tag("tpNF", ElementText(ide, "tpNF")) +
           Tag("vNF", ElementText(FindElement(inf, "ICMSTot"), "vNF")) +
           Tag("digVal", ElementText(prot, "digVal")) +
           Tag("dhRecbto", ElementText(prot, "dhRecbto")) +
           Tag("nProt", ElementText(prot, "nProt")) + Tag("cSitNFe", "1") + "</resNFe>";
}

std::string RetEnviNFe(int tpAmb, const std::string& cUF, const std::string& cStat,
                       const std::string& xMotivo, const std::string& nRec) {
    return "<retEnviNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
           StatusHead(tpAmb, cStat, xMotivo) + Tag("cUF", cUF) + Tag("dhRecbto", Now()) +
           (nRec.empty() ? "" : "<infRec>" + Tag("nRec", nRec) + Tag("tMed", "1") + "</infRec>") +
           "</retEnviNFe>";
}

}  // namespace

std::string RetEnvEvento(int tpAmb, const std::string& cOrgao, const std::string& cStat,
                         const std::string& xMotivo, const std::string& retEventos,
                         const std::string& idLote) {
    return "<retEnvEvento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\">" +
           Tag("idLote", idLote) + Tag("tpAmb", std::to_string(tpAmb)) +
           Tag("verAplic", kVerAplic) + Tag("cOrgao", cOrgao) + Tag("cStat", cStat) +
           Tag("xMotivo", xMotivo) + retEventos + "</retEnvEvento>";
}

std::string RetEvento(int tpAmb, const std::string& cOrgao, const std::string& cStat,
                      const std::string& xMotivo, const std::string& key,
                      const std::string& tpEvento, const std::string& xEvento,
                      const std::string& seq, const std::string& nProt) {
    return "<retEvento versao=\"1.00\"><infEvento>" + Tag("tpAmb", std::to_string(tpAmb)) +
           Tag("verAplic", kVerAplic) + Tag("cOrgao", cOrgao) + Tag("cStat", cStat) +
           Tag("xMotivo", xMotivo) + Tag("chNFe", key) + Tag("tpEvento", tpEvento) +
           Tag("xEvento", xEvento) + Tag("nSeqEvento", seq) + Tag("dhRegEvento", Now()) +
           (nProt.empty() ? "" : Tag("nProt", nProt)) + "</infEvento></retEvento>";
}

namespace {

const SyncService kCteService{"cte_v4_0",
                              "cte_v4.00.xsd",
                              "http://www.portalfiscal.inf.br/cte",
                              "4.00",
                              "CT-e",
                              "infCte",
                              "retCTe",
                              "protCTe",
                              "chCTe",
                              "retConsSitCTe",
                              "procEventoCTe",
                              "retEventoCTe",
                              "eventoCTe_v4.00.xsd"};
const SyncService kMdfeService{"mdfe_v3_0",
                               "mdfe_v3.00.xsd",
                               "http://www.portalfiscal.inf.br/mdfe",
                               "3.00",
                               "MDF-e",
                               "infMDFe",
                               "retMDFe",
                               "protMDFe",
                               "chMDFe",
                               "retConsSitMDFe",
                               "procEventoMDFe",
                               "retEventoMDFe",
                               "eventoMDFe_v3.00.xsd"};

std::string ProtSync(const SyncService& k, int tpAmb, const Grant& g) {
    return "<" + std::string(k.prot) + " versao=\"" + k.versao + "\"><infProt>" +
           Tag("tpAmb", std::to_string(tpAmb)) + Tag("verAplic", kVerAplic) + Tag(k.key, g.key) +
           Tag("dhRecbto", g.dhRecbto) + (g.nProt.empty() ? "" : Tag("nProt", g.nProt)) +
           (g.digVal.empty() ? "" : Tag("digVal", g.digVal)) + Tag("cStat", g.cStat) +
           Tag("xMotivo", g.xMotivo) + "</infProt></" + k.prot + ">";
}

std::string RetSync(const SyncService& k, int tpAmb, const std::string& cUF,
                    const std::string& cStat, const std::string& xMotivo, const std::string& prot) {
    return "<" + std::string(k.ret) + " xmlns=\"" + k.ns + "\" versao=\"" + k.versao + "\">" +
           Tag("tpAmb", std::to_string(tpAmb)) + Tag("cUF", cUF) + Tag("verAplic", kVerAplic) +
           Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + prot + "</" + k.ret + ">";
}

// The event reception's answer of a synchronous layout (retEventoCTe,
// retEventoMDFe); a registered event (with its protocol) names its type,
// sequence and registration time. The one writer of these answers, the
// consult's procEvento included.
std::string RetEventSync(const SyncService& k, int tpAmb, const std::string& cOrgao,
                         const std::string& cStat, const std::string& xMotivo,
                         const std::string& key, const std::string& tpEvento,
                         const std::string& xEvento, const std::string& seq,
                         const std::string& nProt, bool withNs) {
    const std::string ns = withNs ? std::string(" xmlns=\"") + k.ns + "\"" : std::string();
    return "<" + std::string(k.retEvent) + ns + " versao=\"" + k.versao + "\"><infEvento>" +
           Tag("tpAmb", std::to_string(tpAmb)) + Tag("verAplic", kVerAplic) +
           Tag("cOrgao", cOrgao) + Tag("cStat", cStat) + Tag("xMotivo", xMotivo) +
           (key.empty() ? "" : Tag(k.key, key)) +
           (nProt.empty()
                ? ""
                : Tag("tpEvento", tpEvento) + Tag("xEvento", xEvento) + Tag("nSeqEvento", seq) +
                      Tag("dhRegEvento", Now()) + Tag("nProt", nProt)) +
           "</infEvento></" + k.retEvent + ">";
}

// The event behind a scripted consult's 101 (cancellation) or 132
// (closing): its registration only, as the consult's schema allows.
std::string ProcEvent(const SyncService& k, int tpAmb, const std::string& key,
                      const std::string& cStat, const std::string& nProt) {
    const bool closing = cStat == "132";
    const std::string v = std::string(" versao=\"") + k.versao + "\"";
    return "<" + std::string(k.procEvent) + v + ">" +
           RetEventSync(k, tpAmb, key.substr(0, 2), "135", "Evento registrado e vinculado", key,
                        closing ? "110112" : "110111", closing ? "Encerramento" : "Cancelamento",
                        "1", nProt, false) +
           "</" + k.procEvent + ">";
}

}  // namespace

std::string SefazSimulator::State::SyncHandle(const SyncService& k, bool reception,
                                              const std::string& body,
                                              const std::string& clientCnpj, const std::string& cUF,
                                              const std::string& forcedStat,
                                              const std::string& forcedReason) {
    const int tpAmb = options.tpAmb;
    const std::string word = k.word;
    if (reception) {
        if (!forcedStat.empty())
            return RetSync(k, tpAmb, cUF, forcedStat, forcedReason, "");
        std::string document;
        try {
            document = fiscalkit::DecompressMessage(body);
        } catch (const std::exception&) {
            return RetSync(k, tpAmb, cUF, "244",
                           "Rejeicao: Falha na descompactacao da area de dados", "");
        }
        const auto errors = Validator(k.layout, k.schema).Validate(document);
        if (!errors.empty())
            return RetSync(
                k, tpAmb, cUF, "225",
                "Rejeicao: Falha no Schema XML do " + word + ": " + fiscalkit::JoinErrors(errors),
                "");
        if (clientCnpj.empty())
            return RetSync(k, tpAmb, cUF, "280", "Rejeicao: Certificado Transmissor invalido", "");
        auto doc = ParseXml(document);
        xmlNode* inf = FindElement(doc.Root(), k.inf);
        const std::string key = fiscalkit::IdKey(doc.Root(), k.inf);
        if (ElementText(FindElement(inf, "ide"), "tpAmb") != std::to_string(tpAmb))
            return RetSync(k, tpAmb, cUF, "252",
                           "Rejeicao: Ambiente informado diverge do Ambiente de recebimento", "");
        if (ElementText(FindElement(inf, "emit"), "CNPJ").substr(0, 8) != clientCnpj.substr(0, 8))
            return RetSync(k, tpAmb, cUF, "213",
                           "Rejeicao: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado "
                           "Digital",
                           "");
        if (!fiscalkit::VerifySignature(document, k.inf))
            return RetSync(k, tpAmb, cUF, "297", "Rejeicao: Assinatura difere do calculado", "");
        Grant g;
        g.key = key;
        g.dhRecbto = Now();
        g.digVal = ElementText(FindElement(doc.Root(), "Signature"), "DigestValue");
        if (!fiscalkit::IsValidAccessKey(key) ||
            ElementText(FindElement(inf, "ide"), "cDV") != key.substr(43)) {
            g.cStat = "253";
            g.xMotivo = "Rejeicao: Digito Verificador da chave de acesso composta invalida";
        } else if (syncGrants.count(key)) {
            g.cStat = "204";
            g.xMotivo =
                "Rejeicao: Duplicidade de " + word + " [nProt:" + syncGrants[key].nProt + "]";
        } else if (const auto own = scriptedCodes.find(key); own != scriptedCodes.end()) {
            g.cStat = own->second.first;
            g.xMotivo = own->second.second;
            if (g.cStat == "100" || g.cStat == "110")
                g.nProt = "1" + cUF + Next(12);
        } else {
            g.cStat = "100";
            g.xMotivo = "Autorizado o uso do " + word;
            g.nProt = "1" + cUF + Next(12);
        }
        if (!g.nProt.empty())
            syncGrants[key] = g;
        return RetSync(k, tpAmb, cUF, g.cStat, g.xMotivo, ProtSync(k, tpAmb, g));
    }
    const std::string key = ElementText(ParseXml(body).Root(), k.key);
    auto answer = [&](const std::string& cStat, const std::string& xMotivo,
                      const std::string& rest) {
        return "<" + std::string(k.consult) + " xmlns=\"" + k.ns + "\" versao=\"" + k.versao +
               "\">" + Tag("tpAmb", std::to_string(tpAmb)) + Tag("verAplic", kVerAplic) +
               Tag("cStat", cStat) + Tag("xMotivo", xMotivo) +
               Tag("cUF", key.size() >= 2 ? key.substr(0, 2) : cUF) + rest + "</" + k.consult + ">";
    };
    if (!forcedStat.empty())
        return answer(forcedStat, forcedReason, "");
    const auto it = syncGrants.find(key);
    if (it == syncGrants.end())
        return answer("217", "Rejeicao: " + word + " nao consta na base de dados da SEFAZ", "");
    const std::string prot = ProtSync(k, tpAmb, it->second);
    if (const auto done = settled.find(key); done != settled.end())
        return answer(done->second.cStat, done->second.xMotivo, prot + done->second.procEvento);
    if (const auto event = consultCodes.find(key); event != consultCodes.end())
        return answer(event->second.first, event->second.second,
                      prot + ProcEvent(k, tpAmb, key, event->second.first, "1" + cUF + Next(12)));
    return answer(it->second.cStat, it->second.xMotivo, prot);
}

// The event reception of CT-e and MDF-e: the cancellation of an authorised
// CT-e; the cancellation, closing and driver inclusion of an authorised
// MDF-e. The event is checked against its layout and its own group's
// schema, its author against the client certificate, its signature, and
// the document's state.
std::string SefazSimulator::State::SyncEvent(const SyncService& k, const std::string& body,
                                             const std::string& clientCnpj, const std::string& cUF,
                                             const std::string& forcedStat,
                                             const std::string& forcedReason) {
    const int tpAmb = options.tpAmb;
    std::string key, cOrgao, tpEvento, seq, author, nProtEvento;
    try {
        auto doc = ParseXml(body);
        xmlNode* inf = FindElement(doc.Root(), "infEvento");
        key = ElementText(inf, k.key);
        cOrgao = ElementText(inf, "cOrgao");
        tpEvento = ElementText(inf, "tpEvento");
        seq = ElementText(inf, "nSeqEvento");
        author = ElementText(inf, "CNPJ");
        nProtEvento = ElementText(FindElement(inf, "detEvento"), "nProt");
    } catch (const std::exception&) {
    }
    const EventType* type = nullptr;
    const bool cte = std::string(k.word) == "CT-e";
    if (cte) {
        for (const EventType& t : kCteEvents)
            if (tpEvento == t.tpEvento)
                type = &t;
    } else {
        for (const EventType& t : kMdfeEvents)
            if (tpEvento == t.tpEvento)
                type = &t;
    }
    auto answer = [&](const std::string& cStat, const std::string& xMotivo,
                      const std::string& nProt) {
        return RetEventSync(k, tpAmb, cOrgao.empty() ? cUF : cOrgao, cStat, xMotivo, key, tpEvento,
                            type ? type->xEvento : "", seq, nProt, true);
    };
    if (!forcedStat.empty())
        return answer(forcedStat, forcedReason, "");
    auto errors = Validator(k.layout, k.event).Validate(body);
    if (errors.empty()) {
        if (type == nullptr)
            return answer("489", "Rejeicao: Tipo de evento nao suportado", "");
        // detEvento takes any element: its group is checked on its own.
        const auto group = SplitElements(body, type->group);
        if (group.empty())
            return answer("489", "Rejeicao: Tipo de evento nao suportado", "");
        std::string own = group.front();
        if (own.find("xmlns=") == std::string::npos || own.find("xmlns=") > own.find('>'))
            own.insert(1 + std::string(type->group).size(), std::string(" xmlns=\"") + k.ns + "\"");
        errors = Validator(k.layout, type->schema).Validate(own);
    }
    if (!errors.empty())
        return answer("215", "Rejeicao: Falha no schema XML: " + fiscalkit::JoinErrors(errors), "");
    if (clientCnpj.empty() || author.substr(0, 8) != clientCnpj.substr(0, 8))
        return answer("213",
                      "Rejeicao: CNPJ-Base do Autor difere do CNPJ-Base do Certificado "
                      "Digital",
                      "");
    if (!fiscalkit::VerifySignature(body, "infEvento"))
        return answer("297", "Rejeicao: Assinatura difere do calculado", "");
    const std::string word = k.word;
    if (events.count(key + "/" + tpEvento + "/" + seq))
        return EventoDoTomador(tpEvento) ? answer("631", "Rejeicao: Duplicidade de evento", "")
                                         : answer("573", "Rejeicao: Duplicidade de evento", "");
    if (tpEvento == "610111" && !events.count(key + "/610110/1"))
        return answer("494", "Rejeicao: Evento de desacordo nao registrado para o CT-e", "");
    const auto it = syncGrants.find(key);
    if (it == syncGrants.end() || it->second.cStat != "100")
        return answer("217", "Rejeicao: " + word + " nao consta na base de dados da SEFAZ", "");
    if (const auto done = settled.find(key); done != settled.end())
        return done->second.cStat == "101" ? answer("218",
                                                    "Rejeicao: " + word +
                                                        " ja esta cancelado na base de dados da "
                                                        "SEFAZ",
                                                    "")
                                           : answer("609",
                                                    "Rejeicao: " + word +
                                                        " ja esta encerrado na base de dados da "
                                                        "SEFAZ",
                                                    "");
    if (type->protocolo && nProtEvento != it->second.nProt)
        return answer("222", "Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado", "");
    const std::string nProt = "1" + key.substr(0, 2) + Next(12);
    const std::string ret = answer("135", "Evento registrado e vinculado a " + word, nProt);
    events.insert(key + "/" + tpEvento + "/" + seq);
    // The consult carries the event with its registration (CT-e) or, as
    // the MDF-e consult's schema takes one element there, the registration.
    if (*type->cStat != '\0')
        settled[key] = {type->cStat, type->xMotivo,
                        "<" + std::string(k.procEvent) + " versao=\"" + k.versao + "\">" +
                            (cte ? body : std::string()) + ret + "</" + k.procEvent + ">"};
    return ret;
}

std::vector<SefazSimulator::Distribuido> SefazSimulator::Distribuicao(
    const std::string& destinatario) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->distribution.find(destinatario);
    return it == state_->distribution.end() ? std::vector<Distribuido>() : it->second;
}

// The distribution of the documents addressed to the consultant: from the
// NSU after ultNSU (distNSU, up to 50 at a time), the one NSU (consNSU) or,
// of an NF-e, the one key (consChNFe); the CT-e distribution (`cte`) keeps
// its own documents and answers in its own namespace.
std::string SefazSimulator::State::DistDFe(const std::string& body, const std::string& clientCnpj,
                                           const std::string& forcedStat,
                                           const std::string& forcedReason, bool cte) {
    const int tpAmb = options.tpAmb;
    auto doc = ParseXml(body);
    const std::string cnpj = ElementText(doc.Root(), "CNPJ");
    const std::string document = cnpj.empty() ? ElementText(doc.Root(), "CPF") : cnpj;
    const auto& docs = (cte ? cteDistribution : distribution)[document];
    const std::string maxNSU = Pad(std::to_string(docs.size()), 15);
    const std::string ns = cte ? "http://www.portalfiscal.inf.br/cte" : kNs;
    auto reply = [&](const std::string& cStat, const std::string& xMotivo,
                     const std::string& ultNSU, const std::string& lote) {
        // The CT-e layout's dhResp carries no zone.
        return "<retDistDFeInt xmlns=\"" + ns + "\" versao=\"" + (cte ? "1.00" : "1.01") + "\">" +
               StatusHead(tpAmb, cStat, xMotivo) +
               Tag("dhResp", cte ? Now().substr(0, 19) : Now()) + Tag("ultNSU", ultNSU) +
               Tag("maxNSU", maxNSU) + lote + "</retDistDFeInt>";
    };
    const std::string zero(15, '0');
    if (!forcedStat.empty())
        return reply(forcedStat, forcedReason, zero, "");
    const auto errors = cte ? Validator("cte_dist_dfe_v1_0", "distDFeInt_v1.00.xsd").Validate(body)
                            : Validator("nfe_dist_dfe_v1_0", "distDFeInt_v1.01.xsd").Validate(body);
    if (!errors.empty())
        return reply("215", "Rejeicao: Falha no schema XML: " + fiscalkit::JoinErrors(errors), zero,
                     "");
    if (ElementText(doc.Root(), "tpAmb") != std::to_string(tpAmb))
        return reply("252", "Rejeicao: Ambiente informado diverge do Ambiente de recebimento", zero,
                     "");
    if (clientCnpj.empty() || document.substr(0, 8) != clientCnpj.substr(0, 8))
        return reply("593",
                     "Rejeicao: CNPJ-Base consultado difere do CNPJ-Base do Certificado Digital",
                     zero, "");
    auto zip = [](const Distribuido& d) {
        return "<docZip NSU=\"" + d.nsu + "\" schema=\"" + d.schema + "\">" +
               fiscalkit::CompressMessage(d.xml) + "</docZip>";
    };
    if (xmlNode* porChave = FindElement(doc.Root(), "consChNFe")) {
        const std::string key = ElementText(porChave, "chNFe");
        const Distribuido* found = nullptr;
        for (const Distribuido& d : docs)
            if (d.schema.rfind("procNFe", 0) == 0 &&
                d.xml.find("<chNFe>" + key + "</chNFe>") != std::string::npos)
                found = &d;
        if (found == nullptr)
            return reply("137", "Nenhum documento localizado", maxNSU, "");
        Distribuido d = *found;
        if (summaryAndEvent.count(key)) {
            const Distribuido resumo{d.nsu, "resNFe_v1.01.xsd", ResumoNFe(d.xml)};
            const Distribuido evento{
                d.nsu, "resEvento_v1.01.xsd",
                "<resEvento xmlns=\"" + std::string(kNs) +
                    "\" versao=\"1.01\"><cOrgao>91</cOrgao><chNFe>" + key +
                    "</chNFe><tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento>" +
                    "<xEvento>Ciencia da Operacao</xEvento><nProt>891000000000001</nProt>" +
                    "</resEvento>"};
            return reply(
                "138", "Documento localizado", maxNSU,
                "<loteDistDFeInt>" + zip(resumo) + zip(d) + zip(evento) + "</loteDistDFeInt>");
        }
        if (summaryOnly.count(key)) {
            d.schema = "resNFe_v1.01.xsd";
            d.xml = ResumoNFe(d.xml);
        }
        return reply("138", "Documento localizado", maxNSU,
                     "<loteDistDFeInt>" + zip(d) + "</loteDistDFeInt>");
    }
    std::size_t first = 0;
    std::size_t count = 50;
    if (xmlNode* one = FindElement(doc.Root(), "consNSU")) {
        first = std::stoul(ElementText(one, "NSU"));
        first = first == 0 ? docs.size() : first - 1;
        count = 1;
    } else if (xmlNode* from = FindElement(doc.Root(), "distNSU")) {
        first = std::stoul(ElementText(from, "ultNSU"));
    } else {
        first = docs.size();
    }
    std::string lote;
    std::string last = first >= docs.size() ? maxNSU : zero;
    for (std::size_t i = first; i < docs.size() && count > 0; ++i, --count) {
        lote += zip(docs[i]);
        last = docs[i].nsu;
    }
    if (lote.empty())
        return reply("137", "Nenhum documento localizado", last, "");
    return reply("138", "Documento localizado", last,
                 "<loteDistDFeInt>" + lote + "</loteDistDFeInt>");
}

std::string SefazSimulator::Handle(const std::string& authoriser, const std::string& service,
                                   const std::string& body, const std::string& clientCnpj) {
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    s.requests.push_back({authoriser, service, body});
    while (s.requests.size() > s.options.keptRequests)
        s.requests.pop_front();
    const int tpAmb = s.options.tpAmb;
    const std::string cUF =
        fiscalkit::CodigoUF(authoriser).empty() ? "91" : fiscalkit::CodigoUF(authoriser);

    // A scripted service status (108 paralisado, 109, 656 consumo indevido).
    // The authoriser's own script first, then the service's.
    auto scripted = s.scriptedStatus.find(authoriser + "/" + service);
    if (scripted == s.scriptedStatus.end() || scripted->second.empty())
        scripted = s.scriptedStatus.find(service);
    std::string forcedStat, forcedReason;
    if (scripted != s.scriptedStatus.end() && !scripted->second.empty()) {
        forcedStat = scripted->second.front().first;
        forcedReason = scripted->second.front().second;
        scripted->second.pop_front();
    }

    if (service == "NFeStatusServico4" || service == "CTeStatusServicoV4" ||
        service == "MDFeStatusServico") {
        const std::string stat = forcedStat.empty() ? "107" : forcedStat;
        const std::string reason = forcedStat.empty() ? "Servico em Operacao" : forcedReason;
        if (service == "CTeStatusServicoV4")
            return "<retConsStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                   "versao=\"4.00\">" +
                   StatusHead(tpAmb, stat, reason) + Tag("cUF", cUF) + Tag("dhRecbto", Now()) +
                   "</retConsStatServCTe>";
        if (service == "MDFeStatusServico")
            return "<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                   "versao=\"3.00\">" +
                   StatusHead(tpAmb, stat, reason) + Tag("cUF", cUF) + Tag("dhRecbto", Now()) +
                   "</retConsStatServMDFe>";
        return "<retConsStatServ xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
               StatusHead(tpAmb, stat, reason) + Tag("cUF", cUF) + Tag("dhRecbto", Now()) +
               "</retConsStatServ>";
    }

    if (service == "CTeRecepcaoSincV4" || service == "CTeConsultaV4")
        return s.SyncHandle(kCteService, service == "CTeRecepcaoSincV4", body, clientCnpj, cUF,
                            forcedStat, forcedReason);
    if (service == "MDFeRecepcaoSinc" || service == "MDFeConsulta")
        return s.SyncHandle(kMdfeService, service == "MDFeRecepcaoSinc", body, clientCnpj, cUF,
                            forcedStat, forcedReason);
    if (service == "CTeRecepcaoEventoV4")
        return s.SyncEvent(kCteService, body, clientCnpj, cUF, forcedStat, forcedReason);
    if (service == "MDFeRecepcaoEvento")
        return s.SyncEvent(kMdfeService, body, clientCnpj, cUF, forcedStat, forcedReason);

    if (service == "NFeDistribuicaoDFe" || service == "CTeDistribuicaoDFe")
        return s.DistDFe(body, clientCnpj, forcedStat, forcedReason,
                         service == "CTeDistribuicaoDFe");

    if (service == "NFeAutorizacao4") {
        if (!forcedStat.empty())
            return RetEnviNFe(tpAmb, cUF, forcedStat, forcedReason, "");
        const auto errors = s.Validator("nfe_v4_0", "enviNFe_v4.00.xsd").Validate(body);
        if (!errors.empty())
            return RetEnviNFe(
                tpAmb, cUF, "225",
                "Rejeicao: Falha no Schema XML do lote de NFe: " + fiscalkit::JoinErrors(errors),
                "");
        if (clientCnpj.empty())
            return RetEnviNFe(tpAmb, cUF, "280", "Rejeicao: Certificado Transmissor invalido", "");
        Receipt receipt;
        receipt.cUF = cUF;
        receipt.pending = s.pendingTimes;
        for (const std::string& nfe : SplitElements(body, "NFe")) {
            auto doc = ParseXml(nfe);
            xmlNode* inf = FindElement(doc.Root(), "infNFe");
            xmlChar* id = xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id"));
            const std::string key = std::string(reinterpret_cast<const char*>(id)).substr(3);
            xmlFree(id);
            const std::string emit = ElementText(FindElement(inf, "emit"), "CNPJ");
            if (ElementText(FindElement(inf, "ide"), "tpAmb") != std::to_string(tpAmb))
                return RetEnviNFe(tpAmb, cUF, "252",
                                  "Rejeicao: Ambiente informado diverge do Ambiente de recebimento",
                                  "");
            if (emit.substr(0, 8) != clientCnpj.substr(0, 8))
                return RetEnviNFe(
                    tpAmb, cUF, "213",
                    "Rejeicao: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
                    "");
            if (!fiscalkit::VerifySignature(nfe, "infNFe"))
                return RetEnviNFe(tpAmb, cUF, "297", "Rejeicao: Assinatura difere do calculado",
                                  "");
            Grant p;
            p.key = key;
            p.dhRecbto = Now();
            p.digVal = ElementText(FindElement(doc.Root(), "Signature"), "DigestValue");
            const fiscalkit::AccessKeyParts k = fiscalkit::SplitAccessKey(key);
            const std::string number = k.cUF + k.documento + k.mod + k.serie + k.nNF;
            // The key's own outcome first, then its recipient's.
            const std::pair<std::string, std::string>* scriptedCode = nullptr;
            if (const auto own = s.scriptedCodes.find(key); own != s.scriptedCodes.end()) {
                scriptedCode = &own->second;
            } else {
                xmlNode* dest = FindElement(inf, "dest");
                std::string document = ElementText(dest, "CNPJ");
                if (document.empty())
                    document = ElementText(dest, "CPF");
                if (const auto r = s.recipientCodes.find(document);
                    !document.empty() && r != s.recipientCodes.end())
                    scriptedCode = &r->second;
            }
            if (!fiscalkit::IsValidAccessKey(key) ||
                ElementText(FindElement(inf, "ide"), "cDV") != key.substr(43)) {
                p.cStat = "253";
                p.xMotivo = "Rejeicao: Digito Verificador da chave de acesso composta invalida";
            } else if (const auto fault = fiscalkit::FindIdentifierFault(nfe)) {
                p.cStat = fault->cStat;
                p.xMotivo = IdentifierRejection(fault->cStat);
            } else if (const auto totais = RecusaTotaisNFe(inf)) {
                p.cStat = totais->cStat;
                p.xMotivo = totais->xMotivo;
            } else if (s.authorised.count(key)) {
                p.cStat = "204";
                p.xMotivo = "Duplicidade de NF-e [nRec:" + s.authorised[key].nProt + "]";
            } else if (s.numbers.count(number) && s.numbers[number] != key) {
                p.cStat = "539";
                p.xMotivo = "Duplicidade de NF-e, com diferenca na Chave de Acesso [chNFe:" +
                            s.numbers[number] + "]";
            } else if (scriptedCode != nullptr) {
                p.cStat = scriptedCode->first;
                p.xMotivo = scriptedCode->second;
                if (p.cStat == "100" || p.cStat == "110" || p.cStat == "150")
                    p.nProt = "1" + cUF + s.Next(12);
            } else {
                p.cStat = "100";
                p.xMotivo = "Autorizado o uso da NF-e";
                p.nProt = "1" + cUF + s.Next(12);
            }
            if (!p.nProt.empty()) {
                s.authorised[key] = p;  // kept whether or not the receipt is read
                s.numbers[number] = key;
            }
            if (p.cStat == "100") {
                xmlNode* dest = FindElement(inf, "dest");
                std::string recipient = ElementText(dest, "CNPJ");
                if (recipient.empty())
                    recipient = ElementText(dest, "CPF");
                if (!recipient.empty()) {
                    s.recipients[key] = recipient;
                    s.Distribute(recipient, "procNFe_v4.00.xsd",
                                 "<nfeProc xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
                                     nfe + p.Xml(tpAmb) + "</nfeProc>");
                }
            }
            receipt.protocols.push_back(p);
        }
        const std::string nRec = cUF + "1" + s.Next(12);
        s.receipts[nRec] = receipt;
        return RetEnviNFe(tpAmb, cUF, "103", "Lote recebido com sucesso", nRec);
    }

    if (service == "NFeRetAutorizacao4") {
        const std::string nRec = ElementText(ParseXml(body).Root(), "nRec");
        const std::string head = "<retConsReciNFe xmlns=\"" + std::string(kNs) +
                                 "\" versao=\"4.00\">" + Tag("tpAmb", std::to_string(tpAmb)) +
                                 Tag("verAplic", kVerAplic) + Tag("nRec", nRec);
        auto tail = [&](const std::string& cStat, const std::string& xMotivo) {
            return Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + Tag("cUF", cUF) +
                   Tag("dhRecbto", Now());
        };
        if (!forcedStat.empty())
            return head + tail(forcedStat, forcedReason) + "</retConsReciNFe>";
        const auto it = s.receipts.find(nRec);
        if (it == s.receipts.end())
            return head + tail("106", "Rejeicao: Lote nao localizado") + "</retConsReciNFe>";
        if (it->second.pending > 0) {
            --it->second.pending;
            return head + tail("105", "Lote em processamento") + "</retConsReciNFe>";
        }
        std::string prots;
        for (const Grant& p : it->second.protocols)
            prots = s.reverseProtocols ? p.Xml(tpAmb) + prots : prots + p.Xml(tpAmb);
        return head + tail("104", "Lote processado") + prots + "</retConsReciNFe>";
    }

    if (service == "NFeConsultaProtocolo4") {
        const std::string key = ElementText(ParseXml(body).Root(), "chNFe");
        std::string reply = "<retConsSitNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">";
        auto close = [&](const std::string& cStat, const std::string& xMotivo,
                         const std::string& rest) {
            return reply + StatusHead(tpAmb, cStat, xMotivo) + Tag("cUF", key.substr(0, 2)) +
                   Tag("dhRecbto", Now()) + Tag("chNFe", key) + rest + "</retConsSitNFe>";
        };
        if (!forcedStat.empty())
            return close(forcedStat, forcedReason, "");
        const auto it = s.authorised.find(key);
        if (const auto own = s.consultCodes.find(key); own != s.consultCodes.end())
            return close(own->second.first, own->second.second,
                         it == s.authorised.end() ? "" : it->second.Xml(tpAmb));
        if (it == s.authorised.end())
            return close("217", "Rejeicao: NF-e nao consta na base de dados da SEFAZ", "");
        const auto canc = s.cancellations.find(key);
        if (canc != s.cancellations.end())
            return close("101", "Cancelamento de NF-e homologado",
                         it->second.Xml(tpAmb) + canc->second);
        return close(it->second.cStat, it->second.xMotivo, it->second.Xml(tpAmb));
    }

    if (service == "NFeRecepcaoEvento4") {
        auto doc = ParseXml(body);
        const std::string idLote = ElementText(doc.Root(), "idLote");
        const std::string tpEvento = ElementText(doc.Root(), "tpEvento");
        const std::string key = ElementText(doc.Root(), "chNFe");
        const std::string seq = ElementText(doc.Root(), "nSeqEvento");
        const std::string cOrgao = ElementText(doc.Root(), "cOrgao");
        const bool epec = tpEvento == "110140";
        if (EventoDeManifesto(tpEvento) && forcedStat.empty())
            return s.manifestos.Handle(
                body, authoriser, clientCnpj, tpAmb,
                s.Validator("nfe_evento_mde_v1_0", "envConfRecebto_v1.00.xsd"),
                [&s](const std::string& chave) {
                    NotaManifestada n;
                    const auto it = s.authorised.find(chave);
                    n.conhecida = it != s.authorised.end();
                    n.cancelada = s.cancellations.count(chave) > 0 ||
                                  (n.conhecida && it->second.cStat != "100");
                    if (const auto r = s.recipients.find(chave); r != s.recipients.end())
                        n.destinatario = r->second;
                    return n;
                },
                [&s] { return "191" + s.Next(12); });
        const auto errors =
            epec ? s.Validator("nfe_epec_v1_0", "envEPEC_v1.00.xsd").Validate(body)
                 : s.Validator("nfe_evento_cancel_v1_0", "envEventoCancNFe_v1.00.xsd")
                       .Validate(body);
        if (!forcedStat.empty())
            return RetEnvEvento(tpAmb, cOrgao.empty() ? cUF : cOrgao, forcedStat, forcedReason, "",
                                idLote.empty() ? "0" : idLote);
        if (!errors.empty())
            return RetEnvEvento(tpAmb, cUF, "225",
                                "Rejeicao: Falha no Schema XML: " + fiscalkit::JoinErrors(errors),
                                "", idLote.empty() ? "0" : idLote);
        const std::string evento = SplitElements(body, "evento").front();
        auto answer = [&](const std::string& cStat, const std::string& xMotivo,
                          const std::string& xEvento, const std::string& nProt) {
            return RetEnvEvento(
                tpAmb, cOrgao, "128", "Lote de Evento Processado",
                RetEvento(tpAmb, cOrgao, cStat, xMotivo, key, tpEvento, xEvento, seq, nProt),
                idLote);
        };
        if (clientCnpj.empty() ||
            ElementText(doc.Root(), "CNPJ").substr(0, 8) != clientCnpj.substr(0, 8))
            return answer("213",
                          "Rejeicao: CNPJ-Base do Autor difere do CNPJ-Base do Certificado Digital",
                          "", "");
        if (!fiscalkit::VerifySignature(evento, "infEvento"))
            return answer("297", "Rejeicao: Assinatura difere do calculado", "", "");
        if (!fiscalkit::IsValidAccessKey(key))
            return answer("236", "Rejeicao: Chave de Acesso com digito verificador invalido", "",
                          "");
        if (epec)
            return answer("136", "Evento registrado, mas nao vinculado a NF-e", "EPEC",
                          "8" + cUF + s.Next(12));
        const auto it = s.authorised.find(key);
        if (s.cancellations.count(key))
            return answer("573", "Rejeicao: Duplicidade de evento", "Cancelamento", "");
        if (it == s.authorised.end() || it->second.cStat != "100")
            return answer("217", "Rejeicao: NF-e nao consta na base de dados da SEFAZ",
                          "Cancelamento", "");
        if (ElementText(doc.Root(), "nProt") != it->second.nProt)
            return answer("222", "Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado",
                          "Cancelamento", "");
        const std::string nProt = "1" + key.substr(0, 2) + s.Next(12);
        const std::string ret =
            RetEvento(tpAmb, cOrgao, "135", "Evento registrado e vinculado a NF-e", key, tpEvento,
                      "Cancelamento registrado", seq, nProt);
        s.cancellations[key] =
            "<procEventoNFe versao=\"1.00\">" + evento + ret + "</procEventoNFe>";
        if (const auto r = s.recipients.find(key); r != s.recipients.end())
            s.Distribute(r->second, "procEventoNFe_v1.00.xsd",
                         "<procEventoNFe xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\">" +
                             evento + ret + "</procEventoNFe>");
        return RetEnvEvento(tpAmb, cOrgao, "128", "Lote de Evento Processado", ret, idLote);
    }

    if (service == "NFeInutilizacao4") {
        auto doc = ParseXml(body);
        xmlNode* inf = FindElement(doc.Root(), "infInut");
        auto field = [&](const char* name) { return ElementText(inf, name); };
        auto reply = [&](const std::string& cStat, const std::string& xMotivo, bool granted,
                         const std::string& nProt) {
            std::string r = "<retInutNFe xmlns=\"" + std::string(kNs) +
                            "\" versao=\"4.00\"><infInut>" + StatusHead(tpAmb, cStat, xMotivo) +
                            Tag("cUF", cUF);
            if (granted)
                r += Tag("ano", field("ano")) + Tag("CNPJ", field("CNPJ")) +
                     Tag("mod", field("mod")) + Tag("serie", field("serie")) +
                     Tag("nNFIni", field("nNFIni")) + Tag("nNFFin", field("nNFFin"));
            r += Tag("dhRecbto", Now()) + (nProt.empty() ? "" : Tag("nProt", nProt)) +
                 "</infInut></retInutNFe>";
            return r;
        };
        if (!forcedStat.empty())
            return reply(forcedStat, forcedReason, false, "");
        const auto errors = s.Validator("nfe_v4_0", "inutNFe_v4.00.xsd").Validate(body);
        if (!errors.empty())
            return reply("225", "Rejeicao: Falha no Schema XML: " + fiscalkit::JoinErrors(errors),
                         false, "");
        if (clientCnpj.empty() || field("CNPJ").substr(0, 8) != clientCnpj.substr(0, 8))
            return reply(
                "213", "Rejeicao: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
                false, "");
        if (!fiscalkit::VerifySignature(body, "infInut"))
            return reply("297", "Rejeicao: Assinatura difere do calculado", false, "");
        const long first = std::stol(field("nNFIni"));
        const long last = std::stol(field("nNFFin"));
        const std::string prefix =
            cUF + field("ano") + field("CNPJ") + field("mod") + field("serie") + "/";
        for (long n = first; n <= last && n - first < 10000; ++n)
            if (s.voided.count(prefix + std::to_string(n)))
                return reply(
                    "256",
                    "Rejeicao: Uma NF-e da faixa ja esta inutilizada na Base de dados da SEFAZ",
                    false, "");
        for (long n = first; n <= last && n - first < 10000; ++n)
            s.voided.insert(prefix + std::to_string(n));
        return reply("102", "Inutilizacao de numero homologado", true, "1" + cUF + s.Next(12));
    }

    if (service == "CadConsultaCadastro4") {
        auto doc = ParseXml(body);
        const std::string uf = ElementText(doc.Root(), "UF");
        const std::string cnpj = ElementText(doc.Root(), "CNPJ");
        std::string head = "<retConsCad xmlns=\"" + std::string(kNs) +
                           "\" versao=\"2.00\"><infCons>" + Tag("verAplic", kVerAplic);
        auto close = [&](const std::string& cStat, const std::string& xMotivo,
                         const std::string& cads) {
            return head + Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + Tag("UF", uf) +
                   Tag("CNPJ", cnpj) + Tag("dhCons", Now()) + Tag("cUF", fiscalkit::CodigoUF(uf)) +
                   cads + "</infCons></retConsCad>";
        };
        if (!forcedStat.empty())
            return close(forcedStat, forcedReason, "");
        std::vector<const Contribuinte*> found;
        for (const Contribuinte& c : s.registry[cnpj])
            if (c.uf == uf)
                found.push_back(&c);
        if (found.empty())
            return close("259", "Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF",
                         "");
        std::string cads;
        for (const Contribuinte* c : found)
            cads += "<infCad>" + Tag("IE", c->ie) + Tag("CNPJ", c->cnpj) + Tag("UF", c->uf) +
                    Tag("cSit", c->situacao) + Tag("indCredNFe", "1") + Tag("indCredCTe", "4") +
                    Tag("xNome", c->nome) + "<ender>" + Tag("xMun", c->municipio) +
                    "</ender></infCad>";
        return close(found.size() == 1 ? "111" : "112",
                     found.size() == 1 ? "Consulta cadastro com uma ocorrencia"
                                       : "Consulta cadastro com mais de uma ocorrencia",
                     cads);
    }

    return "<retConsStatServ xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
           StatusHead(tpAmb, "999", "Rejeicao: servico desconhecido " + service) + Tag("cUF", cUF) +
           Tag("dhRecbto", Now()) + "</retConsStatServ>";
}

}  // namespace velta::peers
