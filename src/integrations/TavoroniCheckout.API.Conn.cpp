/*
 * Carries out the card checkout's HTTP calls and logs them over a database connection of its own,
 * copied from the shared one. RequestJson is the centre: it reads address and credentials from the
 * API's row, sends the request, and passes each outcome to GravaLogIntegracao before returning
 * "OK" or an error JSON. The other methods answer questions about the configured resources, build
 * the JSON texts it returns, or run plain SQL on the same connection.
 */
#include "integrations/TavoroniCheckout.API.Conn.h"

#include <nlohmann/json.hpp>

#include "framework/global/SqlText.h"
#include "integrations/IntegracaoComum.h"
#include "integrations/IntegracaoLog.h"
#include "integrations/Webhooks.API.Conn.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::Row;
using velta::framework::SqlLines;

namespace {

// A failure of the call: its text, and the status the log row gets.
struct Falha {
    std::string texto;
};

double IdApi(std::string_view texto) {
    return velta::rtl::StrToInt(velta::rtl::Trim(texto));
}

// The local time in ISO 8601 with milliseconds and a final "Z".
std::string AgoraIso() {
    return velta::rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", velta::rtl::Now());
}

}  // namespace

// Takes the time-outs from the environment, keeping the members' initial values as fallback. The
// shared "Data_Base" connection must already be registered with a server name, otherwise
// construction fails.
TTavoroniCheckoutConn::TTavoroniCheckoutConn() {
    TempoConexao =
        velta::integrations::TempoConfigurado("VELTA_CHECKOUT_CONNECT_TIMEOUT_MS", TempoConexao);
    TempoTotal = velta::integrations::TempoConfigurado("VELTA_CHECKOUT_TIMEOUT_MS", TempoTotal);
    // The database, the user and the after-connect steps (role, national
    // settings, company) of the shared connection.
    velta::db::Database* compartilhada = velta::db::Database::FindDatabase("Data_Base");
    if (compartilhada == nullptr ||
        velta::rtl::Trim(compartilhada->Params().Values("SERVER NAME")).empty())
        throw velta::rtl::Exception("Não foi possível conectar ao banco de dados.");
    // A separate connection keeps the checkout's transactions apart from those of the shared one,
    // although both use the same parameters.
    conexao_ = std::make_unique<velta::db::Database>("FDConnection_Checkout");
    conexao_->Params() = compartilhada->Params();
    // Has to be set before Open, or the role, national settings and company would not be applied
    // to this session.
    conexao_->AfterConnect = compartilhada->AfterConnect;
    conexao_->Open();
}

TTavoroniCheckoutConn::~TTavoroniCheckoutConn() {
    // An exception leaving a destructor would end the program, so whatever Close throws is
    // swallowed.
    try {
        conexao_->Close();
    } catch (...) {
        // closing never fails an operation
    }
}

// Returns the first row only, copied into names, types and values that share one index, so it
// stays usable after the statement is reset. No row gives nullopt, which callers must test before
// reading a field.
std::optional<Row> TTavoroniCheckoutConn::Linha(std::string_view sql,
                                                const velta::db::Params& params) {
    velta::db::Statement s = conexao_->Prepare(sql);
    s.Bind(params);
    if (!s.Step()) {
        s.Reset();
        return std::nullopt;
    }
    Row row;
    for (int i = 0; i < s.ColumnCount(); ++i) {
        row.names.push_back(s.ColumnName(i));
        row.types.push_back(s.ColumnType(i));
        row.values.push_back(s.Value(i));
    }
    s.Reset();
    return row;
}

void TTavoroniCheckoutConn::Executa(std::string_view sql, velta::db::Params& params) {
    conexao_->ExecSQL(sql, params);
}

// True when the API has an address and owns a resource of this name, compared without regard to
// case. The query selects a constant, as only the existence of a row counts.
bool TTavoroniCheckoutConn::RecursoHabilitado(std::string_view AIdAPI,
                                              std::string_view ANomeRecurso) {
    velta::db::Params params;
    params.CreateParam("id_integracao_api").SetAsFloat(IdApi(AIdAPI));
    params.CreateParam("nome_recurso").SetAsString(ANomeRecurso);
    return Linha(SqlLines({"select 1", "  from velta_mat.integracao_api     ia",
                           "     , velta_mat.integracao_recurso ir",
                           " where ia.id_integracao_api = :id_integracao_api",
                           "   and ia.url is not null",
                           "   and ir.id_integracao_api = ia.id_integracao_api",
                           "   and upper(ir.nome_recurso) = upper(:nome_recurso)"}),
                 params)
        .has_value();
}

