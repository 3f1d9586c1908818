// ApisulLog (layout "A"): the load registered as an SMP at the SOAP service
// ISMP (InsereSMP), looked up (BuscaSMP) and cancelled (CancelaSMP); the
// SMP's "number/year" and the monitoring status 7 kept on the load. The
// service token travels as the operations' first argument and is masked in
// the request copy (mmRequest) and the log rows. Settings: the namespace
// VELTA_APISUL_SOAP_NAMESPACE (default "http://tempuri.org"; SOAPAction:
// the namespace, "/ISMP/" and the operation).

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "integrations/monitoramento/ConsultasApisul.h"
#include "integrations/monitoramento/FusoHorario.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoramento/ViagemTrafegus.h"
#include "integrations/viagem/RegistroViagem.h"
#include "integrations/viagem/XmlServico.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
namespace consultas = velta::integrations::monitoramento;

namespace {

constexpr int kAzul = 0xFF0000;

std::string Namespace() {
    const char* ns = std::getenv("VELTA_APISUL_SOAP_NAMESPACE");
    std::string texto = ns != nullptr && *ns != '\0' ? ns : "http://tempuri.org";
    while (!texto.empty() && texto.back() == '/')
        texto.pop_back();
    return texto;
}

std::string Escapa(const std::string& texto) {
    return integrations::viagem::EscapaXml(texto);
}

std::string E(const std::string& nome, const std::string& valor) {
    return "<" + nome + ">" + Escapa(valor) + "</" + nome + ">";
}

// The first `n` characters of a UTF-8 text.
std::string Primeiros(const std::string& texto, std::size_t n) {
    std::size_t i = 0;
    std::size_t contados = 0;
    while (i < texto.size() && contados < n) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        ++contados;
    }
    return texto.substr(0, std::min(i, texto.size()));
}

std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string SemCedilha(std::string texto) {
    for (const auto& [de, para] :
         {std::pair<const char*, const char*>{"Ç", "C"}, {"Ã", "A"}, {"Õ", "O"}})
        texto = rtl::StringReplace(texto, de, para, rtl::rfReplaceAll);
    return texto;
}

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

xmlNode* Filho(xmlNode* no, const char* nome) {
    return integrations::viagem::FilhoElemento(no, nome);
}

std::string TextoXml(xmlNode* no) {
    return integrations::viagem::TextoElemento(no);
}

struct Mensagem {
    std::string codigo;
    std::string texto;
};

std::vector<Mensagem> Mensagens(xmlNode* resultado, const char* lista) {
    std::vector<Mensagem> m;
    xmlNode* no = Filho(resultado, lista);
    for (xmlNode* n = no ? no->children : nullptr; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            m.push_back({rtl::Trim(TextoXml(Filho(n, "Codigo"))), TextoXml(Filho(n, "Mensagem"))});
    return m;
}

// One call of the service; the operation's result element (its document
// kept alive by `doc`). A Fault or a transport failure raises.
xmlNode* Chama(const std::string& url, const std::string& operacao, const std::string& corpo,
               Documento& doc) {
    net::HttpClient cliente;
    net::SoapRequest pedido;
    pedido.url = url;
    pedido.action = Namespace() + "/ISMP/" + operacao;
    pedido.bodyXml = corpo;
    pedido.version = net::SoapVersion::Soap11;
    const net::SoapReply resposta = net::CallSoap(cliente, pedido);
    net::XmlReadError erro;
    doc.reset(net::ReadXmlReply(resposta.content, 0, &erro));
    if (!doc)
        throw rtl::Exception("Resposta inválida do serviço SMP: " + erro.Text());
    xmlNode* resultado = integrations::viagem::ProcuraElemento(xmlDocGetRootElement(doc.get()),
                                                               (operacao + "Result").c_str());
    if (resultado == nullptr)
        throw rtl::Exception("Resposta do serviço SMP sem " + operacao + "Result");
    return resultado;
}

bool Verdadeiro(xmlNode* no) {
    return rtl::SameText(rtl::Trim(TextoXml(no)), "true");
}

}  // namespace

