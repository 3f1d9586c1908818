// The NF-e component: TX2 to XML, signature, the SEFAZ services of NF-e 4.00
// and the distribution files of the authorised documents and events.

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Danfe.h"
#include "platform/fiscalkit/DocumentMail.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/fiscalkit/LocalTime.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/NfeEvents.h"
#include "platform/fiscalkit/NfeIdentifiers.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/Tx2.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

// Default namespace of the requests and documents put together as text in this component. It is
// part of what gets signed, so it must be written on the element before signing and not added
// later.
constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

std::string Tag(const std::string& name, const std::string& value) {
    return XmlTag(name, value);
}

// Fills with zeros on the left and never cuts: "7" at width 3 gives "007", while a text of four
// characters at width 3 comes back as it is. Callers that need an exact width must check the upper
// limit themselves.
std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// Texts hashed and compared as views, looked up without a copy.
struct TextHash {
    using is_transparent = void;
    // std::hash gives the same value for a string and for a view of the same characters, so a view
    // finds an entry stored under a std::string.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Lookup by view needs is_transparent on the equality type as well as on the hash; with only one
// of them, find would accept nothing but a std::string.
struct TextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

// The access key of an NFe text ("" when it has no Id).
std::string KeyOf(const std::string& nfe) {
    return IdKey(ParseXml(nfe).Root(), "infNFe");
}

}  // namespace

// State that links the calls on one component: conversion leaves trees and hashes for signing,
// signing leaves hashes for filing, and sending leaves the documents that later queries complete
// with their protocols. It lives in memory only, so a new component knows nothing of an earlier
// one's documents or local receipts.
struct TspdNFe::Impl {
    std::unique_ptr<NfeBuilder> builder;
    std::string builderFolder;
    std::map<std::string, std::unique_ptr<SchemaValidator>> validators;
    std::map<std::string, std::string> sent;  // key → signed NFe
    std::set<std::string> ignoreMode;         // keys converted with ignorarmodo=true
    std::set<std::size_t> validated;          // hashes of the NFe this component converted
    // Hashes of the signed NFe this component wrote from a text it had
    // validated: their distribution files need only their protocols checked.
    std::set<std::size_t> signedHere;
    // The trees of the last conversion by their texts: signing one of them
    // takes its tree instead of reading the text again.
    std::unordered_map<std::string, XmlDocument, TextHash, TextEqual> converted;
    std::map<std::string, std::string> epecReceipts;  // local receipt → its protocols

    // The builder is kept between calls and made again only when the resolved folder changes. That
    // replacement destroys the old builder, so a reference returned earlier must not be held
    // across a call with other settings.
    const NfeBuilder& Builder(const std::string& configured, const std::string& settings) {
        const std::string folder = NfeSchemaFolder(configured, settings);
        if (!builder || builderFolder != folder) {
            builder = std::make_unique<NfeBuilder>(folder);
            builderFolder = folder;
        }
        return *builder;
    }

    // One validator per schema file, made at first use. Folder and file are joined without a
    // separator, so the folder must already end with one. If the constructor throws, the entry
    // stays null and the next call tries again.
    const SchemaValidator& Validator(const std::string& folder, const std::string& file) {
        auto& v = validators[folder + file];
        if (!v)
            v = std::make_unique<SchemaValidator>(folder + file);
        return *v;
    }
};

TspdNFe::TspdNFe() : TspdComponent("NFe"), impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
TspdNFe::~TspdNFe() = default;

// Only the two SVC modes change the authorizer. The others, EPEC among them, fall to the state,
// since EPEC events name "AN" in their own call.
std::string TspdNFe::AutorizadorAtual() const {
    switch (ModoOperacao) {
        case TModoOperacaoNFe::moSVCAN:
            return "SVC-AN";
        case TModoOperacaoNFe::moSVCRS:
            return "SVC-RS";
        default:
            return UF;
    }
}

