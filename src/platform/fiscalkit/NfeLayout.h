#pragma once

// The NF-e 4.00 layout's field ids (the published manual's A02, B02, I02,
// W16, …) and the element each one fills, as a path below infNFe. "@x" is
// an attribute; "*" stands for the one group of a choice (ICMS00, ICMS10,
// …, IPITrib or IPINT, PISAliq, …) that the values of the fields select.

#include <string>
#include <string_view>

namespace velta::fiscalkit {

struct NfeLayoutField {
    const char* id;
    const char* path;
    const char* otherTag = nullptr;  // a second spelling of the tag the TX2 builders write
};

// The field of that id (any letter case), or null.
const NfeLayoutField* FindNfeField(std::string_view id);

// Every field of the table, for checks of the table against the schema.
const NfeLayoutField* NfeFieldsBegin();
const NfeLayoutField* NfeFieldsEnd();

}  // namespace velta::fiscalkit
