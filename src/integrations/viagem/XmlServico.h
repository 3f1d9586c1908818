#pragma once

// Reading the replies of the SOAP services of trips (the trip service and
// ApisulLog's SMP): elements by local name and their text. The nodes are
// libxml2's (struct _xmlNode); no libxml2 header here.

#include <string>

struct _xmlNode;

namespace velta::integrations::viagem {

// The first element of that local name at or below `no` and its siblings,
// depth first; null when none.
_xmlNode* ProcuraElemento(_xmlNode* no, const char* nome);
// The direct child element of that local name; null when none.
_xmlNode* FilhoElemento(_xmlNode* no, const char* nome);
// The element's text content; empty for null.
std::string TextoElemento(_xmlNode* no);

}  // namespace velta::integrations::viagem