// Gives the NFe texts separated by line breaks and remembers each one in three ways: its hash as
// validated, its tree for signing and, if the document asks for it, its key as exempt from the
// operating mode.
std::string TspdNFe::ConverterLoteParaXml(const std::string& ArquivoLoteTxt, TLayoutConv,
                                          TVersaoEsquema, bool) {
    const NfeBuilder& builder = impl_->Builder(DiretorioEsquemas, ArquivoConfiguracao());
    std::string out;
    // Trees are kept for the latest conversion only, to bound memory. The hashes stay, so an NFe
    // from an earlier conversion is parsed again when signed but not validated again.
    impl_->converted.clear();
    for (const Tx2Document& document : ParseTx2Nfe(ArquivoLoteTxt)) {
        XmlDocument doc(nullptr);
        std::string nfe = builder.ConvertDocument(document, doc);
        // The Id is "NFe" followed by the access key, so dropping three characters leaves the key
        // that EnviarNF looks up. xmlGetProp returns an allocated copy, hence the xmlFree.
        if (document.ignorarModo) {
            xmlNode* inf = FindElement(doc.Root(), "infNFe");
            xmlChar* id = xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id"));
            impl_->ignoreMode.insert(std::string(reinterpret_cast<const char*>(id)).substr(3));
            xmlFree(id);
        }
        // The hash and the copy into the output must be taken before the text is moved into the
        // map below.
        impl_->validated.insert(std::hash<std::string_view>{}(nfe));
        if (!out.empty())
            out += '\n';
        out += nfe;
        impl_->converted.insert_or_assign(std::move(nfe), std::move(doc));
    }
    if (out.empty())
        throw rtl::Exception("TX2 sem documento (INCLUIR … SALVAR)");
    return out;
}

// Signs each NFe of the text in turn. The texts it has converted itself take a short path without
// parsing or validation; others are parsed, lose any earlier signature and are validated unless
// their hash is known. An exception at any NFe discards the whole result.
std::string TspdNFe::AssinarNota(const std::string& aXML) {
    const Certificate& certificate = Certificado();
    certificate.CheckNotExpired(LocalNow());
    const NfeBuilder& builder = impl_->Builder(DiretorioEsquemas, ArquivoConfiguracao());
    // The views point into aXML and are used as lookup keys and as the source of the output, so
    // that text must stay unchanged during the loop.
    const std::vector<std::string_view> notas = SplitElementViews(aXML, "NFe");
    std::string out;
    out.reserve(aXML.size() + notas.size() * 4096);  // each signature about 2 KB
    for (const std::string_view nfe : notas) {
        XmlDocument doc(nullptr);
        // A tree this component converted is the text as it was written:
        // the signed text is that text with the signature before its end.
        bool convertido = false;
        // The match is on the exact text: a single changed character makes the NFe count as
        // foreign, and it is then parsed and validated as such.
        if (const auto kept = impl_->converted.find(nfe); kept != impl_->converted.end()) {
            doc = std::move(kept->second);
            // The tree is used up because signing adds a node to it. Signing the same text a
            // second time takes the parsing branch, where the hash still spares the validation.
            impl_->converted.erase(kept);
            convertido = true;
        } else {
            doc = ParseXml(nfe);
        }
        xmlNode* root = doc.Root();
        xmlNode* inf = FindElement(root, "infNFe");
        if (!inf)
            throw rtl::Exception("XML sem infNFe para assinar");
        // The issuer's number is compared with the certificate before anything is signed.
        std::string issuer = ElementText(FindElement(inf, "emit"), "CNPJ");
        certificate.CheckCnpj(issuer);
        // A tree this component converted has no signature yet.
        if (xmlNode* old = convertido ? nullptr : FindElement(root, "Signature")) {
            // xmlFreeNode does not detach the node from its parent, so it has to be unlinked first
            // or the tree would keep a dangling pointer.
            xmlUnlinkNode(old);
            xmlFreeNode(old);
        }
        // An NFe this component converted was validated then; any other is
        // validated now, before it is signed.
        if (!convertido && !impl_->validated.count(std::hash<std::string_view>{}(nfe))) {
            // At this point the document has no signature, which the schema requires, so a
            // complaint about the missing Signature is expected and dropped. Every other error
            // stops the signing.
            std::vector<ValidationError> errors = builder.NfeSchema().Validate(doc.get());
            std::erase_if(errors, [](const ValidationError& e) {
                return e.message.find("Signature") != std::string::npos &&
                       e.message.find("Missing child element") != std::string::npos;
            });
            if (!errors.empty())
                throw rtl::Exception("NF-e rejeitada pelo esquema antes da assinatura: " +
                                     JoinErrors(errors));
        }
        SignElement(doc.get(), inf, root, certificate);
        if (!out.empty())
            out += '\n';
        // A position and not a view, because the appends below may move the buffer of the output.
        const std::size_t inicio = out.size();
        constexpr std::string_view fim = "</NFe>";
        xmlNode* assinatura = root->last;
        // For a converted NFe the original text is kept up to its six-character end tag, and only
        // the new signature is serialized and put before that tag. This avoids writing the whole
        // tree again. If the text does not end that way or the last child is not the signature,
        // the whole tree is serialized instead.
        if (convertido && nfe.ends_with(fim) && assinatura != nullptr &&
            assinatura->type == XML_ELEMENT_NODE &&
            xmlStrEqual(assinatura->name, reinterpret_cast<const xmlChar*>("Signature"))) {
            out.append(nfe, 0, nfe.size() - fim.size());
            out += Serialize(doc.get(), assinatura);
            out += fim;
        } else {
            out += Serialize(doc.get(), root);
        }
        // Covers exactly this signed NFe, without the line break before it, because
        // GravarDistribuicao later hashes each sent document on its own.
        impl_->signedHere.insert(
            std::hash<std::string_view>{}(std::string_view(out).substr(inicio)));
    }
    if (out.empty())
        throw rtl::Exception("Nenhuma NFe no XML a assinar");
    return out;
}

