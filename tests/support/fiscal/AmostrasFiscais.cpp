/*
 * Builds fiscal test documents in two stages. Text functions read a sample and rewrite parts of it
 * by plain search and replace, which ties them to the samples' layout; AssinadorTeste then parses
 * a text with libxml2 and signs it. Assina removes the old signature, signs with the certificate
 * Certificado picks, and only then adjusts the protocol, because the protocol repeats the digest
 * of the new signature.
 */
#include "support/fiscal/AmostrasFiscais.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/XmlSigner.h"

namespace velta::test {

std::string AmostraFiscal(const std::string& nome) {
    std::ifstream f(std::string(VELTA_DATA_DIR) + "/fiscal/samples/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string texto = s.str();
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0)
        texto.erase(0, 3);
    return texto;
}

std::string TrocaPrimeiro(std::string texto, const std::string& de, const std::string& para) {
    const std::size_t p = texto.find(de);
    if (p != std::string::npos)
        texto.replace(p, de.size(), para);
    return texto;
}

std::string NfeAlimentosPara(const std::string& cnpj, const std::string& chave) {
    const std::string antiga = "35180834128745000152550010000474281920007498";
    std::string xml = AmostraFiscal(kNfeAlimentos);
    // The search text includes the line break and eight spaces of indentation, so a sample saved
    // with other whitespace keeps its CPF without any error.
    xml = TrocaPrimeiro(xml, "<dest>\n        <CPF>68161525650</CPF>",
                        "<dest>\n        <CNPJ>" + cnpj + "</CNPJ>");
    if (!chave.empty()) {
        xml = TrocaPrimeiro(xml, "Id=\"NFe" + antiga, "Id=\"NFe" + chave);
        xml = TrocaPrimeiro(xml, "<chNFe>" + antiga, "<chNFe>" + chave);
        // The document's own fields follow its key.
        const auto campo = [&](const std::string& de, std::size_t inicio, std::size_t tamanho,
                               bool semZeros = false) {
            std::string valor = chave.substr(inicio, tamanho);
            // Leading zeros go but one digit stays: "000047428" becomes "47428", while "000" has
            // no other digit, so the minimum with size - 1 leaves "0".
            if (semZeros)
                valor.erase(0, std::min(valor.find_first_not_of('0'), valor.size() - 1));
            // Points just past the opening tag, the 2 being its angle brackets. Only the first
            // element of that name changes, and the sample must contain it.
            const std::size_t i = xml.find("<" + de + ">") + de.size() + 2;
            xml.replace(i, xml.find("</" + de + ">", i) - i, valor);
        };
        campo("cUF", 0, 2);
        campo("cNF", 35, 8);
        campo("mod", 20, 2);
        campo("serie", 22, 3, true);
        campo("nNF", 25, 9, true);
        campo("tpEmis", 34, 1);
        campo("cDV", 43, 1);
        campo("CNPJ", 6, 14);  // the issuer's, the first CNPJ of the document
        // Digits 2 to 5 of the key are year and month: "1808" becomes "2018-08" and overwrites the
        // first seven characters of each date, leaving day and time alone.
        const std::string anoMes = "20" + chave.substr(2, 2) + "-" + chave.substr(4, 2);
        for (const char* dh : {"<dhEmi>", "<dhSaiEnt>"})
            xml.replace(xml.find(dh) + std::string(dh).size(), 7, anoMes);
    }
    return xml;
}

std::string ComDigitoVerificador(const std::string& chave) {
    int soma = 0;
    int peso = 2;
    // Weights run from 2 to 9 and start again at 2, going left from index 42; the old check digit
    // at 43 is left out.
    for (std::size_t i = 43; i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // For the key in kNfeAlimentos the sum is 740, 740 % 11 is 3 and the digit is 8. Remainders 0
    // and 1 would give 11 and 10, which both become 0.
    const int resto = 11 - soma % 11;
    return chave.substr(0, 43) + static_cast<char>('0' + (resto >= 10 ? 0 : resto));
}

std::string AmostraCteRecebida(const std::string& nome, const std::string& cnpjTomador) {
    std::string xml = AmostraFiscal(nome);
    const std::size_t id = xml.find("Id=\"CTe") + 7;
    const std::string antiga = xml.substr(id, 44);
    const std::string chave = ComDigitoVerificador(antiga);
    xml.replace(id, 44, chave);
    const std::size_t dv = xml.find("<cDV>") + 5;
    xml.replace(dv, 1, chave.substr(43));
    const std::size_t toma = xml.find("<toma>", xml.find("<toma3>")) + 6;
    const char codigo = xml[toma];
    // Any taker code other than 1, 2 or 3 selects the sender. The chosen party must carry a CNPJ
    // itself, as the search below takes the first one after its opening tag.
    const char* parte = codigo == '1'   ? "<exped>"
                        : codigo == '2' ? "<receb>"
                        : codigo == '3' ? "<dest>"
                                        : "<rem>";
    const std::size_t cnpj = xml.find("<CNPJ>", xml.find(parte)) + 6;
    xml.replace(cnpj, xml.find("</CNPJ>", cnpj) - cnpj, cnpjTomador);
    return xml;
}

// pasta_ is declared before pki_, so the folder exists when the CA is written into it and is
// removed only after pki_ is gone.
AssinadorTeste::AssinadorTeste() : pki_(pasta_.Path()) {
    pkcs12_ = pki_.CompanyPkcs12("EMISSOR DE TESTE", "34128745000152", "senha");
}

AssinadorTeste::~AssinadorTeste() = default;

const AssinadorTeste& Assinador() {
    static const AssinadorTeste assinador;
    return assinador;
}

namespace {

// Searches depth first through n, its following siblings and all their descendants, so the first
// match in document order wins. Names are compared without their namespace.
xmlNode* Procura(xmlNode* n, const char* nome) {
    for (; n != nullptr; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0)
            return n;
        if (xmlNode* achado = Procura(n->children, nome))
            return achado;
    }
    return nullptr;
}

}  // namespace

const std::string& AssinadorTeste::Certificado(const std::string& cnpj) const {
    if (cnpj.empty() || cnpj == "34128745000152")
        return pkcs12_;
    // The lookup inserts an empty path for a new CNPJ, which marks a certificate still to be made.
    // Map entries do not move, so returned references stay valid as others are added.
    std::string& caminho = porCnpj_[cnpj];
    if (caminho.empty())
        caminho = pki_.CompanyPkcs12("EMISSOR " + cnpj, cnpj, "senha");
    return caminho;
}

namespace {

// Looks at direct children only. A null parent gives null, and Texto turns null into an empty
// text, so lookups can be chained without checks.
xmlNode* Filho(xmlNode* pai, const char* nome) {
    for (xmlNode* n = pai != nullptr ? pai->children : nullptr; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0)
            return n;
    return nullptr;
}

std::string Texto(xmlNode* n) {
    if (n == nullptr)
        return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t != nullptr ? reinterpret_cast<char*>(t) : "";
    xmlFree(t);
    return s;
}

// The protocol of a process document made to follow its signature.
void AjustaProtocolo(xmlDoc* doc, xmlNode* alvo, const std::string& info) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    const bool cte = info == "infCte";
    const std::string nomeRaiz = reinterpret_cast<const char*>(raiz->name);
    // A bare NFe or CTe root has no place for a protocol and stays as signed.
    if (nomeRaiz != (cte ? "cteProc" : "nfeProc"))
        return;
    const std::string digest = Texto(Procura(alvo->parent->children, "DigestValue"));
    const char* protocolo = cte ? "protCTe" : "protNFe";
    if (xmlNode* prot = Filho(raiz, protocolo)) {
        if (xmlNode* dig = Procura(prot->children, "digVal"))
            xmlNodeSetContent(dig, BAD_CAST digest.c_str());
        return;
    }
    xmlChar* id = xmlGetProp(alvo, BAD_CAST "Id");
    std::string chave = id != nullptr ? reinterpret_cast<char*>(id) : "";
    xmlFree(id);
    if (chave.size() > 3)
        chave.erase(0, 3);
    xmlNode* ide = Filho(alvo, "ide");
    xmlNode* prot = xmlNewChild(raiz, raiz->ns, BAD_CAST protocolo, nullptr);
    xmlChar* versao = xmlGetProp(raiz, BAD_CAST "versao");
    xmlNewProp(prot, BAD_CAST "versao", versao != nullptr ? versao : BAD_CAST "4.00");
    xmlFree(versao);
    xmlNode* inf = xmlNewChild(prot, raiz->ns, BAD_CAST "infProt", nullptr);
    const std::string dh = Texto(Filho(ide, "dhEmi"));
    for (const auto& [nome, valor] :
         {std::pair<const char*, std::string>{"tpAmb", Texto(Filho(ide, "tpAmb"))},
          {"verAplic", "VELTA-TESTE"},
          {cte ? "chCTe" : "chNFe", chave},
          {"dhRecbto", dh.empty() ? "2018-08-01T10:00:00-03:00" : dh},
          {"nProt", "135180000000001"},
          {"digVal", digest},
          {"cStat", "100"},
          {"xMotivo", cte ? "Autorizado o uso do CT-e" : "Autorizado o uso da NF-e"}})
        xmlNewTextChild(inf, raiz->ns, BAD_CAST nome, BAD_CAST valor.c_str());
}

}  // namespace

