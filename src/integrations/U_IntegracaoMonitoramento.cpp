// The SOAP trip service: the parameters' check, the trip imported and
// cancelled, the stored copies of each exchange and their recording on the
// load. Amounts are formatted here with a point; the process-wide number
// format is never touched.

#include "integrations/U_IntegracaoMonitoramento.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/IntegracaoComum.h"
#include "integrations/viagem/MontaViagem.h"
#include "integrations/viagem/RegistroViagem.h"
#include "integrations/viagem/XmlServico.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"

using namespace velta;
namespace viagem = velta::integrations::viagem;

namespace {

// Sends a load's trip to a SOAP service, or cancels it there, and records the outcome on the load.
// Both operations take the same path: Parametros decides whether the company takes part, the body
// is built from escaped elements, Chama posts it and reduces the reply to a Retorno, and
// CopiaRetorno turns that into the text handed back. The numeric Id decides the rest: 1 or more is
// an acceptance, anything lower a refusal. Failures after the parameters' check come back as text
// in Mensagem, while a failing parameters' query escapes to the caller.
struct ParametrosViagem {
    std::string url;
    std::string usuario;
    std::string senha;
    std::string anomalia;
};

// The company's parameters when it sends trips through this service;
// none when it does not (layout other than "R", or no monitoring) or when
// its address, user or password is missing (`falta` then names it). A
// failure of the query itself reaches the caller.
std::optional<ParametrosViagem> Parametros(double empresa, std::string& falta) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG#9038*/ UTILIZA_MONITORAMENTO_VIAGEM, WEB_SERVICE_HOST, WEB_SERVICE_URL, "
        "WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CAMINHO_EXPORTACAO_XML, CODIGO_CANCELAMENTO, "
        "TIPO_MONITORAMENTO, LAYOUT_INTEGRACAO FROM VELTA_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    // The order of the tests matters: the row must exist before a field is read, and the flag must
    // be filled before it is compared as a number. This exit leaves `falta` untouched, which is
    // how a caller tells "not integrated" from "badly configured".
    if (!linha || linha->Field("UTILIZA_MONITORAMENTO_VIAGEM").IsNullOrEmpty() ||
        linha->Field("UTILIZA_MONITORAMENTO_VIAGEM").AsFloat() != 1 ||
        rtl::VarToStr(linha->Field("LAYOUT_INTEGRACAO")) != "R")
        return std::nullopt;
    ParametrosViagem r;
    r.url = rtl::Trim(rtl::VarToStr(linha->Field("WEB_SERVICE_URL")));
    r.usuario = rtl::VarToStr(linha->Field("WEB_SERVICE_USUARIO"));
    r.senha = rtl::VarToStr(linha->Field("WEB_SERVICE_SENHA"));
    r.anomalia = rtl::VarToStr(linha->Field("CODIGO_CANCELAMENTO"));
    // Just the first gap is named, in the order address, user, password. The address was trimmed,
    // so blanks count as missing there, while a user or password of blanks passes. An empty
    // CODIGO_CANCELAMENTO is accepted and travels as an empty Anomalia.
    if (r.url.empty())
        falta = "URL do webservice não está parametrizado!";
    else if (r.usuario.empty())
        falta = "O Usuário do webservice não está parametrizado!";
    else if (r.senha.empty())
        falta = "A Senha do webservice não está parametrizado!";
    // `falta` must be empty on entry: text left in it from before would turn complete parameters
    // into none. Both callers clear Mensagem first and pass it here.
    if (!falta.empty())
        return std::nullopt;
    return r;
}

std::string Namespace() {
    const char* ns = std::getenv("VELTA_VIAGEM_SOAP_NAMESPACE");
    std::string texto = ns != nullptr && *ns != '\0' ? ns : "http://tempuri.org";
    while (!texto.empty() && texto.back() == '/')
        texto.pop_back();
    return texto;
}

// The value is escaped but the name is written as given, so names must be fixed, valid XML names.
// Passing already built XML as the value would escape its tags.
std::string Elemento(const std::string& nome, const std::string& valor) {
    return "<" + nome + ">" + viagem::EscapaXml(valor) + "</" + nome + ">";
}