// Checks the whole batch first, then chooses between EPEC and the normal service. A fault in one
// NFe throws before any is transmitted.
std::string TspdNFe::EnviarNF(const std::string& aNumLote, const std::string& aLoteNotas,
                              bool /*aCompactado*/) {
    const std::vector<std::string> notas = SplitElements(aLoteNotas, "NFe");
    if (notas.empty())
        throw rtl::Exception("Lote sem NFe para enviar");
    // What the authority would refuse stays here, before any transmission;
    // each NFe is read once for it and for its key.
    std::vector<std::string> chaves;
    // Keeps the keys in the same order as the documents; the loop that builds the batch pairs them
    // by index.
    chaves.reserve(notas.size());
    for (const std::string& nfe : notas) {
        const XmlDocument doc = ParseXml(nfe);
        chaves.push_back(IdKey(doc.Root(), "infNFe"));
        if (const auto fault = FindIdentifierFault(doc.Root()))
            throw rtl::Exception("NF-e " + chaves.back() + " não enviada: " + fault->description +
                                 " (" + fault->field + " = " + fault->value + ")");
    }
    if (ModoOperacao == TModoOperacaoNFe::moEPEC) {
        // Counts the keys converted with the mode ignored. With three documents, 0 sends the batch
        // as EPEC, 3 lets it go on to the normal service, and 1 or 2 is refused, because one batch
        // cannot take both ways.
        std::size_t ignored = 0;
        for (const std::string& chave : chaves)
            ignored += impl_->ignoreMode.count(chave);
        if (ignored == 0)
            return EnviarEPEC(aNumLote, notas);
        if (ignored != notas.size())
            throw rtl::Exception("O lote mistura NF-e em EPEC com NF-e enviadas no modo normal");
    }
    // The value 0 in indSinc asks for asynchronous processing: the reply carries a receipt, and
    // the protocols come through ConsultarRecibo.
    std::string body = "<enviNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
                       Tag("idLote", aNumLote) + Tag("indSinc", "0");
    for (std::size_t i = 0; i < notas.size(); ++i) {
        // Stored before the call, so the document is still known if the transmission throws after
        // the authority received it, and a later query can file it. The same key sent again
        // replaces the earlier text. The signed text goes into the batch unchanged, since a
        // rewrite could break its digest.
        impl_->sent[chaves[i]] = notas[i];
        body += notas[i];
    }
    body += "</enviNFe>";
    return Chamar("NFeAutorizacao4", body);
}

