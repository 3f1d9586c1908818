#pragma once

// The DAMDFE, the printed form of an MDF-e: issuer, the access key in groups
// of four with its Code 128 barcode, the authorisation protocol, the
// journey, the vehicle and its drivers, the documents carried and the
// totals, portrait A4, through the report layer.

#include <string>

namespace velta::fiscalkit {

// xml: an mdfeProc or an MDFe (several: each on its own pages).
void WriteDamdfePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath);
// Prints on the named queue (the default one when empty).
void PrintDamdfe(const std::string& xml, const std::string& logo, const std::string& printer);

}  // namespace velta::fiscalkit
