/*
 * Signs an element of a libxml2 document with a certificate's RSA key, and verifies such
 * signatures against the certificate they carry. Signing fills an xmlsec template placed in the
 * tree, then adds KeyInfo. Verifying first tries a direct check with OpenSSL, limited to the
 * signature shape the fiscal layouts use, and hands anything that check does not accept to xmlsec
 * for the final answer. Both ways depend on the target's Id being registered as an ID of the
 * document, since the signature refers to its element by "#" and that value. Library set-up is
 * shared by the process and happens on first use.
 */
#include "platform/fiscalkit/XmlSigner.h"

#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/fiscalkit/CanonicalXml.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

// xmlsec and its OpenSSL engine are set up once for the process.
void InitXmlSec() {
    static std::once_flag once;
    static bool ok = false;
    // The result is kept with the flag, so if set-up fails once, each later call raises again
    // without a new attempt.
    std::call_once(once, [] {
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
             xmlSecCryptoInit() >= 0;
        // A document that does not verify is an answer, not a message on stderr.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
    });
    if (!ok)
        throw rtl::Exception("Não foi possível iniciar a biblioteca de assinatura XML (xmlsec)");
}

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// Wraps the certificate's key for xmlsec. The extra reference is needed because the adopted key is
// released with the xmlsec key, while the Certificate goes on using its own. Until the adoption
// succeeds that reference belongs to this function, and until the value is set so does data, hence
// the separate clean-up in each failure. The caller owns the result; null means failure.
xmlSecKeyPtr KeyOf(EVP_PKEY* pkey) {
    EVP_PKEY_up_ref(pkey);
    xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(pkey);
    if (!data) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    xmlSecKeyPtr key = xmlSecKeyCreate();
    if (!key || xmlSecKeySetValue(key, data) < 0) {
        xmlSecKeyDataDestroy(data);
        if (key)
            xmlSecKeyDestroy(key);
        return nullptr;
    }
    return key;
}