// EPEC: the prior event of each NF-e goes to the national environment; the
// batch gets a receipt of the kit's own, whose protocols carry 124 and the
// event's answer.
std::string TspdNFe::EnviarEPEC(const std::string& aNumLote,
                                const std::vector<std::string>& notas) {
    // Collects one protNFe per document, in batch order. Each event travels in a request of its
    // own, all with the same batch number.
    std::string protocols;
    for (const std::string& nfe : notas) {
        XmlDocument doc = ParseXml(nfe);
        xmlNode* inf = FindElement(doc.Root(), "infNFe");
        const std::string key = KeyOf(nfe);
        impl_->sent[key] = nfe;
        xmlNode* dest = FindElement(inf, "dest");
        std::string destDoc;
        // The first of the three identifications found is used and keeps its own tag name; with
        // none of them the text stays empty and no tag is written.
        for (const char* tag : {"CNPJ", "CPF", "idEstrangeiro"})
            if (FindElement(dest, tag)) {
                destDoc = Tag(tag, ElementText(dest, tag));
                break;
            }
        const std::string destIE = ElementText(dest, "IE");
        // The Id is "ID", the event type 110140, the key and the two-digit sequence 01, and must
        // agree with tpEvento, chNFe and nSeqEvento further on. The first two digits of the key
        // are the state code, used as the author's organ. Date, totals and parties are read from
        // the signed NF-e so that the event cannot differ from it.
        const std::string evento =
            "<evento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID110140" +
            key + "01\">" + Tag("cOrgao", "91") + Tag("tpAmb", std::to_string(Ambiente)) +
            Tag("CNPJ", Digits(CNPJ)) + Tag("chNFe", key) +
            Tag("dhEvento", ElementText(inf, "dhEmi")) + Tag("tpEvento", "110140") +
            Tag("nSeqEvento", "1") + Tag("verEvento", "1.00") + "<detEvento versao=\"1.00\">" +
            Tag("descEvento", "EPEC") + Tag("cOrgaoAutor", key.substr(0, 2)) + Tag("tpAutor", "1") +
            Tag("verAplic", ElementText(inf, "verProc")) + Tag("dhEmi", ElementText(inf, "dhEmi")) +
            Tag("tpNF", ElementText(inf, "tpNF")) +
            Tag("IE", ElementText(FindElement(inf, "emit"), "IE")) + "<dest>" +
            Tag("UF", ElementText(FindElement(dest, "enderDest"), "UF")) + destDoc +
            (destIE.empty() ? "" : Tag("IE", destIE)) +
            Tag("vNF", ElementText(FindElement(inf, "ICMSTot"), "vNF")) +
            Tag("vICMS", ElementText(FindElement(inf, "ICMSTot"), "vICMS")) +
            Tag("vST", ElementText(FindElement(inf, "ICMSTot"), "vST")) +
            "</dest></detEvento></infEvento></evento>";
        // The event is signed on its own and then placed in the batch element, which is not
        // signed.
        const std::string request = "<envEvento xmlns=\"" + std::string(kNs) +
                                    "\" versao=\"1.00\">" + Tag("idLote", aNumLote) +
                                    AssinarEvento(evento, "infEvento") + "</envEvento>";
        const std::string reply = Chamar("AN", "NFeRecepcaoEvento4", request);
        XmlDocument r = ParseXml(reply);
        // When the batch itself is refused there is no event answer, so status and reason come
        // from the root of the reply and the protocol number stays empty.
        xmlNode* info = FindElement(FindElement(r.Root(), "retEvento"), "infEvento");
        const std::string cStat =
            info ? ElementText(info, "cStat") : ElementText(r.Root(), "cStat");
        const std::string xMotivo =
            info ? ElementText(info, "xMotivo") : ElementText(r.Root(), "xMotivo");
        const std::string nProt = info ? ElementText(info, "nProt") : "";
        // 135 is an event registered and linked to its NF-e, 136 one registered without that link.
        // Under EPEC the authority does not have the NF-e yet, so both count as success.
        const bool registered = cStat == "136" || cStat == "135";
        // A registered event is reported as 124; a refused one keeps the status and reason it was
        // given, so the caller sees the refusal in the protocol of that document.
        protocols +=
            "<protNFe versao=\"4.00\"><infProt>" + Tag("tpAmb", std::to_string(Ambiente)) +
            Tag("verAplic", "VELTA-KIT") + Tag("chNFe", key) +
            Tag("dhRecbto", info ? ElementText(info, "dhRegEvento") : ElementText(inf, "dhEmi")) +
            Tag("cStat", registered ? "124" : cStat) +
            Tag("xMotivo", registered ? "124 - EPEC RECEBIDO PELO AMBIENTE NACIONAL (protocolo " +
                                            nProt + "): " + xMotivo
                                      : xMotivo) +
            "</infProt></protNFe>";
    }
    // The number is "9" and a 14-digit counter, so the first receipt is 900000000000001. The
    // counter comes from the size of the map, so entries must not be removed, or a number would be
    // given twice.
    const std::string receipt = "9" + PadLeft(std::to_string(impl_->epecReceipts.size() + 1), 14);
    impl_->epecReceipts[receipt] = protocols;
    // Answers 103 whatever became of the events, as an ordinary batch reply would. The result for
    // each document is in the protocols that ConsultarRecibo returns for this receipt.
    return "<retEnviNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
           Tag("tpAmb", std::to_string(Ambiente)) + Tag("verAplic", "VELTA-KIT") +
           Tag("cStat", "103") + Tag("xMotivo", "Lote recebido com sucesso (EPEC)") +
           Tag("cUF", CodigoUF(UF)) + Tag("dhRecbto", LocalDateTimeWithOffset()) + "<infRec>" +
           Tag("nRec", receipt) + Tag("tMed", "1") + "</infRec></retEnviNFe>";
}