struct Retorno {
    int id = 0;
    std::string mensagem;
    std::string identificador;
};

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// One call of the service; the reply's Retorno (Id, Mensagem,
// Identificador). A Fault, a refused or unreadable reply raises.
Retorno Chama(const ParametrosViagem& p, const std::string& operacao, const std::string& corpo) {
    net::HttpClient cliente;
    net::SoapRequest pedido;
    pedido.url = p.url;
    pedido.action = Namespace() + "/" + operacao;
    pedido.bodyXml = corpo;
    pedido.version = net::SoapVersion::Soap11;
    pedido.totalTimeout =
        integrations::TempoConfigurado("VELTA_VIAGEM_SOAP_TIMEOUT_MS", std::chrono::seconds(30));
    const net::SoapReply resposta = net::CallSoap(cliente, pedido);
    net::XmlReadError erro;
    // The document owns every node found below, so `doc` has to outlive `raiz` and `id`. The texts
    // are copied into the strings of Retorno before it is freed on return.
    Documento doc(net::ReadXmlReply(resposta.content, 0, &erro), xmlFreeDoc);
    if (!doc)
        throw rtl::Exception("Resposta inválida do webservice: " + erro.Text());
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* id = viagem::ProcuraElemento(raiz, "Id");
    if (id == nullptr)
        throw rtl::Exception("Resposta do webservice sem o Id de " + operacao);
    Retorno r;
    const std::string texto = rtl::Trim(viagem::TextoElemento(id));
    // Converting back and comparing rejects whatever does not survive the trip through int. "845"
    // gives 845 and passes, as do "0" and "-3", which then read as refusals. "007" comes back as
    // "7" and raises, and so does a word, which falls to 0, or a number too large for int. Without
    // the comparison such a reply could pass for a refusal or a wrong trip id.
    r.id = static_cast<int>(rtl::StrToIntDef(texto, 0));
    if (texto.empty() || std::to_string(r.id) != texto)
        throw rtl::Exception("Id inválido na resposta do webservice: " + texto);
    r.mensagem = viagem::TextoElemento(viagem::ProcuraElemento(raiz, "Mensagem"));
    r.identificador = viagem::TextoElemento(viagem::ProcuraElemento(raiz, "Identificador"));
    return r;
}

// The stored reply is rebuilt from the three values read, not taken from the raw answer, so
// anything else the service returned is absent from it. `ns` receives the service address from
// both callers.
std::string CopiaRetorno(const std::string& operacao, const std::string& ns, const Retorno& r) {
    const viagem::Registro registro = {viagem::Campo::Inteiro("Id", r.id),
                                       viagem::Campo::Texto("Mensagem", r.mensagem),
                                       viagem::Campo::Texto("Identificador", r.identificador)};
    const std::string resposta = operacao + "Response";
    return viagem::XmlCopia(resposta, ns, "", resposta, resposta, registro);
}

rtl::Variant Nulo() {
    return rtl::Variant::Null();
}

// The outcome of a send on the load, apart from the caller's transaction:
// accepted ("A", when, who, the protocol) or pending ("P"), both copies.
void GravaEnvioViagem(const std::string& envio, const std::string& retorno, int codigo,
                      double romaneio) {
    db::Params p;
    p.CreateParam("XML_ENVIO_MONITORAMENTO").SetAsString(envio);
    p.CreateParam("XML_RETORNO_MONITORAMENTO").SetAsString(retorno);
    // An id of 845 writes "A" and protocol "845"; an id of 0 writes "P". That protocol is what a
    // later cancellation needs as its IdViagem.
    p.CreateParam("STATUS_MONITORAMENTO").SetAsString(codigo >= 1 ? "A" : "P");
    if (codigo >= 1) {
        p.CreateParam("DATA_ENVIO_MONITORAMENTO").SetAsDateTime(DataHoraServidor());
        p.CreateParam("USUARIO_ENVIO_MONITORAMENTO").SetAsString(UsuarioBanco());
        p.CreateParam("PROTOCOLO_ENVIO_MONI").SetAsString(std::to_string(codigo));
    } else {
        // The nulls are written on purpose of the UPDATE's shape: it sets every column each time,
        // so a refused resend also wipes the date, user and protocol of an earlier send.
        p.CreateParam("DATA_ENVIO_MONITORAMENTO").SetValue(Nulo());
        p.CreateParam("USUARIO_ENVIO_MONITORAMENTO").SetValue(Nulo());
        p.CreateParam("PROTOCOLO_ENVIO_MONI").SetValue(Nulo());
    }
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    framework::DataBase().RunAutonomous(
        "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = "
        ":XML_ENVIO_MONITORAMENTO, XML_RETORNO_MONITORAMENTO = :XML_RETORNO_MONITORAMENTO, "
        "STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO, DATA_ENVIO_MONITORAMENTO = "
        ":DATA_ENVIO_MONITORAMENTO, USUARIO_ENVIO_MONITORAMENTO = :USUARIO_ENVIO_MONITORAMENTO, "
        "PROTOCOLO_ENVIO_MONI = :PROTOCOLO_ENVIO_MONI WHERE SEQUENCIAL_ROMANEIO = "
        ":SEQUENCIAL_ROMANEIO",
        p);
}

void GravaCancelamentoViagem(int codigo, double romaneio) {
    // A refused cancellation leaves the load exactly as it was, unlike a refused send, which is
    // recorded as pending.
    if (codigo <= 0)
        return;
    db::Params p;
    p.CreateParam("DATA").SetAsDateTime(DataHoraServidor());
    p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    framework::DataBase().RunAutonomous(
        "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C', "
        "DATA_CANCELAMENTO_MONI = :DATA, USUARIO_CANCELAMENTO_MONI = :USUARIO "
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
}

const char* const kFalha = "Falha no envio do XML. Erro: ";

}  // namespace