std::string AssinadorTeste::Assina(const std::string& xml, const std::string& info,
                                   const std::string& cnpjAssinante) const {
    // Dropping blank nodes keeps the sample's indentation out of the signed content. The text must
    // parse and contain the `info` element, whose parent receives the signature.
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                XML_PARSE_NOBLANKS);
    xmlNode* alvo = Procura(xmlDocGetRootElement(doc), info.c_str());
    xmlNode* pai = alvo->parent;
    // The old signature has to go before signing, or AjustaProtocolo could find its DigestValue
    // first. Unlinking does not free the node, hence the second call.
    if (xmlNode* antiga = Procura(pai->children, "Signature")) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    std::string emitente = cnpjAssinante;
    if (emitente.empty()) {
        xmlNode* emit = Filho(alvo, "emit");
        emitente = Texto(Filho(emit, "CNPJ"));
        if (emitente.empty())
            emitente = Texto(Filho(emit, "CPF"));
    }
    const fiscalkit::Certificate certificado(Certificado(emitente), "senha");
    fiscalkit::SignElement(doc, alvo, pai, certificado);
    AjustaProtocolo(doc, alvo, info);
    xmlChar* texto = nullptr;
    int tamanho = 0;
    // This dump adds no indentation, which would alter the content after it was signed. The buffer
    // belongs to the caller and is released with xmlFree.
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    std::string assinado(reinterpret_cast<char*>(texto), tamanho);
    xmlFree(texto);
    xmlFreeDoc(doc);
    return assinado;
}

}  // namespace velta::test