std::string TspdNFe::ConsultarRecibo(const std::string& aNumRecibo) {
    // Receipts made by EnviarEPEC are answered from memory, without a call and without writing
    // distribution files. Any other number goes to the authority.
    const auto epec = impl_->epecReceipts.find(aNumRecibo);
    if (epec != impl_->epecReceipts.end())
        return "<retConsReciNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
               Tag("tpAmb", std::to_string(Ambiente)) + Tag("verAplic", "VELTA-KIT") +
               Tag("nRec", aNumRecibo) + Tag("cStat", "104") + Tag("xMotivo", "Lote processado") +
               Tag("cUF", CodigoUF(UF)) + Tag("dhRecbto", LocalDateTimeWithOffset()) +
               epec->second + "</retConsReciNFe>";
    const std::string reply = Chamar(
        "NFeRetAutorizacao4", "<consReciNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
                                  Tag("tpAmb", std::to_string(Ambiente)) + Tag("nRec", aNumRecibo) +
                                  "</consReciNFe>");
    // Naming the reply's root lets one validation of the receipt stand for the protocols in it. An
    // exception while filing reaches the caller in place of the reply.
    GravarDistribuicao(reply, "retConsReciNFe");
    return reply;
}

std::string TspdNFe::ConsultarNF(const std::string& aNotaID) {
    const std::string reply = Chamar("NFeConsultaProtocolo4", NfeConsultRequest(Ambiente, aNotaID));
    // No root is named here, so each file is validated in full against the distribution schema.
    GravarDistribuicao(reply);
    return reply;
}

std::string TspdNFe::CancelarNFeEvento(const std::string& aNotaID, const std::string& aNumProtocolo,
                                       const std::string& aJustificativa,
                                       const std::string& aDataHoraEvento, int aSequenciaEvento,
                                       const std::string& aFusoHorario,
                                       const std::string& aIdLote) {
    // The signed text is kept in a variable because the request and the filing after the reply
    // must use the very same event.
    const std::string signedEvent =
        AssinarEvento(NfeCancellationEvent({aNotaID, aNumProtocolo, aJustificativa, aDataHoraEvento,
                                            aSequenciaEvento, aFusoHorario},
                                           Ambiente, CNPJ),
                      "infEvento");
    const std::string reply = Chamar("NFeRecepcaoEvento4", NfeEventBatch(aIdLote, signedEvent));
    FileNfeCancellation(DiretorioXmlDestinatario, aNotaID, signedEvent, reply);
    return reply;
}

std::string TspdNFe::EnviarManifestacaoDestinatario(
    int aTipoEvento, const std::string& aChave, const std::string& aCNPJCPF,
    const std::string& aJustificativa, const std::string& aDataHoraEvento, int aSequenciaEvento,
    const std::string& aFusoHorario, const std::string& aCodigoOrgao) {
    // Without an organ the event goes to 91, the national environment. The same value selects the
    // route below: "91" is sent to "AN", while "35" goes to the authorizer of the current mode.
    const std::string organ = aCodigoOrgao.empty() ? "91" : aCodigoOrgao;
    const std::string evento =
        NfeManifestEvent({aTipoEvento, aChave, aCNPJCPF, aJustificativa, aDataHoraEvento,
                          aSequenciaEvento, aFusoHorario, organ},
                         Ambiente);
    // The batch number: the second of the send.
    const std::string idLote = std::to_string(static_cast<long long>(std::time(nullptr)));
    return Chamar(organ == "91" ? "AN" : AutorizadorAtual(), "NFeRecepcaoEvento4",
                  NfeEventBatch(idLote, AssinarEvento(evento, "infEvento")));
}

