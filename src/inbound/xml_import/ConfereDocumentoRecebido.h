#pragma once

// The check of a received NF-e or CT-e before any of its numbers is read:
// a process document (nfeProc or cteProc) whose layout version is known,
// valid against the published schema of that version when the schema is
// at hand (NF-e 4.00, CT-e 4.00), and carrying an enveloped signature over
// its infNFe / infCte that verifies with the certificate it carries.

#include <string>
#include <string_view>

namespace velta::inbound {

class TDocumentoXml;

enum class TTipoDocumentoRecebido { NFe, CTe };

// Raises Exception with the reason ("XML da NF-e rejeitado pelo esquema:
// ...", "Assinatura digital do CT-e inválida.", ...) when the document does
// not pass; `texto` is the text `documento` was parsed from. The newest
// import takes NF-e 4.00 and 3.10 and CT-e 4.00 and 3.00; the previous-version
// import (`versaoAnterior`) NF-e 3.10 and CT-e of any layout but 3.00.
void ConfereDocumentoRecebido(const TDocumentoXml& documento, std::string_view texto,
                              TTipoDocumentoRecebido tipo, bool versaoAnterior = false);

// The same check for the oldest layouts (NF-e 2.00, CT-e 1.04), of which no
// published schema is at hand: root, version and the enveloped signature.
void ConfereDocumentoLegado(const TDocumentoXml& documento, std::string_view texto,
                            TTipoDocumentoRecebido tipo);

}  // namespace velta::inbound
