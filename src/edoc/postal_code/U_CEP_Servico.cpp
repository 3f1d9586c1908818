// The postal-code service (IJQZCep, SOAP 1.1, RPC style): the settings that
// name it, the connection description sent with every call and the calls
// ConsultaCep and ConsultaEndereco.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "edoc/postal_code/U_CEP.h"
#include "edoc/postal_code/U_CEP_Servico.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

using velta::rtl::Trim;

const char* const kNamespace = "urn:JQZCepIntf-IJQZCep";

// A setting of the environment (VELTA_<name>) or of the settings file
// ("<name>=value" lines, "#" comments).
std::string Configuracao(const std::string& nome) {
    // An environment variable that is set but empty counts as absent, and the file is then read.
    // "CEP_URL" is looked up as VELTA_CEP_URL here and as "CEP_URL=" there.
    if (const char* env = std::getenv(("VELTA_" + nome).c_str()); env != nullptr && *env != '\0')
        return env;
    std::ifstream in(ArquivoConfiguracaoVelta());
    std::string linha;
    std::string valor;
    const std::string chave = nome + "=";
    // There is no early exit, so the last matching line wins. A missing file ends the loop at once
    // and gives an empty value. The name must start the trimmed line and touch the "=", which also
    // leaves commented lines out.
    while (std::getline(in, linha)) {
        linha = Trim(linha);
        if (linha.rfind(chave, 0) == 0)
            valor = Trim(linha.substr(chave.size()));
    }
    return valor;
}

std::string NomeMaquina() {
    // The array starts zeroed and gethostname gets one byte less than its size, so the text is
    // terminated even if the name is cut.
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0)
        return {};
    return nome;
}

std::string UsuarioSistema() {
    // Uses the effective user of the process; an id without an entry in the user database gives an
    // empty name.
    const passwd* entry = getpwuid(geteuid());
    return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : std::string();
}

// Builds one parameter element. The value is escaped, so a street such as "A & B" cannot break the
// request; the name goes in as it stands and must be a valid element name.
std::string Argumento(const char* nome, const std::string& valor) {
    return std::string("<") + nome + ">" + velta::fiscalkit::XmlEscape(valor) + "</" + nome + ">";
}

// Text of the first direct child with that name. libxml2 keeps the namespace prefix apart from the
// name, so prefixed elements match too. A missing child and an empty one both give an empty
// string.
std::string TextoFilho(xmlNode* pai, const char* nome) {
    for (xmlNode* n = xmlFirstElementChild(pai); n != nullptr; n = xmlNextElementSibling(n)) {
        if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0) {
            // xmlNodeGetContent returns a new buffer that the caller must release, hence the copy
            // into a string before xmlFree.
            xmlChar* texto = xmlNodeGetContent(n);
            std::string valor = texto ? reinterpret_cast<const char*>(texto) : "";
            xmlFree(texto);
            return valor;
        }
    }
    return {};
}

bool TemFilho(xmlNode* pai, const char* nome) {
    for (xmlNode* n = xmlFirstElementChild(pai); n != nullptr; n = xmlNextElementSibling(n))
        if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0)
            return true;
    return false;
}

// Every element holding a "cep" child is one record, in document order.
void ColetaRegistros(xmlNode* no, CepStructArray& registros) {
    for (xmlNode* n = xmlFirstElementChild(no); n != nullptr; n = xmlNextElementSibling(n)) {
        // Both children are required. An element with only one of them is searched further down,
        // which also passes through the SOAP wrappers whatever their names; a record, once taken,
        // is not searched again.
        if (TemFilho(n, "cep") && TemFilho(n, "cod_munic")) {
            registros.push_back({TextoFilho(n, "cod_munic"), TextoFilho(n, "cep"),
                                 TextoFilho(n, "endereco"), TextoFilho(n, "uf"),
                                 TextoFilho(n, "nome_munic"), TextoFilho(n, "bairro")});
        } else {
            ColetaRegistros(n, registros);
        }
    }
}

