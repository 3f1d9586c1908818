#include "receivables/plugboleto/U_PlugBoleto.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/net/Http.h"
#include "platform/net/JsonText.h"
#include "platform/net/Url.h"
#include "platform/os/Folders.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessBackend.h"
#include "receivables/plugboleto/UDeDadosParaJSON.h"

using velta::db::Dataset;
using velta::net::HttpResponse;
using velta::rtl::Exception;
using velta::rtl::Trim;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kVermelho = 255;
constexpr int kVerde = 32768;

std::string Config(const std::string& nome) {
    return Trim(ValorConfiguracaoVelta(nome));
}

Json LeJson(const std::string& texto) {
    try {
        return velta::net::ParseJson<Json>(texto, "PlugBoleto");
    } catch (const Json::exception&) {
        throw Exception("Resposta inválida do serviço PlugBoleto: o texto recebido não é JSON.");
    }
}

// A member path of a reply; raises naming the member when it is missing.
const Json& Membro(const Json& j, const char* nome) {
    if (!j.is_object() || !j.contains(nome))
        throw Exception(std::string("Resposta do serviço PlugBoleto sem o membro ") + nome + ".");
    return j.at(nome);
}
const Json& Item(const Json& j, std::size_t i, const char* nome) {
    if (!j.is_array() || j.size() <= i)
        throw Exception(std::string("Resposta do serviço PlugBoleto com o membro ") + nome +
                        " vazio.");
    return j.at(i);
}
std::string Texto(const Json& j) {
    return j.is_string() ? j.get<std::string>() : j.is_null() ? std::string() : j.dump();
}

std::string Coluna(Dataset& d, const char* nome) {
    velta::db::Field* f = d.FindField(nome);
    return f ? f->AsString() : std::string();
}

bool TemColuna(Dataset& d, const char* nome) {
    return d.FindField(nome) != nullptr;
}

// A protocol from a reply enters a path only as a plain token.
bool TokenSimples(const std::string& t) {
    if (t.empty() || t.size() > 100)
        return false;
    for (unsigned char c : t)
        if (!std::isalnum(c) && c != '-' && c != '_')
            return false;
    return true;
}

void Aviso(const std::string& texto) {
    velta::ui::MessageDlg(texto, velta::ui::MsgDlgType::mtWarning, velta::ui::mbOK);
}

int TentativasPdf() {
    const int n = velta::rtl::StrToIntDef(Config("PLUGBOLETO_TENTATIVAS_PDF"), 10);
    return n < 1 ? 1 : n > 100 ? 100 : n;
}

// Downloads a print by its protocol: tried until a PDF arrives, 100 ms apart.
// An HTTP error status comes back as the response.
HttpResponse BaixaPdf(TClientePlugBoleto& http, const TServicosPlugBoleto& servicos,
                      const std::string& protocolo) {
    if (!TokenSimples(protocolo))
        throw Exception("Protocolo de impressão inválido recebido do serviço PlugBoleto.");
    const int tentativas = TentativasPdf();
    for (int i = 0;; ++i) {
        PausaPlugBoleto(100);
        HttpResponse r = http.Get(servicos.ProtocoloPDF() + protocolo);
        if (!r.Ok() || r.body.rfind("%PDF", 0) == 0)
            return r;
        if (i + 1 >= tentativas)
            throw Exception(
                "O PDF do boleto não ficou disponível no serviço PlugBoleto (protocolo " +
                protocolo + ").");
    }
}

// The service's own words in an error reply: its "_mensagem"; a reply that
// is not JSON, its text (cut); "" when there are none.
std::string MensagemDoServico(const std::string& corpo) {
    const Json j = velta::net::ParseJsonOrDiscarded<Json>(corpo);
    if (j.is_object() && j.contains("_mensagem") && j["_mensagem"].is_string())
        return Trim(j["_mensagem"].get<std::string>());
    if (!j.is_discarded())
        return {};
    std::string texto = Trim(corpo);
    if (texto.size() > 500)
        texto = texto.substr(0, 500) + "...";
    return texto;
}

