// The insurer's endorsement service: the CT-e's insurance data, the call of
// averbaCTe20 and the reading of its answer.

#include "edoc/kit/cte/U_AverbacaoSeguro.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "edoc/postal_code/U_CEP_Servico.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::SqlLines;

namespace {

const char* const kNamespace = "urn:ATMWebSvr";

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The insurer's XML; raises `falha` with the parser's reason when it is not
// one.
Documento Le(const std::string& texto, const std::string& falha) {
    velta::net::XmlReadError erro;
    Documento doc(velta::net::ReadXmlReply(texto, XML_PARSE_NOBLANKS, &erro, nullptr), xmlFreeDoc);
    if (!doc)
        throw velta::rtl::Exception(falha + " (" + erro.Text() + ")");
    return doc;
}

std::string Maiusculas(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return texto;
}

xmlNode* Filho(xmlNode* pai, const char* nome) {
    if (pai == nullptr)
        return nullptr;
    for (xmlNode* n = xmlFirstElementChild(pai); n != nullptr; n = xmlNextElementSibling(n))
        if (Maiusculas(reinterpret_cast<const char*>(n->name)) == nome)
            return n;
    return nullptr;
}

std::string Texto(xmlNode* no) {
    if (no == nullptr)
        return {};
    xmlChar* t = xmlNodeGetContent(no);
    std::string valor = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return velta::rtl::Trim(valor);
}

std::string TextoFilho(xmlNode* pai, const char* nome) {
    return Texto(Filho(pai, nome));
}

void LeProtocolo(xmlNode* protocolo, TXMLAverbacao& r) {
    r.DataAverbacao = TextoFilho(protocolo, "DATA");
    r.HoraAverbacao = TextoFilho(protocolo, "HORA");
    r.ProtocoloAverbacao = TextoFilho(protocolo, "PROTOCOLONUMERO");
}

std::chrono::milliseconds TempoLimite() {
    const std::string valor = ConfiguracaoVelta("AVERBACAO_TIMEOUT_MS");
    const long ms = valor.empty() ? 0 : std::strtol(valor.c_str(), nullptr, 10);
    return std::chrono::milliseconds(ms > 0 ? ms : 30000);
}

// The value as element text; carriage returns as references, so that the
// document arrives byte for byte (a parser folds a bare CR LF into LF).
std::string Argumento(const char* nome, const std::string& valor) {
    std::string texto;
    for (char c : velta::fiscalkit::XmlEscape(valor))
        texto += c == '\r' ? std::string("&#13;") : std::string(1, c);
    return std::string("<") + nome + ">" + texto + "</" + nome + ">";
}

std::string averbaCTe20(const TEnvioAverbacao& envio, const std::string& xml) {
    const std::string url = ConfiguracaoVelta("AVERBACAO_URL");
    if (url.empty())
        throw velta::rtl::Exception(
            "Serviço de averbação da seguradora não configurado (AVERBACAO_URL).");
    velta::net::SoapRequest soap;
    soap.url = url;
    soap.version = velta::net::SoapVersion::Soap11;
    soap.action = std::string(kNamespace) + "#averbaCTe20";
    soap.bodyXml = std::string("<ns1:averbaCTe20 xmlns:ns1=\"") + kNamespace + "\">" +
                   Argumento("usuario", envio.usuario) + Argumento("senha", envio.senha) +
                   Argumento("codatm", envio.codAtm) + Argumento("xmlCTe", xml) +
                   "</ns1:averbaCTe20>";
    soap.tls.caFile = ConfiguracaoVelta("AVERBACAO_CA");
    soap.totalTimeout = TempoLimite();
    velta::net::HttpClient client;
    const velta::net::SoapReply reply = velta::net::CallSoap(client, soap);
    // The answer is the text of the response element (the insurer's XML).
    Documento doc = Le(reply.content, "Resposta inválida do serviço de averbação.");
    return Texto(xmlDocGetRootElement(doc.get()));
}

}  // namespace

