#pragma once

// Canonical XML 1.0 (W3C 2001, without comments) of one element and all it
// holds, as a same-document reference "#Id" selects it: the namespaces in
// scope written on the element itself, attributes in canonical order, text
// and attribute values escaped as the recommendation says, comments left out.

#include <optional>
#include <string>

typedef struct _xmlNode xmlNode;

namespace velta::fiscalkit {

// The canonical text of `element`, without `leftOut` and what it holds (the
// enveloped signature, when it lies inside). Nothing for a tree this writer
// does not take on (a DOCTYPE, entity references, xml: attributes inherited
// from outside): the caller then uses the general canonicalisation.
std::optional<std::string> CanonicalElement(const xmlNode* element,
                                            const xmlNode* leftOut = nullptr);

}  // namespace velta::fiscalkit