// Uses the same conditions as RecursoHabilitado, but falls back to the resource name itself when
// there is no row or its stored_procedure is empty, so callers get a usable name either way.
std::string TTavoroniCheckoutConn::RetornaNomeServico(std::string_view AIdAPI,
                                                      std::string_view ANomeRecurso) {
    velta::db::Params params;
    params.CreateParam("id_integracao_api").SetAsInteger(velta::rtl::StrToInt(AIdAPI));
    params.CreateParam("nome_recurso").SetAsString(ANomeRecurso);
    const auto row = Linha(
        SqlLines({"select ir.stored_procedure", "  from velta_mat.integracao_api     ia",
                  "     , velta_mat.integracao_recurso ir",
                  " where ia.id_integracao_api = :id_integracao_api", "   and ia.url is not null",
                  "   and ir.id_integracao_api = ia.id_integracao_api",
                  "   and upper(ir.nome_recurso) = upper(:nome_recurso)"}),
        params);
    if (!row || row->values.at(0).IsNullOrEmpty())
        return std::string(ANomeRecurso);
    return velta::rtl::VarToStr(row->values.at(0));
}

// ordered_json keeps the keys in the order they are assigned. errorCode is the constant "404"
// whatever the real status was; callers find that one in RequestJson's AStatusCode.
std::string TTavoroniCheckoutConn::RetornaJsonErro(const std::string& texto) {
    nlohmann::ordered_json erro;
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = texto;
    return erro.dump();
}

// Imitates a reply holding one order whose payment has expired. It is built from the inside out,
// because each level is copied into the one above: payment, then order, then root. The single
// agora gives all three the same createdDate.
std::string TTavoroniCheckoutConn::RetornaJsonPagamentoExpirado() {
    const std::string agora = AgoraIso();
    nlohmann::ordered_json pagamento;
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    nlohmann::ordered_json pedido;
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    pedido["payment"] = pagamento;
    nlohmann::ordered_json raiz;
    raiz["$id"] = "1";
    raiz["productId"] = "";
    raiz["createdDate"] = agora;
    raiz["orders"] = nlohmann::ordered_json::array({pedido});
    return raiz.dump();
}