TEnvioAverbacao carregaDadosAverbacao(double id_cte) {
    velta::db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    const auto linha = velta::framework::FirstRow(
        SqlLines({"SELECT /*9038*/ CT.ARQUIVO_CTE, CT.XML_CANCELAMENTO,",
                  "       NVL(SG.UTILIZA_WEB_SERVICE, 0) UTILIZA_WEB_SERVICE, SG.CODIGO_ATM,",
                  "       SG.USUARIO_WEB_SERVICE, SG.SENHA_WEB_SERVICE, SG.ID_SEGURADORA",
                  "  FROM VELTA_FIS.CTE CT",
                  "  JOIN VELTA_FIS.CTE_SEGURO CS ON CS.ID_CTE = CT.ID_CTE",
                  "  JOIN VELTA_FIS.SEGURADORA SG ON SG.ID_SEGURADORA = CS.ID_SEGURADORA",
                  " WHERE CT.ID_CTE = :ID_CTE", "   AND CT.TIPO_CTE = 0",
                  "   AND CS.RESPONSAVEL_SEGURO = 4",
                  "   AND NVL(CS.SITUACAO_AVERBACAO, 'P') <> 'C'", " ORDER BY CS.ID_CTE_SEGURO"}),
        p);
    TEnvioAverbacao envio;
    if (!linha)
        return envio;
    envio.utilizaWebService = linha->Field("UTILIZA_WEB_SERVICE").AsFloat() == 1;
    envio.usuario = velta::rtl::VarToStr(linha->Field("USUARIO_WEB_SERVICE"));
    envio.senha = ConfiguracaoVelta(
        "AVERBACAO_SENHA_" + velta::rtl::FloatToStr(linha->Field("ID_SEGURADORA").AsFloat()));
    if (envio.senha.empty())
        envio.senha = velta::rtl::VarToStr(linha->Field("SENHA_WEB_SERVICE"));
    envio.codAtm = velta::rtl::VarToStr(linha->Field("CODIGO_ATM"));
    envio.xmlCte = velta::rtl::VarToStr(linha->Field("ARQUIVO_CTE"));
    envio.xmlCteCancel = velta::rtl::VarToStr(linha->Field("XML_CANCELAMENTO"));
    envio.retorno = envio.utilizaWebService ? 1 : 0;
    return envio;
}

TXMLAverbacao lerRetornoAverbacao(const std::string& retorno) {
    TXMLAverbacao r;
    const std::string maiusculas = Maiusculas(retorno);
    const char* no = maiusculas.find("<AVERBADO>") != std::string::npos ? "AVERBADO"
                     : maiusculas.find("<TESTE>") != std::string::npos  ? "TESTE"
                                                                        : "ERRO";
    r.XML = retorno;
    Documento doc = Le(retorno, "Retorno da averbação não é um XML válido: " +
                                    velta::rtl::CutForLog(retorno, 200));
    xmlNode* resultado = Filho(xmlDocGetRootElement(doc.get()), no);
    if (resultado == nullptr)
        throw velta::rtl::Exception(std::string("Retorno da averbação sem o elemento ") + no + ".");
    r.NumDoc = TextoFilho(resultado, "NUMDOC");
    r.SerieDoc = TextoFilho(resultado, "SERIEDOC");
    r.FilialDoc = TextoFilho(resultado, "FILIALDOC");
    r.CNPJEmissor = TextoFilho(resultado, "CNPJEMISSOR");
    if (std::string(no) != "ERRO") {
        LeProtocolo(Filho(resultado, "PROTOCOLO"), r);
        r.tipoRetorno =
            std::string(no) == "AVERBADO" ? TTipoRetorno::trAverbado : TTipoRetorno::trTeste;
        return r;
    }
    xmlNode* detalhe = Filho(resultado, "ERRODETALHE");
    r.CodigoErro = TextoFilho(detalhe, "CODIGO");
    r.ValorEnviado = TextoFilho(detalhe, "VALORENVIADO");
    r.ValorEsperado = TextoFilho(detalhe, "VALORESPERADO");
    r.Limite = TextoFilho(detalhe, "LIMITE");
    r.DescCompletaErro = TextoFilho(detalhe, "DESCCOMPLETA");
    r.tipoRetorno = TTipoRetorno::trErroAverbacao;
    // "001": the document was endorsed before; the answer carries that
    // endorsement's protocol.
    if (r.CodigoErro == "001") {
        LeProtocolo(Filho(detalhe, "PROTOCOLO"), r);
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

TXMLAverbacao AverbaCTe(int modo, double id_cte) {
    const TEnvioAverbacao envio = carregaDadosAverbacao(id_cte);
    if (!envio.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = envio.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora
                                            : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    return lerRetornoAverbacao(averbaCTe20(envio, modo == 1 ? envio.xmlCteCancel : envio.xmlCte));
}