void ExigeOk(const HttpResponse& r) {
    if (!r.Ok())
        throw Exception("O serviço PlugBoleto respondeu com o código " + std::to_string(r.status) +
                        ".");
}

}  // namespace

// ---- addresses

std::string TServicosPlugBoleto::Endereco(const char* servico, const char* caminho) const {
    const bool producao = FProducao == "1";
    const std::string nome =
        std::string("PLUGBOLETO_") + servico + (producao ? "_PRODUCAO" : "_HOMOLOGACAO");
    const std::string host = Config(nome);
    if (host.empty())
        throw Exception("Serviço PlugBoleto não configurado (" + nome + ").");
    return "https://" + host + caminho;
}

std::string TServicosPlugBoleto::IncluiServicoBoleto() const {
    return Endereco("HOST", "/api/v1/boletos/lote");
}
std::string TServicosPlugBoleto::ConsultaBoleto() const {
    return Endereco("HOST", "/api/v1/boletos");
}
std::string TServicosPlugBoleto::SolicitandoPDF() const {
    return Endereco("HOST", "/api/v1/boletos/impressao/lote");
}
std::string TServicosPlugBoleto::ProtocoloPDF() const {
    return Endereco("DOWNLOAD", "/api/v1/boletos/impressao/lote/");
}
std::string TServicosPlugBoleto::DescartaServicoBoleto() const {
    return Endereco("HOST", "/api/v1/boletos/descarta/lote");
}

// ---- client

TClientePlugBoleto::TClientePlugBoleto(Dataset& Titulos)
    : http_(std::make_unique<velta::net::HttpClient>()),
      cnpjSh_(Config("PLUGBOLETO_CNPJ_SH")),
      tokenSh_(Config("PLUGBOLETO_TOKEN_SH")),
      cnpjCedente_(Trim(Coluna(Titulos, "CNPJ"))),
      ca_(Config("PLUGBOLETO_CA")) {
    // A title without its company's CNPJ goes under the default cedente.
    if (cnpjCedente_.empty())
        cnpjCedente_ = Config("PLUGBOLETO_CNPJ_CEDENTE");
    if (cnpjSh_.empty() || tokenSh_.empty())
        throw Exception(
            "Serviço PlugBoleto não configurado (PLUGBOLETO_CNPJ_SH, PLUGBOLETO_TOKEN_SH).");
}

TClientePlugBoleto::~TClientePlugBoleto() = default;

HttpResponse TClientePlugBoleto::Envia(const std::string& metodo, const std::string& url,
                                       const std::string* corpo) {
    velta::net::HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = url;
    pedido.Header("Content-Type", "application/json");
    pedido.Header("cnpj-sh", cnpjSh_);
    pedido.Header("token-sh", tokenSh_);
    pedido.Header("cnpj-cedente", cnpjCedente_);
    pedido.auth = velta::net::HttpAuth::Basic("", "");
    pedido.tls.caFile = ca_;
    if (corpo)
        pedido.body = *corpo;
    return http_->Send(pedido);
}

HttpResponse TClientePlugBoleto::Get(const std::string& url) {
    return Envia("GET", url, nullptr);
}
HttpResponse TClientePlugBoleto::Post(const std::string& url, const std::string& corpo) {
    return Envia("POST", url, &corpo);
}

bool PlugBoletoConfigurado() {
    return !Config("PLUGBOLETO_HOST_HOMOLOGACAO").empty() &&
           !Config("PLUGBOLETO_CNPJ_SH").empty() && !Config("PLUGBOLETO_TOKEN_SH").empty();
}

std::unique_ptr<TClientePlugBoleto> CriaHTTPPlugBoleto(Dataset& Titulos) {
    return std::make_unique<TClientePlugBoleto>(Titulos);
}