// Sends one operation and returns its records. `argumentos` is placed in the body as finished XML,
// so callers build it with Argumento. An empty result means that the reply held no record;
// failures raise instead.
CepStructArray Chama(const std::string& operacao, const std::string& argumentos) {
    const std::string url = CepUrlServico();
    if (url.empty())
        throw velta::rtl::Exception("Serviço de CEP não configurado (CEP_URL).");
    velta::net::SoapRequest soap;
    soap.url = url;
    soap.version = velta::net::SoapVersion::Soap11;
    // For ConsultaCep this gives "urn:JQZCepIntf-IJQZCep#ConsultaCep".
    soap.action = std::string(kNamespace) + "#" + operacao;
    soap.bodyXml = "<NS1:" + operacao + " xmlns:NS1=\"" + kNamespace + "\">" + argumentos +
                   "</NS1:" + operacao + ">";
    velta::net::HttpClient client;
    const velta::net::SoapReply reply = velta::net::CallSoap(client, soap);
    velta::net::XmlReadError erro;
    // The smart pointer frees the document on every way out, including an exception while the
    // records are collected.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        velta::net::ReadXmlReply(reply.content, XML_PARSE_NOBLANKS, &erro, nullptr), xmlFreeDoc);
    if (!doc)
        throw velta::rtl::Exception("Resposta inválida do serviço de CEP (" + erro.Text() + ").");
    CepStructArray registros;
    ColetaRegistros(xmlDocGetRootElement(doc.get()), registros);
    return registros;
}

}  // namespace

// Opens the file-local Configuracao to other units, under the same rules as the two settings
// below.
std::string ConfiguracaoVelta(const std::string& nome) {
    return Configuracao(nome);
}

std::string CepUrlServico() {
    return Configuracao("CEP_URL");
}

std::string CepChaveServico() {
    return Configuracao("CEP_CHAVE");
}

std::string CepComTraco(const std::string& cep) {
    // Up to five characters come back unchanged, as nothing would follow the hyphen; "123456"
    // gives "12345-6".
    if (cep.size() < 6)
        return cep;
    return cep.substr(0, 5) + "-" + cep.substr(5);
}

std::string InformacaoConexaoCep() {
    // The embedded database runs inside this process: server and client are
    // this machine, the database is the file the session opened.
    const std::string usuario = UsuarioBanco();
    std::string banco = velta::framework::DataBase().Params().Values("SERVER NAME");
    // Only the file name is sent, not its folder: "/dados/base.db" becomes "base.db", and a name
    // without a slash stays whole.
    if (const auto barra = banco.find_last_of('/'); barra != std::string::npos)
        banco = banco.substr(barra + 1);
    const std::string maquina = NomeMaquina();
    return "SR:" + maquina + " CL:" + maquina + " DB:" + banco + " U:" + UsuarioSistema() +
           " UC:" + usuario;
}

// The element names belong to the service's interface and must not be changed with the C++
// parameter names.
CepStructArray ConsultaCep(const std::string& cep, const std::string& pInfo) {
    return Chama("ConsultaCep", Argumento("pHashAut", CepChaveServico()) + Argumento("cep", cep) +
                                    Argumento("pInfo", pInfo));
}

CepStructArray ConsultaEndereco(const std::string& endereco, const std::string& bairro,
                                const std::string& nome_munic, const std::string& uf, int limit,
                                const std::string& pInfo) {
    // The limit is only passed on as decimal text; nothing here cuts a longer reply.
    return Chama("ConsultaEndereco",
                 Argumento("pHashAut", CepChaveServico()) + Argumento("endereco", endereco) +
                     Argumento("bairro", bairro) + Argumento("nome_munic", nome_munic) +
                     Argumento("uf", uf) + Argumento("limit", std::to_string(limit)) +
                     Argumento("pInfo", pInfo));
}