int TF_IntegracaoMonitoramentoViagens::TokenApisul() {
    const std::string texto = rtl::Trim(Texto(Q_ParametrosIntegracao, "TOKEN"));
    int valor = 0;
    if (texto.empty() || !rtl::TryStrToInt(texto, valor))
        throw rtl::Exception("'" + std::string(texto.empty() ? "" : "***") +
                             "' is not a valid integer value");
    return valor;
}

void TF_IntegracaoMonitoramentoViagens::LogApisul(const char* identificador,
                                                  const std::string& retorno,
                                                  const std::string& envio, int status) {
    GravaLogIntegracao(Texto(Q_ParametrosIntegracao, "NOME_RECURSO"), 0, identificador, retorno,
                       envio, Chave(), status, vIdApi);
}

void TF_IntegracaoMonitoramentoViagens::AbreStatusRomaneio() {
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    Q_ValidaStatusRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
}

void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(Component* /*Sender*/) {
    AbreStatusRomaneio();
    if (!Q_ValidaStatusRomaneio.IsEmpty() &&
        !Q_ValidaStatusRomaneio.FieldByName("ANOSMP").IsNull()) {
        exibirLog("Romaneio já possui SMP", kVerde);
        return;
    }
    try {
        exibirLog("Enviando Romaneio:" + Chave(), kPreto);
        token = TokenApisul();
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
        const auto romaneio = framework::FirstRow(consultas::SqlRomaneioApisul(), p);
        auto r = [&](const char* campo) {
            return romaneio ? rtl::VarToStr(romaneio->Field(campo)) : std::string();
        };
        // The start is the load's local wall-clock time with its state's
        // offset from UTC, when the state has one.
        db::Params uf;
        uf.CreateParam("pUF").SetAsString(r("UF"));
        const auto fuso =
            framework::FirstRow("select fuso_horario from velta_mat.estado where uf = :pUF", uf);
        std::string zona;
        if (fuso) {
            if (const auto minutos = integrations::monitoramento::MinutosDoFuso(
                    rtl::Trim(rtl::VarToStr(fuso->Field("FUSO_HORARIO")))))
                zona = integrations::monitoramento::ZonaIso(*minutos);
        }

        std::string smp;
        const rtl::TDateTime saida = romaneio && !romaneio->Field("DATA_SAIDA").IsNullOrEmpty()
                                         ? romaneio->Field("DATA_SAIDA").AsDateTime()
                                         : 0;
        // The departure time, as "hh:mm" or "hh:mm:ss" text.
        int hora = 0, minuto = 0, segundo = 0;
        std::sscanf(r("HORARIO_SAIDA").c_str(), "%d:%d:%d", &hora, &minuto, &segundo);
        char horario[16];
        std::snprintf(horario, sizeof horario, "%02d:%02d:%02d", hora % 24, minuto % 60,
                      segundo % 60);
        smp +=
            E("DataInicioViagem", rtl::FormatDateTime("yyyy-mm-dd", saida) + "T" + horario + zona);
        db::Params tipo;
        tipo.CreateParam("ID_TIPO_OPERACAO_TRANSP")
            .SetAsFloat(rtl::StrToFloatDef(r("ID_TIPO_OPERACAO_TRANSP"), 0));
        const auto operacao = framework::FirstRow(consultas::SqlTipoOperacaoApisul(), tipo);
        smp += E("IdTipoOperacao",
                 operacao ? std::to_string(static_cast<int>(rtl::StrToFloatDef(
                                rtl::VarToStr(operacao->Field("CODIGO_INTEGRACAO_APISULLOG")), 0)))
                          : "0");
        smp += E("CNPJEmbarcador", Texto(Q_Parametros, "CNPJ_EMBARCADOR_APISULLOG"));
        smp += E("CNPJTransportadora", r("TRANSPORTADORA_CNPJ"));
        smp += E("Observacao", r("OBSERVACOES"));

        std::string veiculos;
        db::Query qv("Q_VeiculoApisul");
        qv.SetDatabaseName("Data_Base");
        qv.SQL().SetText(consultas::SqlVeiculoApisul());
        qv.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
        qv.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
        qv.Open();
        for (; !qv.Eof(); qv.Next()) {
            const bool trator = qv.FieldByName("TIPO").AsString() == "PLACA_VEICULO";
            const std::string cnpj = qv.FieldByName("TRANSPORTADORA_CNPJ").AsString();
            std::string v = E("EmitenteCNPJ", cnpj) + E("IdTipoClassificacao", trator ? "1" : "2") +
                            E("TipoVeiculo", qv.FieldByName("TIPOFROTA").AsString()) +
                            E("IdPerfil", "1") + E("IdTipoFaturamento", "2") +
                            E("Placa", qv.FieldByName("PLACA").AsString()) + E("Autonomo", "true");
            if (trator)
                v += "<Rastreadores><RastreadorModeloIntegracao>" +
                     E("IdFabricante", qv.FieldByName("ID_FABRICANTE").AsString()) +
                     E("EmitenteCNPJ", cnpj) +
                     E("Numero", qv.FieldByName("RASTREADOR").AsString()) +
                     E("IdTipoComunicacao", qv.FieldByName("ID_TIPO_COMUNICACAO").AsString()) +
                     "</RastreadorModeloIntegracao></Rastreadores>";
            veiculos += "<VeiculoModeloIntegracao>" + v + "</VeiculoModeloIntegracao>";
        }
        if (!veiculos.empty())
            smp += "<Veiculos>" + veiculos + "</Veiculos>";

        std::string motoristas;
        if (const auto m = framework::FirstRow(consultas::SqlMotoristaApisul(), p))
            motoristas = "<MotoristaModeloIntegracao>" +
                         E("Nome", rtl::VarToStr(m->Field("MOTORISTA_NOME"))) +
                         E("IdTipoMotorista", "1") +
                         E("NumeroDocumento", rtl::VarToStr(m->Field("CPF_CNPJ_MOTO"))) +
                         E("IdTipoDocumento", rtl::VarToStr(m->Field("TIPOMOTORISTA"))) +
                         "</MotoristaModeloIntegracao>";
        if (!motoristas.empty())
            smp += "<Motoristas>" + motoristas + "</Motoristas>";

        auto ponto = [](const std::string& codigo, const std::string& nome,
                        const std::string& endereco, const std::string& cidade,
                        const std::string& estado, const std::string& cep, int tipoPonto) {
            return E("Identificador", codigo + " - " + nome) + E("Apelido", nome) +
                   E("Endereco", endereco) + E("Cidade", cidade) + E("Estado", estado) +
                   E("Pais", "BR") + E("CEP", cep) + E("TempoPermanencia", "1") +
                   E("IdTipoPontoSMP", std::to_string(tipoPonto));
        };
        // The company first (no cargo), then the client stops.
        std::string pontos =
            "<SMPPontoModeloIntegracao>" +
            ponto(r("CODIGO_EMPRESA"), r("RAZAO_SOCIAL"), r("ENDERECO") + "," + r("NUMERO"),
                  r("CIDADE"), r("UF"), r("CEP"), 1) +
            "</SMPPontoModeloIntegracao>";
        db::Query ql("Q_LocalEntregaApisul");
        ql.SetDatabaseName("Data_Base");
        ql.SQL().SetText(consultas::SqlLocalEntregaApisul());
        ql.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
        ql.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
        ql.Open();
        for (; !ql.Eof(); ql.Next()) {
            const std::string nome =
                Primeiros(SemCedilha(ql.FieldByName("NOME_FANTASIA").AsString()), 30);
            std::string rua = SemCedilha(ql.FieldByName("ENDERECO").AsString());
            const std::string numero = ql.FieldByName("NUMERO").AsString();
            if (Caracteres(rua) + 1 + Caracteres(numero) > 50)
                rua =
                    Primeiros(rua, std::min<std::size_t>(Caracteres(rua), 49) - Caracteres(numero));
            // An empty value (a stop without notes) goes as 0.
            const rtl::Currency valor = rtl::CurrencyOf(ql.FieldByName("VALOR").Value());
            rtl::TFormatSettings pontoDecimal;
            pontoDecimal.DecimalSeparator = '.';
            pontos +=
                "<SMPPontoModeloIntegracao>" +
                ponto(ql.FieldByName("CODIGO_CLIENTE").AsString(), nome, rua + "," + numero,
                      Primeiros(ql.FieldByName("MUNICIPIO").AsString(), 30),
                      ql.FieldByName("ESTADO").AsString(), ql.FieldByName("CEP").AsString(), 2) +
                "<Cargas><SMPPontoCargaModeloIntegracao>" + E("Projeto", "DEMAIS PERCURSOS") +
                E("TipoCarga", "DIVERSOS") +
                E("ValorCarga", rtl::FloatToStr(valor.ToDouble(), pontoDecimal)) +
                "</SMPPontoCargaModeloIntegracao></Cargas></SMPPontoModeloIntegracao>";
        }
        smp += "<Pontos>" + pontos + "</Pontos>";

        const std::string corpo = "<InsereSMP xmlns=\"" + Escapa(Namespace()) + "\">" +
                                  E("token", std::to_string(token)) + "<smp>" + smp +
                                  "</smp></InsereSMP>";
        // The request as sent, its token masked.
        mmRequest.SetText(rtl::StringReplace(corpo, E("token", std::to_string(token)),
                                             "<token>***</token>", rtl::rfReplaceAll));
        Documento doc(nullptr, xmlFreeDoc);
        xmlNode* resultado = nullptr;
        try {
            resultado = Chama(EnderecoRecurso(), "InsereSMP", corpo, doc);
        } catch (const std::exception& e) {
            exibirLog(std::string("Erro: ") + e.what(), kVermelho);
            LogApisul("InsereSMP", std::string("Erro: ") + e.what(), mmRequest.Text(), 500);
            rtl::Abort();
        }
        if (Verdadeiro(Filho(resultado, "TransacaoOk"))) {
            const auto sucessos = Mensagens(resultado, "MensagensSucesso");
            for (const Mensagem& m : sucessos)
                exibirLog("Código: " + m.codigo + " - " + m.texto, kVerde);
            if (!sucessos.empty())
                ExecutaSql(
                    "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 7, "
                    "ID_INTEGRACAO_APISUL = :SMP WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                    {{"SMP", rtl::Trim(TextoXml(Filho(resultado, "NumeroSMP"))) + "/" +
                                 rtl::Trim(TextoXml(Filho(resultado, "AnoSMP")))},
                     {"ROMANEIO", vSequencialRomaneio}});
            for (const Mensagem& m : Mensagens(resultado, "MensagensAviso"))
                exibirLog("Código: " + m.codigo + " - " + m.texto, kAzul);
            exibirLog("SMP Inserido", kVerde);
            LogApisul("InsereSMP", memoRetorno.Text(), mmRequest.Text(), 200);
        } else {
            for (const Mensagem& m : Mensagens(resultado, "MensagensErro"))
                exibirLog("Código: " + m.codigo + " - Mensagem: " + m.texto, kVermelho);
            LogApisul("InsereSMP", memoRetorno.Text(), mmRequest.Text(), 400);
        }
    } catch (const std::exception& e) {
        exibirLog(std::string("Erro: ") + e.what(), kVermelho);
        LogApisul("InsereSMP", std::string("Erro: ") + e.what(), mmRequest.Text(), 500);
    }
}