// The return value tells success ("OK") from failure (an error JSON), while AJsonRetorno carries
// the service's own reply. AStatusCode is written only for an unusable address or once a response
// has arrived; in other failures the value the caller passed in is kept and goes to the log.
// AOperacao selects the HTTP verb, whereas AMetodoLog selects the word in the log, so the two may
// differ.
std::string TTavoroniCheckoutConn::RequestJson(
    std::string_view AIdAPI, std::string_view AOperacao, std::string_view AServico,
    std::string_view ARecurso, std::string_view Aid_integracao, const nlohmann::ordered_json& AJson,
    std::string_view AParametro, int& AStatusCode, std::string& AJsonRetorno,
    std::string_view AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
    bool ADataVigente) {
    AJsonRetorno.clear();
    const int codigoVerbo = TConexao::CodigoOperacao(AOperacao);
    const int codigoLog = TConexao::CodigoOperacao(AMetodoLog);
    // Serialized once, so the log shows exactly the text that was sent as the body.
    const std::string envio = AJson.dump();
    std::string resultado = "OK";
    try {
        velta::db::Params params;
        params.CreateParam("id_integracao_api").SetAsFloat(IdApi(AIdAPI));
        const auto api = Linha(
            SqlLines({"select url, trim(usuario) usuario, trim(senha) senha, trim(token) token",
                      "  from velta_mat.integracao_api",
                      " where id_integracao_api = :id_integracao_api"}),
            params);
        if (!api || api->Field("URL").IsNullOrEmpty()) {
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro("URL API não informado.");
            throw Falha{"URL API não informado."};
        }
        // Slashes are trimmed on both sides so that exactly one joins them: a base ending in
        // "/api/", service "/orders" and parameter "42" end in "/api/orders/42".
        std::string url = velta::rtl::Trim(velta::rtl::VarToStr(api->Field("URL")));
        if (!url.empty() && url.back() == '/')
            url.pop_back();
        // Checked before the credentials are put into a request, so they are not sent under any
        // other scheme.
        const std::string esquema = velta::net::UrlScheme(url);
        if (esquema != "http" && esquema != "https") {
            AStatusCode = 500;
            throw Falha{"URL API inválida (use http ou https)."};
        }
        std::string caminho(AServico);
        if (!AParametro.empty())
            caminho += "/" + std::string(AParametro);
        if (!caminho.empty() && caminho.front() == '/')
            caminho.erase(0, 1);

        velta::net::HttpRequest request;
        request.method = velta::integrations::VerboHttp(codigoVerbo);
        request.url = url + "/" + caminho;
        request.body = envio;
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        if (AAutenticacao == TAutenticacao::BASIC)
            request.auth = velta::net::HttpAuth::Basic(velta::rtl::VarToStr(api->Field("USUARIO")),
                                                       velta::rtl::VarToStr(api->Field("SENHA")));
        else
            request.auth = velta::net::HttpAuth::Bearer(velta::rtl::VarToStr(api->Field("TOKEN")));
        request.connectTimeout = TempoConexao;
        request.totalTimeout = TempoTotal;
        request.followRedirects = true;

        velta::net::HttpResponse response;
        try {
            velta::net::HttpClient client;
            response = client.Send(request);
        } catch (const velta::net::ENetError& e) {
            // Nothing received: the transport's reason (the address without
            // its user information), never the credentials.
            throw Falha{std::string("Erro ao executar ") + e.what()};
        }
        // Stored before the status is judged, so the caller receives the service's body and status
        // for refused calls too.
        AJsonRetorno = response.Text();
        AStatusCode = response.status;
        if (response.status > 299) {
            // A 404 with a blank body, when the caller asked for this check and says the date is
            // no longer current, means an expired payment and not a failure. With a body, or with
            // ADataVigente true, the same 404 is an error.
            if (AVerificaVigencia && velta::rtl::Trim(AJsonRetorno).empty() &&
                response.status == 404 && !ADataVigente) {
                // Logged before the next line replaces the reply, so the row holds the blank text
                // and the 404 that were received, not the substitute given to the caller.
                GravaLogIntegracao(AIdAPI, ARecurso, AJsonRetorno, envio, Aid_integracao,
                                   AStatusCode, codigoLog);
                AJsonRetorno = RetornaJsonPagamentoExpirado();
                return resultado;
            }
            throw Falha{"Erro ao executar " + AJsonRetorno};
        }
        GravaLogIntegracao(AIdAPI, ARecurso, AJsonRetorno, envio, Aid_integracao, AStatusCode,
                           codigoLog);
    } catch (const Falha& falha) {
        // Falha does not derive from std::exception, so it needs this handler of its own; its text
        // is already complete and gets no prefix. The row stores the error JSON, which contains
        // the service's body when there was one.
        resultado = RetornaJsonErro(falha.texto);
        GravaLogIntegracao(AIdAPI, ARecurso, resultado, envio, Aid_integracao, AStatusCode,
                           codigoLog);
    } catch (const std::exception& e) {
        // Catches what the steps above did not turn into a Falha, such as a database error while
        // reading the API's row, so the caller still gets an error JSON.
        resultado = RetornaJsonErro(std::string("Erro ao executar ") + e.what());
        GravaLogIntegracao(AIdAPI, ARecurso, resultado, envio, Aid_integracao, AStatusCode,
                           codigoLog);
    }
    return resultado;
}

// Describes the row for GravaLinhaLogIntegracao. No resource id or log id is set, so the block
// looks the resource up by name within the API and draws a new id. Earlier pending rows are left
// alone, because resolvePendentes keeps its default.
void TTavoroniCheckoutConn::GravaLogIntegracao(std::string_view idApi, std::string_view recurso,
                                               const std::string& retorno, const std::string& envio,
                                               std::string_view chave, int statusCode,
                                               int codigoOperacao) {
    if (recurso.empty())
        return;  // the token request is not logged
    // Includes the conversion of the API id, so a malformed id costs the log row but does not
    // disturb the call's result.
    try {
        const velta::integrations::SituacaoLog situacao =
            velta::integrations::SituacaoDoStatus(statusCode);
        velta::integrations::LinhaLogIntegracao linha;
        linha.nomeRecurso = std::string(recurso);
        linha.idApi = IdApi(idApi);
        linha.identificador = velta::integrations::PalavraOperacao(codigoOperacao);
        linha.chave = std::string(chave);
        linha.situacao = situacao.situacao;
        linha.pendente = situacao.pendente;
        linha.jsonEnvio = envio;
        linha.jsonRetorno = retorno;
        // The same text fills both columns, and with limiteTexto left at 0 it is stored whole.
        linha.mensagemRetorno = retorno;
        // SituacaoDoStatus gives a summary for every status, so each logged call also updates the
        // resource's ultima_mensagem along with its pointer.
        linha.resumo = situacao.resumo;
        velta::integrations::GravaLinhaLogIntegracao(*conexao_, linha);
    } catch (...) {
        // the log never makes a call fail
    }
}
