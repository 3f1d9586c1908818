#pragma once

// The DANFE, the printed form of an NF-e: issuer, the access key in groups of
// four with its Code 128 barcode, the authorisation protocol, recipient,
// items and totals, portrait A4, through the report layer.

#include <string>

namespace velta::fiscalkit {

// xml: an nfeProc or an NFe (several: each on its own pages).
void WriteDanfePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath);
// Prints on the named queue (the default one when empty).
void PrintDanfe(const std::string& xml, const std::string& logo, const std::string& printer);

// "3518 0834 …": the key in groups of four digits.
std::string KeyInGroups(const std::string& key);

}  // namespace velta::fiscalkit
