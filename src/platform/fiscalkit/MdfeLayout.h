#pragma once

// The MDF-e 3.00 layout as the kit's TX2 writes it: each record's fields
// (cUF_5, placa_rodo_6, …), named in any letter case, and the element each
// one fills; the element each group record ("incluirinfMunCarrega",
// "INCLUIRINFCIOT", …) is one instance of. The road modal's records fill
// the "rodo" element that goes inside infModal.

#include <string_view>

namespace velta::fiscalkit {

struct MdfeLayoutField {
    const char* record;  // "enviMDFe" for the main record, else the group's name
    const char* name;    // the TX2 field name
    // Below the record's element ("@x" an attribute); "" a field the 3.00
    // layout has no element for (left out); "-" a line of the batch, not of
    // the document (idLote, versao).
    const char* path;
};

struct MdfeLayoutGroup {
    const char* name;
    // The group it is written inside ("infMunDescarga" for its documents);
    // "" for a group of the document.
    const char* parent;
    // The element one record is an instance of: below infMDFe, below rodo
    // (modal) or below the parent group's element; "." the element itself
    // (the modal's main record, the endorsement numbers of an insurance);
    // "" a group the 3.00 layout has no element for (paper documents).
    const char* path;
    bool modal;
};

// The field of that record and name, both in any letter case, or null.
const MdfeLayoutField* FindMdfeField(std::string_view record, std::string_view name);

// The group of that name (any letter case), or null.
const MdfeLayoutGroup* FindMdfeGroup(std::string_view name);

}  // namespace velta::fiscalkit
