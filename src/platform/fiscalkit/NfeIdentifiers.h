#pragma once

// The identifiers of an NF-e that the authority checks before anything else
// of its content: the recipient's and the carrier's CNPJ or CPF, the
// numeric code of the key against the note's number, and the keys of the
// referenced NF-e and CT-e. The kit checks them before it sends a note; the
// SEFAZ simulator refuses them with the authority's codes.

#include <optional>
#include <string>
#include <string_view>

typedef struct _xmlNode xmlNode;

namespace velta::fiscalkit {

struct IdentifierFault {
    std::string cStat;        // the authority's rejection code: "208", "897", …
    std::string field;        // where it stands: "dest/CNPJ", "ide/NFref/refNFe", …
    std::string value;        // the value as written
    std::string description;  // what is wrong, in the kit's words
};

// A numeric code (cNF) the authority takes for this number (nNF): not equal
// to it by value, not one digit repeated, not a run of ascending digits
// (12345678, 90123456, …).
bool IsValidNumericCode(std::string_view cNF, std::string_view nNF);

// The first identifier the authority refuses in an NFe element (its text),
// in the order it checks them: cNF, refNFe, refCTe, recipient, carrier.
std::optional<IdentifierFault> FindIdentifierFault(const std::string& nfe);
// The same of an NFe element already read (the element or its document's
// root).
std::optional<IdentifierFault> FindIdentifierFault(xmlNode* nfe);

}  // namespace velta::fiscalkit
