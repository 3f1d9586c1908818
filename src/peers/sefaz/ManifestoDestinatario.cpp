// The recipient's manifest events of the NF-e at the national environment.

#include "peers/sefaz/ManifestoDestinatario.h"

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::peers {

using fiscalkit::ElementText;
using fiscalkit::FindElement;
using fiscalkit::ParseXml;
using fiscalkit::SplitElements;

namespace {

// Any type not listed gets the last text, which is the one meant for 210240.
const char* Descricao(const std::string& tpEvento) {
    if (tpEvento == "210200")
        return "Confirmacao da Operacao";
    if (tpEvento == "210210")
        return "Ciencia da Operacao";
    if (tpEvento == "210220")
        return "Desconhecimento da Operacao";
    return "Operacao nao Realizada";
}

}  // namespace

bool EventoDeManifesto(const std::string& tpEvento) {
    return tpEvento == "210200" || tpEvento == "210210" || tpEvento == "210220" ||
           tpEvento == "210240";
}

// Answers queue up per key: two calls script the next two events for that key, in the order given.
void ManifestosDestinatario::Script(const std::string& key, const std::string& cStat,
                                    const std::string& xMotivo) {
    scripted_[key].emplace_back(cStat, xMotivo);
}

// The list is sorted as text, not by arrival, so "210200/10" comes before "210200/2".
std::vector<std::string> ManifestosDestinatario::Registrados(const std::string& key) const {
    const auto it = registered_.find(key);
    return it == registered_.end() ? std::vector<std::string>{}
                                   : std::vector<std::string>(it->second.begin(), it->second.end());
}

// A schema error rejects the whole batch with 225. Otherwise each event passes the checks in order
// and the first that fails decides its answer. The maps are used without a lock, so calls must not
// overlap.
std::string ManifestosDestinatario::Handle(
    const std::string& body, const std::string& authoriser, const std::string& clientCnpj,
    int tpAmb, const fiscalkit::SchemaValidator& schema,
    const std::function<NotaManifestada(const std::string&)>& nota,
    const std::function<std::string()>& protocolo) {
    // Read before validation so that the schema rejection can carry the batch number too; "0"
    // stands in when there is none.
    const std::string idLote = ElementText(ParseXml(body).Root(), "idLote");
    const std::string lote = idLote.empty() ? "0" : idLote;
    const auto errors = schema.Validate(body);
    if (!errors.empty())
        return RetEnvEvento(tpAmb, "91", "225",
                            "Rejeicao: Falha no Schema XML: " + fiscalkit::JoinErrors(errors), "",
                            lote);
    std::string retornos;
    // Events are handled in sequence and registered at once, so a repeat within the same batch
    // already gets 573.
    for (const std::string& evento : SplitElements(body, "evento")) {
        auto doc = ParseXml(evento);
        xmlNode* inf = FindElement(doc.Root(), "infEvento");
        const std::string key = ElementText(inf, "chNFe");
        const std::string tpEvento = ElementText(inf, "tpEvento");
        const std::string seq = ElementText(inf, "nSeqEvento");
        const std::string cOrgao = ElementText(inf, "cOrgao");
        std::string autor = ElementText(inf, "CNPJ");
        if (autor.empty())
            autor = ElementText(inf, "CPF");
        // Each path through the loop calls this exactly once, which gives one result per event.
        auto answer = [&](const std::string& cStat, const std::string& xMotivo,
                          const std::string& nProt) {
            retornos += RetEvento(tpAmb, "91", cStat, xMotivo, key, tpEvento, Descricao(tpEvento),
                                  seq, nProt);
        };
        if (cOrgao != "91" || authoriser != "AN") {
            answer("489", "Rejeicao: Evento do destinatario deve ser enviado ao Ambiente Nacional",
                   "");
            continue;
        }
        if (ElementText(inf, "tpAmb") != std::to_string(tpAmb)) {
            answer("252", "Rejeicao: Ambiente informado diverge do Ambiente de recebimento", "");
            continue;
        }
        // A CPF author shows no CNPJ base; the certificate's is compared.
        const std::string base = autor.size() == 14 ? autor.substr(0, 8) : autor;
        // A 14-digit author is cut to its first 8 digits and compared with the same number of
        // digits of the certificate's CNPJ, so another branch of the same company passes here.
        if (clientCnpj.empty() || base != clientCnpj.substr(0, base.size())) {
            answer("213", "Rejeicao: CNPJ-Base do Autor difere do CNPJ-Base do Certificado Digital",
                   "");
            continue;
        }
        if (!fiscalkit::VerifySignature(evento, "infEvento")) {
            answer("297", "Rejeicao: Assinatura difere do calculado", "");
            continue;
        }
        if (!fiscalkit::IsValidAccessKey(key)) {
            answer("236", "Rejeicao: Chave de Acesso com digito verificador invalido", "");
            continue;
        }
        std::set<std::string>& feitos = registered_[key];
        const std::string registro = tpEvento + "/" + seq;
        // Scripted answers apply only after the author, signature and key checks, but before the
        // NF-e and duplicate checks, which they bypass.
        if (auto s = scripted_.find(key); s != scripted_.end() && !s->second.empty()) {
            // Copied, not referenced, because pop_front destroys the queued pair.
            const auto [cStat, xMotivo] = s->second.front();
            s->second.pop_front();
            // A scripted 135 counts as a real registration: sending the same event again
            // unscripted can then end in 573.
            if (cStat == "135")
                feitos.insert(registro);
            answer(cStat, xMotivo, cStat == "135" ? protocolo() : "");
            continue;
        }
        const NotaManifestada n = nota(key);
        // The recipient must match the author in full, not just the base, so a sister branch is
        // rejected here.
        if (!n.conhecida || n.destinatario != autor) {
            answer("217", "Rejeicao: NF-e nao consta na base de dados da SEFAZ", "");
            continue;
        }
        // For a cancelled NF-e only confirmation and awareness are refused; 210220 and 210240 can
        // still be registered.
        if (n.cancelada && (tpEvento == "210200" || tpEvento == "210210")) {
            answer("650", "Rejeicao: Evento do destinatario para NF-e cancelada ou denegada", "");
            continue;
        }
        // Type and sequence together form the entry: after "210210/1", a "210210/2" is still
        // accepted.
        if (feitos.count(registro)) {
            answer("573", "Rejeicao: Duplicidade de evento", "");
            continue;
        }
        feitos.insert(registro);
        answer("135", "Evento registrado e vinculado a NF-e", protocolo());
    }
    // The batch answers 128 even when every event in it was rejected; the outcomes are in the
    // single results.
    return RetEnvEvento(tpAmb, "91", "128", "Lote de Evento Processado", retornos, lote);
}

}  // namespace velta::peers
