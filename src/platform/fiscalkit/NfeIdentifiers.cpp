/*
 * Looks through an NF-e for the first identifier that breaks a rule and returns it with a code,
 * its place, its value and a message, or nothing if none does. The text overload parses and passes
 * the root to the node overload, which checks the numeric code, then the referenced keys, then the
 * recipient and finally the carrier. That order decides which fault is reported when there are
 * several.
 */
#include "platform/fiscalkit/NfeIdentifiers.h"

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/TaxNumbers.h"

namespace velta::fiscalkit {

namespace {

// "00012" gives "12", and a text of zeros only gives an empty view. The result points into the
// argument and must not outlive it.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

bool Named(const xmlNode* node, std::string_view name) {
    // The type is tested first because the children of an element also include text and comment
    // nodes.
    return node->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

std::string Text(xmlNode* node) {
    // libxml2 returns a newly allocated string, or null; it is copied before being freed, and null
    // becomes an empty text.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// The CNPJ or CPF of a party (dest, transporta), when it carries one.
std::optional<IdentifierFault> PartyFault(xmlNode* party, const std::string& group,
                                          const char* cnpjCode, const char* cpfCode,
                                          const std::string& whose) {
    if (!party)
        return std::nullopt;
    // Looks at direct children only and stops at the first bad number. A missing party or an empty
    // element is no fault here.
    for (xmlNode* child = party->children; child; child = child->next) {
        if (Named(child, "CNPJ")) {
            const std::string value = Text(child);
            if (!value.empty() && !rtl::IsValidCnpj(value))
                return IdentifierFault{cnpjCode, group + "/CNPJ", value,
                                       "CNPJ " + whose + " inválido"};
        } else if (Named(child, "CPF")) {
            const std::string value = Text(child);
            if (!value.empty() && !rtl::IsValidCpf(value))
                return IdentifierFault{cpfCode, group + "/CPF", value,
                                       "CPF " + whose + " inválido"};
        }
    }
    return std::nullopt;
}

}  // namespace

// Compares as numbers would: cNF "00001234" with nNF "1234" is refused. So are an empty code,
// "11111111", "12345678" and "89012345", as the sequence may run from 9 on to 0. A falling run
// such as "87654321" passes. With a single digit the loop does not run, `repeated` stays true and
// the code is refused.
bool IsValidNumericCode(std::string_view cNF, std::string_view nNF) {
    if (cNF.empty() || WithoutLeadingZeros(cNF) == WithoutLeadingZeros(nNF))
        return false;
    bool repeated = true;
    bool ascending = true;
    for (std::size_t i = 1; i < cNF.size(); ++i) {
        repeated = repeated && cNF[i] == cNF[0];
        ascending = ascending && cNF[i] == (cNF[i - 1] == '9' ? '0' : cNF[i - 1] + 1);
    }
    return !repeated && !ascending;
}

std::optional<IdentifierFault> FindIdentifierFault(const std::string& nfe) {
    const XmlDocument doc = ParseXml(nfe);
    // The nodes belong to `doc`, which therefore has to stay alive until the search has returned.
    return FindIdentifierFault(doc.Root());
}

std::optional<IdentifierFault> FindIdentifierFault(xmlNode* nfe) {
    xmlNode* inf = FindElement(nfe, "infNFe");
    xmlNode* ide = FindElement(inf, "ide");
    // Without an ide element there is nothing to judge, and the answer is the same as for no
    // fault.
    if (!ide)
        return std::nullopt;
    const std::string cNF = ElementText(ide, "cNF");
    const std::string nNF = ElementText(ide, "nNF");
    if (!IsValidNumericCode(cNF, nNF))
        return IdentifierFault{"897", "ide/cNF", cNF,
                               "Código numérico da chave de acesso em formato inválido (igual ao "
                               "número " +
                                   nNF + ", um só algarismo repetido ou uma sequência)"};
    // Goes through every NFref in document order, and through every child of each, so a bad key is
    // found wherever it stands.
    for (xmlNode* ref = ide->children; ref; ref = ref->next) {
        if (!Named(ref, "NFref"))
            continue;
        for (xmlNode* child = ref->children; child; child = child->next) {
            if (Named(child, "refNFe") && !IsValidAccessKey(Text(child)))
                return IdentifierFault{"547", "ide/NFref/refNFe", Text(child),
                                       "Chave de acesso da NF-e referenciada inválida"};
            if (Named(child, "refCTe") && !IsValidAccessKey(Text(child)))
                return IdentifierFault{"552", "ide/NFref/refCTe", Text(child),
                                       "Chave de acesso do CT-e referenciado inválida"};
        }
    }
    if (auto fault = PartyFault(FindElement(inf, "dest"), "dest", "208", "237", "do destinatário"))
        return fault;
    return PartyFault(FindElement(FindElement(inf, "transp"), "transporta"), "transp/transporta",
                      "542", "543", "da transportadora");
}

}  // namespace velta::fiscalkit
