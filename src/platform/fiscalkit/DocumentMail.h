#pragma once

// The e-mail of a fiscal document with its files attached, through the
// network layer's SMTP client: port 465 speaks TLS from the start, 587
// upgrades with STARTTLS, certificates are checked against the kit's
// trusted ones; the password never reaches an error text.

#include <string>

namespace velta::fiscalkit {

struct TEmailSettings;

// `files`: paths separated by "," or ";" (".pdf" as application/pdf, the
// others as application/xml); `document` names the kind in the kit's texts
// ("NF-e", "CT-e").
void SendDocumentMail(const TEmailSettings& settings, const std::string& files,
                      const std::string& caFile, int timeLimitSeconds, const std::string& document);

}  // namespace velta::fiscalkit