void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(Component* /*Sender*/) {
    AbreStatusRomaneio();
    if (Q_ValidaStatusRomaneio.IsEmpty() ||
        Q_ValidaStatusRomaneio.FieldByName("NUMEROSMP").IsNull()) {
        exibirLog("Romaneio não possui SMP, necessita ser enviado", kAzul);
        return;
    }
    exibirLog("Iniciando Busca Romaneio:" + Chave(), kPreto);
    token = TokenApisul();
    const std::string corpo = "<BuscaSMP xmlns=\"" + Escapa(Namespace()) + "\">" +
                              E("token", std::to_string(token)) + "<buscaSMPModeloIntegracao>" +
                              E("NumeroSMP", Texto(Q_ValidaStatusRomaneio, "NUMEROSMP")) +
                              E("AnoSMP", Texto(Q_ValidaStatusRomaneio, "ANOSMP")) +
                              "</buscaSMPModeloIntegracao></BuscaSMP>";
    Documento doc(nullptr, xmlFreeDoc);
    xmlNode* resultado = nullptr;
    try {
        resultado = Chama(EnderecoRecurso(), "BuscaSMP", corpo, doc);
    } catch (const std::exception& e) {
        exibirLog(std::string("Erro: ") + e.what(), kVermelho);
        LogApisul("BuscaSMP", std::string("Erro: ") + e.what(), "", 500);
        rtl::Abort();
    }
    if (Verdadeiro(Filho(resultado, "TransacaoOk"))) {
        const std::string status = TextoXml(Filho(Filho(resultado, "SMP"), "Status"));
        exibirLog(status, kVerde);
        if (status == "Cancelada" || status == "Não aprovada" || status == "Recusada") {
            exibirLog("Executando update para reutilização do SMP", kAzul);
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0, "
                "ID_INTEGRACAO_APISUL = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                {{"ROMANEIO", vSequencialRomaneio}});
            exibirLog("Update concluído", kVerde);
        }
        LogApisul("BuscaSMP", memoRetorno.Text(), "", 200);
    } else {
        for (const Mensagem& m : Mensagens(resultado, "MensagensErro"))
            exibirLog("Código: " + m.codigo + " - Mensagem: " + m.texto, kVermelho);
        LogApisul("BuscaSMP", memoRetorno.Text(), "", 400);
    }
}