// The element children of a signature's node, in order.
std::vector<xmlNode*> Elements(xmlNode* node) {
    // Text and comments are skipped, so line breaks between the signature's elements do not
    // disturb the positions and counts checked below.
    std::vector<xmlNode*> found;
    for (xmlNode* c = node->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            found.push_back(c);
    return found;
}

// The namespace is compared by its URI, so any prefix, or none, is accepted.
bool IsDsig(const xmlNode* node, std::string_view name) {
    return node->ns != nullptr && xmlStrEqual(node->ns->href, xmlSecDSigNs) &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

std::string Property(xmlNode* node, const char* name) {
    // xmlGetNoNsProp returns a copy that must be freed. A missing attribute reads as empty, the
    // same as an empty one.
    xmlChar* value = xmlGetNoNsProp(node, X(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// An element that is only an algorithm's name (no parameters below it).
bool Algorithm(xmlNode* node, std::string_view name, std::string_view algorithm) {
    return IsDsig(node, name) && Elements(node).empty() && Property(node, "Algorithm") == algorithm;
}

std::optional<std::string> Base64Content(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    // Encoders often wrap base64 over several lines, so the blanks go before decoding. Text that
    // does not decode leaves the result without a value.
    std::string clean;
    for (const xmlChar* c = content; c != nullptr && *c != 0; ++c)
        if (*c != '\n' && *c != '\r' && *c != ' ' && *c != '\t')
            clean += static_cast<char>(*c);
    xmlFree(content);
    return rtl::DecodeBase64(clean);
}

constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

// The digest named by a DigestMethod or by an RSA SignatureMethod.
const EVP_MD* Digest(xmlNode* node, bool rsa) {
    // The same pair of hashes has different algorithm names for a digest and for a signature; rsa
    // picks the set. Null means any other algorithm, and the caller then gives up. The EVP_MD
    // objects are OpenSSL's own and are not freed.
    if (Algorithm(node, rsa ? "SignatureMethod" : "DigestMethod",
                  rsa ? "http://www.w3.org/2000/09/xmldsig#rsa-sha1"
                      : "http://www.w3.org/2000/09/xmldsig#sha1"))
        return EVP_sha1();
    if (Algorithm(node, rsa ? "SignatureMethod" : "DigestMethod",
                  rsa ? "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"
                      : "http://www.w3.org/2001/04/xmlenc#sha256"))
        return EVP_sha256();
    return nullptr;
}

// The fiscal layouts' signature checked as they make it: one reference to
// the signed element by its Id, the enveloped and canonical XML 1.0
// transforms, SHA-1 or SHA-256 and RSA. The canonical forms are written by
// walking each subtree once (xmlsec selects the same nodes through a node
// set whose look-ups grow with the square of the document). False for any
// other shape or when it does not verify: xmlsec then decides.
bool VerifiesAsTheLayoutsSign(xmlDoc* document, xmlNode* target, xmlNode* sig, EVP_PKEY* key) {
    const std::vector<xmlNode*> parts = Elements(sig);
    // Further children, such as KeyInfo, are allowed and not examined here; the key comes from the
    // caller.
    if (parts.size() < 2 || !IsDsig(parts[0], "SignedInfo") || !IsDsig(parts[1], "SignatureValue"))
        return false;
    xmlNode* signedInfo = parts[0];
    const std::vector<xmlNode*> info = Elements(signedInfo);
    if (info.size() != 3 || !Algorithm(info[0], "CanonicalizationMethod", kC14N) ||
        !IsDsig(info[2], "Reference"))
        return false;
    const EVP_MD* signatureDigest = Digest(info[1], true);
    xmlNode* reference = info[2];
    xmlChar* id = xmlGetNoNsProp(target, X("Id"));
    const std::string uri = id ? "#" + std::string(reinterpret_cast<const char*>(id)) : "";
    // The ID must lead back to the target itself. If two elements share an Id, the reference could
    // mean the other one, so the direct check stops.
    xmlAttr* registered = id ? xmlGetID(document, id) : nullptr;
    xmlFree(id);
    if (!signatureDigest || uri.empty() || Property(reference, "URI") != uri ||
        registered == nullptr || registered->parent != target)
        return false;
    const std::vector<xmlNode*> ref = Elements(reference);
    if (ref.size() != 3 || !IsDsig(ref[0], "Transforms") || !IsDsig(ref[2], "DigestValue"))
        return false;
    const std::vector<xmlNode*> transforms = Elements(ref[0]);
    const EVP_MD* referenceDigest = Digest(ref[1], false);
    if (transforms.size() != 2 || !Algorithm(transforms[0], "Transform", kEnveloped) ||
        !Algorithm(transforms[1], "Transform", kC14N) || !referenceDigest)
        return false;
    const std::optional<std::string> digestValue = Base64Content(ref[2]);
    const std::optional<std::string> signatureValue = Base64Content(parts[1]);
    // The target is canonicalized with the Signature left out, as the enveloped transform asks;
    // SignedInfo is taken whole. The first text feeds the digest, the second the RSA check.
    const std::optional<std::string> signedText = CanonicalElement(target, sig);
    const std::optional<std::string> signedInfoText = CanonicalElement(signedInfo);
    if (!digestValue || !signatureValue || !signedText || !signedInfoText)
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    // Raw bytes are compared, length included: a SHA-1 digest is 20 bytes, so a DigestValue
    // decoding to any other size fails.
    if (EVP_Digest(signedText->data(), signedText->size(), digest, &digestSize, referenceDigest,
                   nullptr) != 1 ||
        std::string_view(reinterpret_cast<const char*>(digest), digestSize) != *digestValue)
        return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The RSA signature covers SignedInfo only, and SignedInfo holds the digest just compared, so
    // the two steps together cover the element. OpenSSL returns 0 for a mismatch and may return a
    // negative number for an error; testing for exactly 1 treats both as not verified.
    const bool ok =
        ctx != nullptr && EVP_DigestVerifyInit(ctx, nullptr, signatureDigest, nullptr, key) == 1 &&
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signatureValue->data()),
                         signatureValue->size(),
                         reinterpret_cast<const unsigned char*>(signedInfoText->data()),
                         signedInfoText->size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

}  // namespace

// The order of steps matters: the Id is registered and the Signature attached to the tree before
// signing, because xmlsec resolves the reference and the enveloped transform inside the document.
void SignElement(xmlDoc* doc, xmlNode* target, xmlNode* parent, const Certificate& certificate) {
    InitXmlSec();
    xmlAttr* id = xmlHasProp(target, X("Id"));
    if (!id)
        throw rtl::Exception("Elemento a assinar sem atributo Id");
    xmlChar* idValue = xmlNodeListGetString(doc, id->children, 1);
    std::string uri = "#";
    uri += reinterpret_cast<const char*>(idValue);
    // Without a DTD an attribute called Id is plain text to libxml2, and the reference would find
    // nothing. xmlAddID keeps its own copy of the value, so it can be freed next.
    xmlAddID(nullptr, doc, idValue, id);
    xmlFree(idValue);

    xmlNode* signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId,
                                                   xmlSecTransformRsaSha1Id, nullptr);
    // From here the document owns the Signature. If a later step raises, the unfinished element is
    // still in the tree, so that document should not be serialized.
    xmlAddChild(parent, signature);
    xmlNode* reference = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr,
                                                         X(uri.c_str()), nullptr);
    if (!reference || !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformInclC14NId))
        throw rtl::Exception("Não foi possível montar a assinatura XML");

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = KeyOf(certificate.Key());
    // A missing key becomes -1 instead of raising at once, so the context is destroyed on every
    // path. Destroying it also releases signKey.
    const int rc = ctx->signKey ? xmlSecDSigCtxSign(ctx, signature) : -1;
    xmlSecDSigCtxDestroy(ctx);
    if (rc < 0)
        throw rtl::Exception("Falha ao assinar o XML com o certificado digital");
    // KeyInfo is outside SignedInfo: the signer's certificate alone.
    xmlNs* ds = signature->ns;
    // Reusing the Signature's namespace puts these children in it without declaring it again.
    xmlNode* keyInfo = xmlNewChild(signature, ds, X("KeyInfo"), nullptr);
    xmlNode* x509Data = xmlNewChild(keyInfo, ds, X("X509Data"), nullptr);
    xmlNewTextChild(x509Data, ds, X("X509Certificate"), X(certificate.Base64Der().c_str()));
}

std::string SignatureCertificate(std::string_view xml) {
    XmlDocument doc = ParseXml(xml);
    xmlNode* sig = FindElement(doc.Root(), "Signature");
    // Empty when there is no Signature. The text is returned as found in the element, line breaks
    // included.
    return sig ? ElementText(sig, "X509Certificate") : std::string();
}

bool VerifySignature(std::string_view xml, std::string_view signedElement) {
    XmlDocument doc = ParseXml(xml);
    return VerifySignature(doc.get(), signedElement);
}

// A missing target, Signature or usable certificate gives false, not an exception; only a failed
// library set-up raises here directly.
bool VerifySignature(xmlDoc* document, std::string_view signedElement) {
    InitXmlSec();
    xmlNode* root = xmlDocGetRootElement(document);
    xmlNode* target = FindElement(root, signedElement);
    xmlNode* sig = FindElement(root, "Signature");
    if (!target || !sig)
        return false;
    if (xmlAttr* id = xmlHasProp(target, X("Id"))) {
        xmlChar* value = xmlNodeListGetString(document, id->children, 1);
        // Registered only if the value is still unknown, so a document can be verified again.
        // Where another element already holds it, the direct check notices and leaves the decision
        // to xmlsec.
        if (xmlGetID(document, value) == nullptr)
            xmlAddID(nullptr, document, value, id);
        xmlFree(value);
    }
    std::string b64 = ElementText(sig, "X509Certificate");
    std::string clean;
    for (char c : b64)
        if (c != '\n' && c != '\r' && c != ' ')
            clean += c;
    const auto der = rtl::DecodeBase64(clean);
    if (!der)
        return false;
    // d2i_X509 moves the pointer it is given past the data it read, so it gets a separate
    // variable.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der->data());
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der->size()));
    if (!cert)
        return false;
    // X509_get_pubkey returns a reference of its own, which is why the certificate can be freed
    // right after it.
    EVP_PKEY* pub = X509_get_pubkey(cert);
    X509_free(cert);
    if (!pub)
        return false;
    // The direct check only borrows the key, so it is freed here on success. Otherwise the key
    // passes to xmlsec below and must not be freed again.
    if (VerifiesAsTheLayoutsSign(document, target, sig, pub)) {
        EVP_PKEY_free(pub);
        return true;
    }
    // A failed direct check can leave entries in OpenSSL's error queue, which later calls on this
    // thread could take for their own.
    ERR_clear_error();
    xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(pub);
    xmlSecKeyPtr key = xmlSecKeyCreate();
    xmlSecKeySetValue(key, data);
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = key;
    // Only the certificate given verifies; KeyInfo is not searched.
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_DONT_STOP_ON_KEY_FOUND;
    // Both tests are needed: a non-negative return only says the signature was processed, while
    // the status says whether it matched. The context owns the key by now and releases it when
    // destroyed.
    const bool ok = xmlSecDSigCtxVerify(ctx, sig) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    return ok;
}

}  // namespace velta::fiscalkit