std::string TspdNFe::InutilizarNF(const std::string& aAno, const std::string& aCNPJCPF,
                                  const std::string& aModelo, const std::string& aSerie,
                                  const std::string& aNFIni, const std::string& aNFFin,
                                  const std::string& aJustificativa) {
    const std::string cuf = CodigoUF(UF);
    const std::string cnpj = Digits(aCNPJCPF);
    // The Id pads series and numbers to fixed widths, while the elements below carry them as
    // given: series 1 and numbers 10 to 15 become 001, 000000010 and 000000015 here. Year and
    // model are not padded and must arrive in their final width.
    const std::string id = "ID" + cuf + aAno + cnpj + aModelo + PadLeft(aSerie, 3) +
                           PadLeft(aNFIni, 9) + PadLeft(aNFFin, 9);
    const std::string inut =
        "<inutNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\"><infInut Id=\"" + id + "\">" +
        Tag("tpAmb", std::to_string(Ambiente)) + Tag("xServ", "INUTILIZAR") + Tag("cUF", cuf) +
        Tag("ano", aAno) + Tag(cnpj.size() == 11 ? "CPF" : "CNPJ", cnpj) + Tag("mod", aModelo) +
        Tag("serie", aSerie) + Tag("nNFIni", aNFIni) + Tag("nNFFin", aNFFin) +
        Tag("xJust", aJustificativa) + "</infInut></inutNFe>";
    // The signing helper works on any named element, so it serves infInut as it does the events.
    return Chamar("NFeInutilizacao4", AssinarEvento(inut, "infInut"));
}

std::string TspdNFe::ConsultarCadastro(const std::string& aDocumento,
                                       const std::string& aTipoDocumento, const std::string& aUF) {
    const std::string kind = rtl::UpperCase(aTipoDocumento);
    // The letter case of the type does not matter, and anything other than IE or CPF is queried as
    // a CNPJ, an empty type included.
    const std::string tag = kind == "IE" ? "IE" : kind == "CPF" ? "CPF" : "CNPJ";
    return Chamar("CadConsultaCadastro4",
                  "<ConsCad xmlns=\"" + std::string(kNs) + "\" versao=\"2.00\"><infCons>" +
                      Tag("xServ", "CONS-CAD") + Tag("UF", aUF) + Tag(tag, Digits(aDocumento)) +
                      "</infCons></ConsCad>");
}

std::string TspdNFe::DistribuicaoDFe(const std::string& aUltNSU) {
    std::string nsu = Digits(aUltNSU);
    // PadLeft does not shorten, so a longer number has to be refused here. Shorter ones are filled
    // up: "123" becomes 000000000000123, and an empty one 15 zeros.
    if (nsu.size() > 15)
        throw rtl::Exception("NSU inválido: " + aUltNSU);
    const std::string documento = Digits(CNPJ);
    const std::string uf = CodigoUF(UF);
    // The author's state is left out when the configured UF gives no code, rather than sent as an
    // empty element. Eleven digits make the interested party a CPF, any other length a CNPJ.
    return Chamar("AN", "NFeDistribuicaoDFe",
                  "<distDFeInt xmlns=\"" + std::string(kNs) + "\" versao=\"1.01\">" +
                      Tag("tpAmb", std::to_string(Ambiente)) +
                      (uf.empty() ? std::string() : Tag("cUFAutor", uf)) +
                      Tag(documento.size() == 11 ? "CPF" : "CNPJ", documento) + "<distNSU>" +
                      Tag("ultNSU", PadLeft(nsu, 15)) + "</distNSU></distDFeInt>");
}

std::string TspdNFe::AssinarEvento(const std::string& xml, const std::string& element) {
    return SignNfeElement(Certificado(), xml, element);
}

