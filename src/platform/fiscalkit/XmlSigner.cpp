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

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <mutex>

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

}  // namespace

void SignElement(xmlDoc* doc, xmlNode* target, xmlNode* parent, const Certificate& certificate) {
    InitXmlSec();
    xmlAttr* id = xmlHasProp(target, X("Id"));
    if (!id)
        throw rtl::Exception("Elemento a assinar sem atributo Id");
    xmlChar* idValue = xmlNodeListGetString(doc, id->children, 1);
    std::string uri = "#";
    uri += reinterpret_cast<const char*>(idValue);
    xmlAddID(nullptr, doc, idValue, id);
    xmlFree(idValue);

    xmlNode* signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId,
                                                   xmlSecTransformRsaSha1Id, nullptr);
    xmlAddChild(parent, signature);
    xmlNode* reference = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr,
                                                         X(uri.c_str()), nullptr);
    if (!reference || !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformInclC14NId))
        throw rtl::Exception("Não foi possível montar a assinatura XML");

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = KeyOf(certificate.Key());
    const int rc = ctx->signKey ? xmlSecDSigCtxSign(ctx, signature) : -1;
    xmlSecDSigCtxDestroy(ctx);
    if (rc < 0)
        throw rtl::Exception("Falha ao assinar o XML com o certificado digital");
    // KeyInfo is outside SignedInfo: the signer's certificate alone.
    xmlNs* ds = signature->ns;
    xmlNode* keyInfo = xmlNewChild(signature, ds, X("KeyInfo"), nullptr);
    xmlNode* x509Data = xmlNewChild(keyInfo, ds, X("X509Data"), nullptr);
    xmlNewTextChild(x509Data, ds, X("X509Certificate"), X(certificate.Base64Der().c_str()));
}

std::string SignatureCertificate(std::string_view xml) {
    XmlDocument doc = ParseXml(xml);
    xmlNode* sig = FindElement(doc.Root(), "Signature");
    return sig ? ElementText(sig, "X509Certificate") : std::string();
}

bool VerifySignature(std::string_view xml, std::string_view signedElement) {
    XmlDocument doc = ParseXml(xml);
    return VerifySignature(doc.get(), signedElement);
}

bool VerifySignature(xmlDoc* document, std::string_view signedElement) {
    InitXmlSec();
    xmlNode* root = xmlDocGetRootElement(document);
    xmlNode* target = FindElement(root, signedElement);
    xmlNode* sig = FindElement(root, "Signature");
    if (!target || !sig)
        return false;
    if (xmlAttr* id = xmlHasProp(target, X("Id"))) {
        xmlChar* value = xmlNodeListGetString(document, id->children, 1);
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
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der->data());
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der->size()));
    if (!cert)
        return false;
    EVP_PKEY* pub = X509_get_pubkey(cert);
    X509_free(cert);
    if (!pub)
        return false;
    xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(pub);
    xmlSecKeyPtr key = xmlSecKeyCreate();
    xmlSecKeySetValue(key, data);
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = key;
    // Only the certificate given verifies; KeyInfo is not searched.
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_DONT_STOP_ON_KEY_FOUND;
    const bool ok = xmlSecDSigCtxVerify(ctx, sig) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    return ok;
}

}  // namespace velta::fiscalkit
