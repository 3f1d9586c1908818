#pragma once

// The check of a received NF-e's enveloped signature done raw, for the
// floors of the XML loads: what a loader must do with xmlsec and OpenSSL.

#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velta::bench {

inline const xmlChar* Xc(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// The enveloped signature of the parsed NF-e checked raw: its infNFe's Id
// made an ID, the certificate of its KeyInfo decoded with OpenSSL, and
// xmlsec's verification with that key (xmlsec is set up by the loader, which
// runs before the floor).
inline bool AssinaturaConfereBruta(xmlDoc* doc) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* nfe = xmlSecFindChild(raiz, Xc("NFe"), Xc("http://www.portalfiscal.inf.br/nfe"));
    xmlNode* info =
        nfe ? xmlSecFindChild(nfe, Xc("infNFe"), nfe->ns ? nfe->ns->href : nullptr) : nullptr;
    xmlNode* assinatura = nfe ? xmlSecFindChild(nfe, xmlSecNodeSignature, xmlSecDSigNs) : nullptr;
    xmlAttr* id = info ? xmlHasProp(info, Xc("Id")) : nullptr;
    if (!id || !assinatura)
        return false;
    xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
    xmlAddID(nullptr, doc, valor, id);
    xmlFree(valor);
    xmlNode* certificado = xmlSecFindNode(assinatura, xmlSecNodeX509Certificate, xmlSecDSigNs);
    xmlChar* b64 = certificado ? xmlNodeGetContent(certificado) : nullptr;
    if (!b64)
        return false;
    std::string limpo;
    for (const xmlChar* c = b64; *c; ++c)
        if (*c != '\n' && *c != '\r' && *c != ' ')
            limpo += static_cast<char>(*c);
    xmlFree(b64);
    std::vector<unsigned char> der(limpo.size());
    int tamanho = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(limpo.data()),
                                  static_cast<int>(limpo.size()));
    if (tamanho < 0)
        return false;
    tamanho -= static_cast<int>(
        std::count(limpo.end() - std::min<std::size_t>(2, limpo.size()), limpo.end(), '='));
    const unsigned char* p = der.data();
    X509* x509 = d2i_X509(nullptr, &p, tamanho);
    EVP_PKEY* publica = x509 ? X509_get_pubkey(x509) : nullptr;
    X509_free(x509);
    if (!publica)
        return false;
    xmlSecKeyPtr chave = xmlSecKeyCreate();
    xmlSecKeySetValue(chave, xmlSecOpenSSLEvpKeyAdopt(publica));
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave;
    const bool ok =
        xmlSecDSigCtxVerify(ctx, assinatura) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    return ok;
}

}  // namespace velta::bench