// An authorisation protocol of a document sent by this component: the
// document with its protocol goes to key + "-nfe.xml", checked against the
// distribution schema. A document this component signed from a text it had
// validated is not read again when the reply (`replyRoot`, a receipt whose
// protocols are of the distribution file's own type) passes its schema:
// then the protocol, the one part from outside, was checked with it.
void TspdNFe::GravarDistribuicao(const std::string& reply, const char* replyRoot) {
    // An empty destination folder turns the filing off.
    if (DiretorioXmlDestinatario.empty())
        return;
    const std::string folder = NfeSchemaFolder(DiretorioEsquemas, ArquivoConfiguracao());
    // Holds the result of the reply's validation once it is known, so a receipt with many
    // protocols is validated at most once, and not at all if no document needs it.
    std::optional<bool> replyValid;
    auto protocolsChecked = [&] {
        if (!replyValid) {
            const std::vector<std::string> roots =
                replyRoot ? SplitElements(reply, replyRoot) : std::vector<std::string>();
            // Exactly one root element is required. Without a root name the list is empty, and the
            // size test stops the expression before the null pointer would be made into a string.
            replyValid =
                roots.size() == 1 && impl_->Validator(folder, std::string(replyRoot) + "_v4.00.xsd")
                                         .Validate(roots.front())
                                         .empty();
        }
        return *replyValid;
    };
    for (const std::string& prot : SplitElements(reply, "protNFe")) {
        XmlDocument p = ParseXml(prot);
        const std::string key = ElementText(p.Root(), "chNFe");
        const std::string cStat = ElementText(p.Root(), "cStat");
        // 100 is an authorised NF-e and 150 one authorised out of time; protocols with another
        // status produce no file.
        if (cStat != "100" && cStat != "150")
            continue;
        // The key becomes part of a file name below, so a protocol whose key fails the check is
        // passed over.
        if (!IsValidAccessKey(key))
            continue;
        // Only documents sent through this component can be filed, because the reply brings the
        // protocol but not the NF-e.
        const auto it = impl_->sent.find(key);
        if (it == impl_->sent.end())
            continue;
        const std::string& nfe = it->second;
        // Document and protocol are joined as text, without parsing, so the signed bytes stay as
        // they were sent.
        const std::string proc = "<nfeProc xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
                                 nfe + prot + "</nfeProc>";
        // The hash is tested first, so the reply is validated only when a document could profit
        // from it. Both conditions must hold; otherwise the complete nfeProc is validated.
        const bool checked =
            impl_->signedHere.count(std::hash<std::string_view>{}(nfe)) != 0 && protocolsChecked();
        const std::vector<ValidationError> errors =
            checked ? std::vector<ValidationError>()
                    : impl_->Validator(folder, "procNFe_v4.00.xsd").Validate(proc);
        // Stops at the first rejected document: files written for earlier protocols of the same
        // reply remain, and later ones are not reached.
        if (!errors.empty())
            throw rtl::Exception("Arquivo de distribuição da NF-e " + key +
                                 " rejeitado pelo esquema: " + JoinErrors(errors));
        // From here the name means the destination folder and hides the schema folder of the outer
        // scope, which the validators above still need.
        std::string folder = DiretorioXmlDestinatario;
        if (folder.back() != '/')
            folder += '/';
        WriteTextFile(folder + key + "-nfe.xml", proc);
    }
}

void TspdNFe::ExportarDanfe(const std::string& /*aNumLote*/, const std::string& aLoteNotas,
                            const std::string& /*aArquivoModelo*/, int /*aFormato*/,
                            const std::string& aExportarParaArquivo, bool /*aCnpjDeTerceiro*/) {
    // Only the document text, the logo and the target file decide the PDF; the template and format
    // arguments have no influence on it.
    WriteDanfePdf(aLoteNotas, DanfeSettings.LogotipoEmitente, aExportarParaArquivo);
}

void TspdNFe::ImprimirDanfe(const std::string& /*aNumLote*/, const std::string& aLoteNotas,
                            const std::string& /*aArquivoModelo*/, const std::string& aImpressora) {
    PrintDanfe(aLoteNotas, DanfeSettings.LogotipoEmitente, aImpressora);
}

void TspdNFe::EnviarNotaDestinatarioAnexos(const std::string& aArquivoPDF,
                                           const std::string& aArquivoXML,
                                           const std::string& aOutros) {
    // The attachments go as one comma-separated list, the PDF first, then the XML, then the
    // caller's others, which may themselves be such a list.
    SendDocumentMail(EmailSettings, aArquivoPDF + "," + aArquivoXML + "," + aOutros,
                     CertificadosConfiaveis, TempoLimite, "NF-e");
}

}  // namespace velta::fiscalkit
