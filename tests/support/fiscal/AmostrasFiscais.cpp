#include "support/fiscal/AmostrasFiscais.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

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
    xml = TrocaPrimeiro(xml, "<dest>\n        <CPF>68161525650</CPF>",
                        "<dest>\n        <CNPJ>" + cnpj + "</CNPJ>");
    if (!chave.empty()) {
        xml = TrocaPrimeiro(xml, "Id=\"NFe" + antiga, "Id=\"NFe" + chave);
        xml = TrocaPrimeiro(xml, "<chNFe>" + antiga, "<chNFe>" + chave);
    }
    return xml;
}

AssinadorTeste::AssinadorTeste() : pki_(pasta_.Path()) {
    pkcs12_ = pki_.CompanyPkcs12("EMISSOR DE TESTE", "34128745000152", "senha");
}

AssinadorTeste::~AssinadorTeste() = default;

const AssinadorTeste& Assinador() {
    static const AssinadorTeste assinador;
    return assinador;
}

namespace {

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

std::string AssinadorTeste::Assina(const std::string& xml, const std::string& info) const {
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                XML_PARSE_NOBLANKS);
    xmlNode* alvo = Procura(xmlDocGetRootElement(doc), info.c_str());
    xmlNode* pai = alvo->parent;
    if (xmlNode* antiga = Procura(pai->children, "Signature")) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    const fiscalkit::Certificate certificado(pkcs12_, "senha");
    fiscalkit::SignElement(doc, alvo, pai, certificado);
    xmlChar* texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    std::string assinado(reinterpret_cast<char*>(texto), tamanho);
    xmlFree(texto);
    xmlFreeDoc(doc);
    return assinado;
}

}  // namespace velta::test
