#pragma once

// The DANFC-e, the printed form of an NFC-e (model 65): a roll of 80 mm with
// the issuer, the items, the amount to pay and the payments, the address
// where the key is consulted, the key in groups of four, the consumer, the
// number and protocol, and the QR code of the consultation.

#include <string>

namespace velta::fiscalkit {

// xml: an nfeProc or an NFe of model 65 (several: each on its own pages).
void WriteDanfcePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath);
// Prints on the named queue (the default one when empty).
void PrintDanfce(const std::string& xml, const std::string& logo, const std::string& printer);

}  // namespace velta::fiscalkit