void EnviaViagemMonitoramento(std::string& XMLEnvio, std::string& XMLRetorno, int& Codigo,
                              std::string& Mensagem, bool Grava, double Romaneio, double Empresa) {
    // Set before anything can fail, so each early exit already reports that nothing was sent.
    // XMLEnvio and XMLRetorno are not cleared here: on an early exit they keep what the caller had
    // in them.
    Codigo = -1;
    Mensagem.clear();
    const std::optional<ParametrosViagem> p = Parametros(Empresa, Mensagem);
    if (!p)
        return;
    bool aceita = false;
    try {
        const viagem::Registro registro = viagem::MontaViagem(Romaneio);
        // This copy is made before the call, so the caller has it even when the call fails. It
        // carries an empty Senha element where the real body below has the password; the two texts
        // must stay separate, because this one is stored and returned.
        XMLEnvio =
            viagem::XmlCopia("ImportarViagem", p->url, Elemento("Login", p->usuario) + "<Senha/>",
                             "Viagem", "", registro);
        const std::string corpo = "<ImportarViagem xmlns=\"" + viagem::EscapaXml(Namespace()) +
                                  "\">" + Elemento("Login", p->usuario) +
                                  Elemento("Senha", p->senha) +
                                  viagem::XmlRequisicao("Viagem", registro) + "</ImportarViagem>";
        const Retorno r = Chama(*p, "ImportarViagem", corpo);
        XMLRetorno = CopiaRetorno("ImportarViagem", p->url, r);
        Codigo = r.id;
        // Noted before the recording is tried, so the handler can tell a failure before acceptance
        // from one after it. By then Codigo already holds the provider's id.
        aceita = r.id >= 1;
        Mensagem = std::to_string(r.id) + " - " + r.mensagem;
        if (Grava)
            GravaEnvioViagem(XMLEnvio, XMLRetorno, Codigo, Romaneio);
    } catch (const std::exception& e) {
        if (aceita) {
            // Accepted at the provider but not recorded: never a success.
            Mensagem = std::string(kFalha) + "a viagem foi aceita pelo webservice com o Id " +
                       std::to_string(Codigo) + ", mas não foi gravada no romaneio: " + e.what();
            // Reset after the message is composed, since the message quotes the id. That text is
            // then the one place where the caller still finds the accepted trip's number.
            Codigo = -1;
        } else {
            Mensagem = std::string(kFalha) + e.what();
        }
    }
}

void CancelaViagemMonitoramento(int IdViagem, const std::string& Identificador,
                                const std::string& Cnpj, std::string& Mensagem, bool Grava,
                                int& Codigo, std::string& XMLRetorno, double Empresa) {
    Codigo = -1;
    Mensagem.clear();
    const std::optional<ParametrosViagem> p = Parametros(Empresa, Mensagem);
    if (!p)
        return;
    try {
        // The body contains the password and stays local: this operation has no output for what
        // was sent, just the rebuilt reply.
        const std::string corpo =
            "<CancelarViagem xmlns=\"" + viagem::EscapaXml(Namespace()) + "\">" +
            Elemento("Login", p->usuario) + Elemento("Senha", p->senha) +
            Elemento("IdViagem", std::to_string(IdViagem)) +
            Elemento("Identificador", Identificador) + Elemento("Cnpj", Cnpj) +
            Elemento("Anomalia", p->anomalia) + "</CancelarViagem>";
        const Retorno r = Chama(*p, "CancelarViagem", corpo);
        XMLRetorno = CopiaRetorno("CancelarViagem", p->url, r);
        Codigo = r.id;
        Mensagem = std::to_string(r.id) + " - " + r.mensagem;
        // Identificador serves twice: as text for the service and, converted, as the
        // SEQUENCIAL_ROMANEIO to update. Text that is not a number becomes 0, so callers must pass
        // the plain load number.
        if (Grava)
            GravaCancelamentoViagem(Codigo, rtl::StrToFloatDef(Identificador, 0));
    } catch (const std::exception& e) {
        Mensagem = std::string(kFalha) + e.what();
    }
}

void AdicionaLogViagem(ui::RichEdit& log, const std::string& texto, int cor) {
    log.AddLine(texto, static_cast<ui::Color>(cor), cor != 0 ? ui::FontStyles{ui::fsBold} : 0);
    if (log.CanFocus())
        log.SetFocus();
    // Lets the new line appear while a long run holds the thread. Pending events, clicks included,
    // are handled before this returns, so a caller must be ready for its own handlers to run in
    // between.
    ui::App().ProcessMessages();
}