void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(Component* /*Sender*/) {
    token = TokenApisul();
    AbreStatusRomaneio();
    if (Q_ValidaStatusRomaneio.IsEmpty() ||
        Q_ValidaStatusRomaneio.FieldByName("NUMEROSMP").IsNull()) {
        exibirLog("Romaneio não possui SMP, necessita ser enviado", kAzul);
        return;
    }
    exibirLog("Cancelando Romaneio:" + Chave(), kPreto);
    const std::string corpo = "<CancelaSMP xmlns=\"" + Escapa(Namespace()) + "\">" +
                              E("token", std::to_string(token)) + "<cancelaSMPModeloIntegracao>" +
                              E("NumeroSMP", Texto(Q_ValidaStatusRomaneio, "NUMEROSMP")) +
                              E("AnoSMP", Texto(Q_ValidaStatusRomaneio, "ANOSMP")) +
                              "</cancelaSMPModeloIntegracao></CancelaSMP>";
    Documento doc(nullptr, xmlFreeDoc);
    xmlNode* resultado = nullptr;
    try {
        resultado = Chama(EnderecoRecurso(), "CancelaSMP", corpo, doc);
    } catch (const std::exception& e) {
        exibirLog(std::string("Erro: ") + e.what(), kVermelho);
        LogApisul("CancelamentoSMP", std::string("Erro: ") + e.what(), "", 400);
        rtl::Abort();
    }
    if (Verdadeiro(Filho(resultado, "TransacaoOk"))) {
        if (Verdadeiro(Filho(resultado, "SMPCancelada"))) {
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0, "
                "ID_INTEGRACAO_APISUL = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                {{"ROMANEIO", vSequencialRomaneio}});
            LogApisul("CancelamentoSMP", memoRetorno.Text(), "", 200);
            exibirLog("Cancelamento SMP Concluído", kVerde);
        }
    } else {
        for (const Mensagem& m : Mensagens(resultado, "MensagensErro"))
            exibirLog("Código: " + m.codigo + " - Mensagem: " + m.texto, kVermelho);
        LogApisul("CancelamentoSMP", memoRetorno.Text(), "", 400);
    }
}
