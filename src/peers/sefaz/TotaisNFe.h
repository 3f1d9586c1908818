#pragma once

// The totals of an NF-e against the sum of its items, checked as the
// authority checks them (the rejection codes of the taxpayer's guide): the
// products, freight, insurance, discount, ICMS and IPI totals against their
// items, and the note's total against the sum of the values that make it.

#include <libxml/tree.h>

#include <optional>
#include <string>

namespace velta::peers {

struct RecusaTotais {
    std::string cStat;
    std::string xMotivo;
};

// The first total of the infNFe element that differs from its items, with
// the authority's code and text; nothing when every total agrees.
std::optional<RecusaTotais> RecusaTotaisNFe(xmlNode* infNFe);

}  // namespace velta::peers
