#pragma once

// The CT-e 4.00 layout as the kit's TX2 writes it: the kit's field numbers
// (cUF_5, vTPrest_228, …) of each record and the element each one fills, as
// a path below infCte, and the repeated element each record of a group
// ("incluirInfNFe", "incluirComp", …) is one instance of.

#include <string_view>

namespace velta::fiscalkit {

struct CteLayoutField {
    const char* record;  // "CTe" for the main record, else the group's name
    const char* id;
    // Below infCte; "@x" an attribute; "" a field this layout version has no
    // element for (the TX2 of every version carries it), left out.
    const char* path;
};

// The field of that record and number (the record's name in any letter
// case), or null.
const CteLayoutField* FindCteField(std::string_view record, std::string_view id);

// The path of the element a record of the group is one instance of, below
// the record it is written in (infCte for the groups of the document), or
// null for a group the layout does not know.
const char* CteGroupPath(std::string_view group);

}  // namespace velta::fiscalkit