void DefineAmbientePlugBoleto(Dataset& Titulos, TServicosPlugBoleto& Servicos) {
    if (TemColuna(Titulos, "conta_homologada")) {
        Servicos.SetProducao(Trim(Coluna(Titulos, "conta_homologada")));
        return;
    }
    // Without the column: the environment of the title's own homologation
    // (its species and its correspondent account, else its account), the
    // one the slip dialogs register it in.
    std::string producao = "0";
    if (!Titulos.IsEmpty() && TemColuna(Titulos, "SEQUENCIAL_TITULO_RECEBER")) {
        velta::db::Params p;
        p.CreateParam("TITULO").SetAsFloat(
            Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        const auto linha = velta::framework::FirstRow(
            "SELECT H.HOMOLOGADO FROM VELTA_FIN.TITULO_RECEBER TR\n"
            "  JOIN VELTA_FIN.HOMOLOGACAO_BOLETO H\n"
            "    ON H.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
            "   AND H.SEQUENCIAL_CONTA_CORRENTE =\n"
            "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)\n"
            " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO",
            p);
        if (linha)
            producao = Trim(velta::rtl::VarToStr(linha->Field("HOMOLOGADO")));
    }
    Servicos.SetProducao(producao);
}

// ---- readers

std::string SituacaoInclusaoPlugBoleto(const std::string& json) {
    const Json j = LeJson(json);
    const Json& dados = Membro(j, "_dados");
    if (dados.is_object() && dados.contains("_sucesso") && dados["_sucesso"].is_array() &&
        !dados["_sucesso"].empty())
        return "SUCESSO";
    return "ERRO";
}

std::string IdIntegracaoSucesso(const std::string& json) {
    const Json j = LeJson(json);
    return Texto(
        Membro(Item(Membro(Membro(j, "_dados"), "_sucesso"), 0, "_sucesso"), "idintegracao"));
}

std::string IdIntegracaoRecusado(const std::string& json, double Titulo) {
    const Json j = LeJson(json);
    const Json& id =
        Membro(Item(Membro(Membro(j, "_dados"), "_sucesso"), 0, "_sucesso"), "idintegracao");
    if (!id.is_string() || !TokenSimples(id.get<std::string>()))
        return "o serviço não devolveu um id de integração válido (" + id.dump() + ")";
    velta::db::Params p;
    p.CreateParam("ID").SetAsString(id.get<std::string>());
    p.CreateParam("TITULO").SetAsFloat(Titulo);
    const auto outro = velta::framework::FirstRow(
        "SELECT SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER\n"
        " WHERE ID_INTEGRACAO_PLUGBOLETO = :ID AND SEQUENCIAL_TITULO_RECEBER <> :TITULO",
        p);
    if (outro)
        return "o id de integração " + id.get<std::string>() + " já pertence ao título " +
               velta::rtl::VarToStr(outro->Field("SEQUENCIAL_TITULO_RECEBER"));
    return {};
}

std::string IdIntegracaoFalha(const std::string& json) {
    const Json j = LeJson(json);
    return Texto(Membro(Membro(Item(Membro(Membro(j, "_dados"), "_falha"), 0, "_falha"), "_dados"),
                        "idintegracao"));
}

std::string MensagemErroPlugBoleto(const std::string& json) {
    const Json j = LeJson(json);
    const Json& erros =
        Membro(Membro(Item(Membro(Membro(j, "_dados"), "_falha"), 0, "_falha"), "_erro"), "erros");
    std::string texto = erros.dump();
    std::string saida;
    for (char c : texto)
        if (c != '{' && c != '}')
            saida += c;
    return saida;
}

std::string ProtocoloImpressaoPlugBoleto(const std::string& json) {
    const Json j = LeJson(json);
    if (!j.is_object() || !j.contains("_dados") || !j["_dados"].is_object())
        throw Exception("Atenção boleto não processado! Objeto _dados não encontrado");
    return Texto(Membro(j["_dados"], "protocolo"));
}

// ---- database

void AtualizaIntegracaoTitulo(const std::string& IdIntegracao, double Titulo,
                              const std::string& TipoRemessa) {
    velta::db::Params p;
    p.CreateParam("ID_INTEGRACAO").SetAsString(IdIntegracao);
    p.CreateParam("TIPO_REMESSA").SetAsString(TipoRemessa);
    p.CreateParam("TITULO").SetAsFloat(Titulo);
    velta::framework::Execute(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO,\n"
        "       TIPO_REMESSA = :TIPO_REMESSA\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        p);
}

std::string TipoRemessaConta(double Conta) {
    velta::db::Params p;
    p.CreateParam("CONTA").SetAsFloat(Conta);
    const auto linha = velta::framework::FirstRow(
        "SELECT TIPO_REMESSA FROM VELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = "
        ":CONTA",
        p);
    return linha ? velta::rtl::VarToStr(linha->Field("TIPO_REMESSA")) : std::string();
}

bool TituloSemBoletoGravado(double Titulo) {
    velta::db::Params p;
    p.CreateParam("TITULO").SetAsFloat(Titulo);
    return !velta::framework::FirstRow(
        "SELECT 1 FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        p);
}

void GravaHistoricoPlugBoleto(const std::string& JsonEnvio, const std::string& JsonRetorno,
                              double Titulo, const std::string& Resultado,
                              const std::string& Mensagem) {
    try {
        velta::db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(Titulo);
        p.CreateParam("p_json").SetAsMemo(JsonEnvio);
        p.CreateParam("p_json_retorno").SetAsMemo(JsonRetorno);
        p.CreateParam("p_resultado").SetAsString(Resultado);
        p.CreateParam("p_mensagem").SetAsMemo(Mensagem);
        // Apart from the caller's transaction: kept when the caller rolls back.
        velta::framework::DataBase().RunAutonomous(
            "begin\n"
            "  velta_fin.pkg_historico_plugboleto.inserir_log(p_sequencial_titulo_receber => "
            ":p_sequencial_titulo_receber,\n"
            "    p_json => :p_json, p_json_retorno => :p_json_retorno,\n"
            "    p_resultado => :p_resultado, p_mensagem => :p_mensagem);\n"
            "end;",
            p);
    } catch (const std::exception&) {
        // The history never causes a failure.
    }
}

void GravaBoletoTitulo(const TDadosBoleto& Dados, const std::string& Origem,
                       const std::string& Justificativa) {
    const bool conhecida = Origem == "FINANCEIRO" || Origem == "GESTAO_VENDAS";
    velta::db::Params p;
    p.CreateParam("TITULO").SetAsFloat(Dados.sequencialTitulo);
    p.CreateParam("NOME_ARQUIVO").SetAsString(Dados.nomeArquivo);
    p.CreateParam("BOLETO").SetAsBlob(Dados.arquivoBoleto);
    auto& origem = p.CreateParam("ORIGEM");
    if (conhecida)
        origem.SetAsString(Origem == "FINANCEIRO" ? "M" : "A");
    else
        origem.SetValue(velta::rtl::Variant::Null());
    p.ParamByName("ORIGEM").bound = true;
    p.CreateParam("VALOR").SetAsFloat(Dados.valorBoleto.ToDouble());
    auto& justificativa = p.CreateParam("JUSTIFICATIVA");
    if (conhecida)
        justificativa.SetAsString(Justificativa);
    else
        justificativa.SetValue(velta::rtl::Variant::Null());
    p.ParamByName("JUSTIFICATIVA").bound = true;
    velta::framework::Execute(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER_BOLETO\n"
        "  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,\n"
        "   USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)\n"
        "VALUES (VELTA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME_ARQUIVO, :BOLETO,\n"
        "   USER, SYSDATE, :ORIGEM, :VALOR, :JUSTIFICATIVA)",
        p);
}

void GeraNossoNumeroPlugBoleto(double Titulo) {
    velta::db::Database& base = velta::framework::DataBase();
    const bool propria = !base.InTransaction();
    try {
        if (propria)
            base.StartTransaction();
        velta::db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(Titulo);
        base.ExecSQL(
            "begin\n"
            "  velta_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\n"
            "end;",
            p);
        if (propria)
            base.Commit();
    } catch (const std::exception& e) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw Exception("Não foi possível gerar o nosso número do título " +
                        velta::rtl::FloatToStr(Titulo) + ": " + e.what());
    }
}

// ---- log and pause

void AdicionaMensagemLog(velta::ui::RichEdit* Log, const std::string& Texto, int Cor) {
    if (!Log)
        return;
    Log->AddLine(Texto, static_cast<velta::ui::Color>(Cor), velta::ui::fsBold);
    if (Log->CanFocus()) {
        try {
            Log->SetFocus();
        } catch (const std::exception&) {
            // A log that cannot take the focus still logs.
        }
    }
}

void PausaPlugBoleto(int milissegundos) {
    if (auto* roteiro = dynamic_cast<velta::ui::HeadlessBackend*>(&velta::ui::App().Backend())) {
        roteiro->AdvanceClock(milissegundos);
        return;
    }
    velta::ui::App().ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

// ---- registration

void IncluiBoletosPlugBoleto(Dataset& Titulos, Dataset* Observacao, velta::ui::RichEdit* Log) {
    const Json elementos =
        Json::parse(MontaJSONBoletos(&Titulos, CamposBoletoPlugBoleto(), Observacao));
    Titulos.First();
    auto http = CriaHTTPPlugBoleto(Titulos);
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(Titulos, servicos);
    std::vector<std::string> falhas;
    std::vector<std::string> sucessos;
    for (const Json& elemento : elementos) {
        if (Titulos.Eof())
            break;
        if (!Trim(Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString()).empty()) {
            Titulos.Next();
            continue;
        }
        tLogBoleto log;
        log.sequencial_ttulo_receber = Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        const std::string numero = Titulos.FieldByName("NUMERO_TITULO_BANCO").AsString();
        const double conta = Titulos.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsFloat();
        Json lista = Json::array();
        lista.push_back(elemento);
        log.json_envio = lista.dump();
        try {
            const HttpResponse r =
                http->Post(servicos.IncluiServicoBoleto(), CorpoWindows1252(log.json_envio));
            log.json_retorno = r.Text();
            const std::string naoIncluido =
                "Boleto com título nosso número " + numero + " não foi incluído. ";
            if (r.status == 200) {
                if (SituacaoInclusaoPlugBoleto(log.json_retorno) == "ERRO") {
                    // A failed slip's id is no registration: the title stays
                    // without one and the next run registers it again.
                    log.resultado = "Erro";
                    log.mensagem = MensagemErroPlugBoleto(log.json_retorno);
                    falhas.push_back("Ocorreu um erro:" + log.mensagem);
                } else if (const std::string recusa =
                               IdIntegracaoRecusado(log.json_retorno, log.sequencial_ttulo_receber);
                           !recusa.empty()) {
                    log.resultado = "Erro";
                    log.mensagem = naoIncluido +
                                   "Resposta do serviço PlugBoleto sem prova do "
                                   "registro: " +
                                   recusa + ".";
                    falhas.push_back(log.mensagem);
                } else {
                    const std::string id = IdIntegracaoSucesso(log.json_retorno);
                    const std::string linha =
                        "Boleto com título nosso número " + numero + " foi incluído.";
                    AtualizaIntegracaoTitulo(id, log.sequencial_ttulo_receber,
                                             TipoRemessaConta(conta));
                    sucessos.push_back(linha);
                    log.resultado = "Sucesso";
                    log.mensagem = linha;
                }
            } else {
                // Any other status registers nothing; the title is tried again
                // by the next run.
                const std::string servico = MensagemDoServico(log.json_retorno);
                const std::string palavras =
                    servico.empty() ? std::string() : "Mensagem do serviço PlugBoleto: " + servico;
                if (r.status == 400) {
                    if (Log) {
                        falhas.push_back("Boleto com o título nosso número " + numero +
                                         " não foi incluído. ");
                        falhas.push_back(
                            "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
                            "Cedente Convenio Número. Campos Obrigatórios. ");
                    } else {
                        Aviso(" Boleto " + numero +
                              " não Gerado, Verifique os campos Cedente Conta Número, "
                              "Cedente Código Banco e/ou Cedente Convenio Número. Campos "
                              "Obrigatórios." +
                              (palavras.empty() ? "" : " " + palavras));
                    }
                } else if (r.status == 403) {
                    if (Log) {
                        falhas.push_back(naoIncluido);
                        falhas.push_back(
                            "Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                    } else {
                        Aviso(" Boleto " + numero +
                              " não Gerado, Número do Banco, Conta e/ou Dígito Verificador "
                              "Inválidos. " +
                              palavras);
                    }
                } else {
                    const std::string codigo = "O serviço PlugBoleto respondeu com o código " +
                                               std::to_string(r.status) + ". ";
                    if (Log) {
                        falhas.push_back(naoIncluido);
                        falhas.push_back(codigo);
                    } else {
                        Aviso(" Boleto " + numero + " não Gerado. " + codigo + palavras);
                    }
                }
                if (Log && !palavras.empty())
                    falhas.push_back(palavras);
                log.resultado = "Erro";
                log.mensagem = log.json_retorno.empty()
                                   ? "O serviço PlugBoleto respondeu com o código " +
                                         std::to_string(r.status) + "."
                                   : log.json_retorno;
            }
        } catch (const std::exception& e) {
            // The title's history row first; the run ends with the error.
            log.resultado = "Erro";
            log.mensagem = e.what();
            GravaHistoricoPlugBoleto(log.json_envio, log.json_retorno, log.sequencial_ttulo_receber,
                                     log.resultado, log.mensagem);
            throw;
        }
        GravaHistoricoPlugBoleto(log.json_envio, log.json_retorno, log.sequencial_ttulo_receber,
                                 log.resultado, log.mensagem);
        Titulos.Next();
    }
    if (Log) {
        for (const std::string& linha : falhas)
            AdicionaMensagemLog(Log, linha, kVermelho);
        for (const std::string& linha : sucessos)
            AdicionaMensagemLog(Log, linha, kVerde);
    } else if (!falhas.empty()) {
        std::string texto;
        for (const std::string& linha : falhas)
            texto += (texto.empty() ? "" : "\n") + linha;
        throw Exception(texto);
    }
}

// ---- PDF fetch and storage

void ImprimeBoletosPlugBoleto(Dataset& Titulos, const std::string& Origem,
                              const std::string& Contexto, const std::string& Justificativa) {
    Titulos.First();
    auto http = CriaHTTPPlugBoleto(Titulos);
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(Titulos, servicos);
    for (; !Titulos.Eof(); Titulos.Next()) {
        if (Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").IsNull())
            continue;
        const std::string id = Trim(Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString());
        tLogBoleto log;
        log.sequencial_ttulo_receber = Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        const std::string consulta =
            velta::net::AppendQuery(servicos.ConsultaBoleto(), {{"IdIntegracao", id}});
        log.json_envio = consulta;
        try {
            HttpResponse r = http->Get(consulta);
            log.json_retorno = r.body;
            ExigeOk(r);
            const Json consultado = LeJson(r.body);
            const Json& dados = Membro(consultado, "_dados");
            if (dados.is_array() && !dados.empty()) {
                r = http->Post(servicos.SolicitandoPDF(),
                               CorpoWindows1252(
                                   MontaJSONImpressao(Titulos, CamposImpressaoPlugBoleto(), {id})));
                log.json_retorno = r.body;
                ExigeOk(r);
                if (r.body.find("FALHA") != std::string::npos) {
                    std::string motivo;
                    try {
                        const HttpResponse q = http->Get(velta::net::AppendQuery(
                            servicos.ConsultaBoleto(), {{"idIntegracao", id}}));
                        motivo = Texto(
                            Membro(Item(Membro(LeJson(q.body), "_dados"), 0, "_dados"), "motivo"));
                    } catch (const std::exception&) {
                        motivo.clear();
                    }
                    DescartaBoletoPlugBoleto(Titulos, id);
                    Aviso(
                        "Atenção! Boleto em situação de Falha, por favor, verifique os dados do "
                        "título.");
                    throw Exception("Boleto " + id + " em situação de Falha" +
                                    (motivo.empty() ? "." : ": " + motivo));
                }
                if (r.body.find("PROCESSANDO") != std::string::npos)
                    log.mensagem = "Impressão em processamento";
                const HttpResponse pdf =
                    BaixaPdf(*http, servicos, ProtocoloImpressaoPlugBoleto(r.body));
                ExigeOk(pdf);
                const bool grava =
                    Contexto == "TITULOS_RECEBER" ||
                    (Contexto == "E-DOC" && TituloSemBoletoGravado(log.sequencial_ttulo_receber));
                if (grava) {
                    TDadosBoleto dadosBoleto;
                    dadosBoleto.sequencialTitulo = log.sequencial_ttulo_receber;
                    dadosBoleto.valorBoleto =
                        velta::rtl::CurrencyOf(Titulos.FieldByName("VALOR").Value());
                    dadosBoleto.arquivoBoleto = pdf.body;
                    dadosBoleto.nomeArquivo =
                        "pb_" + velta::rtl::FormatDateTime("dd-mm-yyyy", velta::rtl::Date()) + "_" +
                        id + ".pdf";
                    GravaBoletoTitulo(dadosBoleto, Origem, Justificativa);
                }
            }
            log.resultado = "Sucesso";
        } catch (const std::exception& e) {
            GravaHistoricoPlugBoleto(log.json_envio, log.json_retorno, log.sequencial_ttulo_receber,
                                     "Erro", e.what());
            throw Exception(e.what());
        }
        GravaHistoricoPlugBoleto(log.json_envio, log.json_retorno, log.sequencial_ttulo_receber,
                                 log.resultado, log.mensagem);
    }
}

// ---- batch print

void ImprimeLotePlugBoleto(Dataset& Titulos) {
    const std::string arquivo = velta::os::TemporaryFolder() + "TAVORONIPlugBoleto.pdf";
    Titulos.Close();
    Titulos.Open();
    auto http = CriaHTTPPlugBoleto(Titulos);
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(Titulos, servicos);
    std::string ids;
    for (Titulos.First(); !Titulos.Eof(); Titulos.Next()) {
        const std::string id = Trim(Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString());
        if (!id.empty())
            ids += (ids.empty() ? "" : ",") + id;
    }
    Titulos.First();
    const auto falhou = [](const HttpResponse& r) {
        if (r.Ok())
            return false;
        if (r.status == 400 || r.status == 401 || r.status == 403 || r.status == 404)
            Aviso("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
        return true;
    };
    HttpResponse r =
        http->Get(velta::net::AppendQuery(servicos.ConsultaBoleto(), {{"IdIntegracao", ids}}));
    if (falhou(r))
        return;
    std::vector<std::string> lista;
    const Json consultado = LeJson(r.body);
    for (const Json& entrada : Membro(consultado, "_dados"))
        lista.push_back(Texto(Membro(entrada, "idintegracao")));
    r = http->Post(servicos.SolicitandoPDF(), CorpoWindows1252(MontaJSONImpressao(
                                                  Titulos, CamposImpressaoPlugBoleto(), lista)));
    if (falhou(r))
        return;
    const HttpResponse pdf = BaixaPdf(*http, servicos, ProtocoloImpressaoPlugBoleto(r.body));
    if (falhou(pdf))
        return;
    if (pdf.body.rfind("%PDF", 0) != 0)
        return;
    std::filesystem::remove(arquivo);
    {
        std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
        out.write(pdf.body.data(), static_cast<std::streamsize>(pdf.body.size()));
        if (!out)
            throw Exception("Não foi possível gravar o arquivo " + arquivo + ".");
    }
    ImprimeArquivo(arquivo);
}

// ---- discard

void DescartaBoletoPlugBoleto(Dataset& Titulos, const std::string& IdIntegracao) {
    auto http = CriaHTTPPlugBoleto(Titulos);
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(Titulos, servicos);
    const HttpResponse r = http->Post(servicos.DescartaServicoBoleto(),
                                      CorpoWindows1252(Json::array({IdIntegracao}).dump()));
    ExigeOk(r);
}
