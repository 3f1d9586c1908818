#pragma once

// The DACTE, the printed form of a CT-e: issuer, the access key in groups of
// four with its Code 128 barcode, the authorisation protocol, the route, the
// parties, the cargo and the service values, portrait A4, through the
// report layer.

#include <string>

namespace velta::fiscalkit {

// xml: a cteProc or a CTe (several: each on its own page).
void WriteDactePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath);
// Prints on the named queue (the default one when empty).
void PrintDacte(const std::string& xml, const std::string& logo, const std::string& printer);

}  // namespace velta::fiscalkit
