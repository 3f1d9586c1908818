#pragma once

// The enveloped XML signature of the fiscal layouts: RSA-SHA1 over the
// element named by its Id, canonical XML 1.0 (2001), the signer's
// certificate in KeyInfo.

#include <string>
#include <string_view>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace velta::fiscalkit {

class Certificate;

// Signs `signed` (an element with an Id attribute) and appends the Signature
// element as the last child of `parent`. Raises Exception on failure.
void SignElement(xmlDoc* doc, xmlNode* target, xmlNode* parent, const Certificate& certificate);

// Checks the first Signature of the document against the certificate it
// carries; false when it does not verify.
bool VerifySignature(std::string_view xml, std::string_view signedElement);
// The same on a document already read (as ParseXml reads it: no DOCTYPE);
// the signed element's Id is registered as the document's ID.
bool VerifySignature(xmlDoc* document, std::string_view signedElement);

// The certificate (base64 DER) of the document's first signature.
std::string SignatureCertificate(std::string_view xml);

}  // namespace velta::fiscalkit
