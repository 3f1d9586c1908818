#pragma once

// The elements the legacy import reads from an NF-e 2.00 or a CT-e 1.04,
// checked before any of their numbers is used: the ones it cannot do
// without are present, every amount, quantity and rate it reads is a
// decimal number with the point as separator, every date a real
// "yyyy-mm-dd" (a date-time may follow). No published schema of these
// layouts is at hand, so this is the import's own check.

#include "inbound/xml_import/ConfereDocumentoRecebido.h"

namespace velta::inbound {

class TDocumentoXml;

// Raises Exception "XML do NF-e recusado: ..." naming the element at fault.
void ConfereElementosLegado(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo);

}  // namespace velta::inbound
