/*
 * Turns an operation letter and a JSON body into one HTTP call and sorts its outcome into a
 * returned text or an exception. The name lookups translate between a resource and its service
 * path in both directions: a caller fetches the path first and hands it to RequestJson, whose
 * logging step finds the resource name again from that path. Failures found in a reply that did
 * arrive travel as a local Falha to one handler, which logs and rethrows them; network errors have
 * a handler of their own. The only fields here are the two time-outs, set at construction and
 * applied to each request.
 */
#include "integrations/Webhooks.API.Conn.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/IntegracaoComum.h"
#include "integrations/IntegracaoLog.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/net/Http.h"
#include "platform/net/JsonText.h"
#include "platform/net/NetError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::FirstRow;
using velta::framework::SqlLines;

namespace {

std::string Upper(std::string_view text) {
    return velta::rtl::AnsiUpperCase(text);
}

std::string Trimmed(std::string_view text) {
    return velta::rtl::Trim(text);
}

// A failure of the call that ends in the log and in an exception (step 9).
struct Falha {
    // Thrown and caught inside RequestJson only, so the type never reaches a caller: texto becomes
    // the message of the exception raised there, status goes to the log.
    std::string texto;
    int status;
};

}  // namespace

TConexao::TConexao(velta::ui::Component* owner, std::string name)
    : Component(owner, std::move(name)) {
    // The in-class defaults are already in place when this body runs, so each field is passed as
    // its own fallback.
    TempoConexao =
        velta::integrations::TempoConfigurado("VELTA_WEBHOOK_CONNECT_TIMEOUT_MS", TempoConexao);
    TempoTotal = velta::integrations::TempoConfigurado("VELTA_WEBHOOK_TIMEOUT_MS", TempoTotal);
}

bool TConexao::RecursoHabilitado(std::string_view ANomeApi, std::string_view ANomeRecurso) {
    return RecursoIntegracaoConfigurado(ANomeApi, ANomeRecurso);
}

std::string TConexao::RetornaNomeServico(std::string_view ANomeApi, std::string_view ANomeRecurso) {
    velta::db::Params params;
    params.CreateParam("NomeRecurso").SetAsString(ANomeRecurso);
    params.CreateParam("nomeApi").SetAsString(ANomeApi);
    const auto row =
        FirstRow(SqlLines({"select ir.stored_procedure", " from velta_mat.integracao_api     ia",
                           " ,    velta_mat.integracao_recurso ir",
                           "where upper(ir.nome_recurso) = upper(:NomeRecurso)",
                           "  and ir.id_integracao_api   = ia.id_integracao_api",
                           "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')",
                           "  and ia.url                 is not null"}),
                 params);
    // Without a matching row the resource's own name serves as the path; the caller gets a text
    // either way and cannot tell the two cases apart.
    if (!row)
        return std::string(ANomeRecurso);
    return velta::rtl::VarToStr(row->values.at(0));
}

std::string TConexao::RetornaOperacao(std::string_view AOperacao) {
    // Only the first letter counts, in any case: "D", "d" and "Delete" are all "delete". "G" ends
    // up as "update" here, although CodigoOperacao gives it a code of its own.
    const std::string letra = Upper(AOperacao.substr(0, AOperacao.empty() ? 0 : 1));
    if (letra == "D")
        return "delete";
    if (letra == "I")
        return "insert";
    return "update";
}

nlohmann::ordered_json TConexao::RetornaHeadJson(std::string_view ADocumento,
                                                 std::string_view AOperacao,
                                                 std::string_view Aid_integracao) {
    nlohmann::ordered_json head;
    head["documento"] = std::string(ADocumento);
    head["operacao"] = std::string(AOperacao);
    // An id that is not a number becomes 0 instead of raising.
    head["id_integracao"] = velta::rtl::StrToIntDef(Aid_integracao, 0);
    return head;
}

int TConexao::CodigoOperacao(std::string_view texto) {
    // Again the first letter decides: "insert" gives 0 and "Get" gives 2, while an empty text
    // falls through to 4.
    const std::string letra = Upper(texto.substr(0, texto.empty() ? 0 : 1));
    if (letra == "I")
        return 0;
    if (letra == "U")
        return 1;
    if (letra == "G")
        return 2;
    if (letra == "D")
        return 3;
    return 4;
}

std::string TConexao::RetornaJsonErro(const std::string& texto) {
    nlohmann::ordered_json erro;
    // The code is fixed text, whatever went wrong; the real status travels apart, in AStatusCode
    // and the log.
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = texto;
    return erro.dump();
}

std::string TConexao::RetornaNomeRecurso(std::string_view ANomeApi, std::string_view AServico) {
    velta::db::Params params;
    params.CreateParam("servico").SetAsString(AServico);
    params.CreateParam("nomeApi").SetAsString(ANomeApi);
    // The reverse of RetornaNomeServico, used for the log: it starts from the service path and
    // falls back to that path when no row matches.
    const auto row =
        FirstRow(SqlLines({"select ir.nome_recurso", " from velta_mat.integracao_api     ia",
                           " ,    velta_mat.integracao_recurso ir",
                           "where upper(ir.stored_procedure) = upper(:servico)",
                           "  and ir.id_integracao_api       = ia.id_integracao_api",
                           "  and upper(ia.nome)             like ('%'||upper(:nomeApi)||'%')",
                           "  and ia.url                     is not null"}),
                 params);
    if (!row)
        return std::string(AServico);
    return velta::rtl::VarToStr(row->values.at(0));
}

std::string TConexao::RequestJson(std::string_view ANomeApi, std::string_view AOperacao,
                                  std::string_view AServico, std::string_view Aid_integracao,
                                  const nlohmann::ordered_json& AJson, int& AStatusCode,
                                  std::string_view AMetodoLog, std::string_view AJsonRetorno) {
    const std::string envio = AJson.dump();
    // The verb sent and the operation logged are separate: a caller may post with "I" and still
    // have the call logged as a delete through AMetodoLog "D".
    const int codigoVerbo = CodigoOperacao(AOperacao);
    const int codigoLog = CodigoOperacao(AMetodoLog);
    const std::string servico(AServico);
    const std::string chave(Aid_integracao);
    const std::string nomeApi(ANomeApi);

    velta::db::Params params;
    params.CreateParam("nome_api").SetAsString(Upper(ANomeApi));
    // The name must match in full here, while the resource lookups accept a fragment of it. A name
    // that passes those lookups may therefore find no row at this point.
    const auto api = FirstRow(
        SqlLines({"select id_integracao_api, nome, url, trim(usuario) usuario, trim(senha) senha",
                  "  from velta_mat.integracao_api", " where upper(nome) = :nome_api"}),
        params);
    // This exit comes before any request: nothing is logged or raised, AStatusCode keeps the
    // caller's value, and the error text is the ordinary return value.
    if (!api || api->Field("URL").IsNullOrEmpty())
        return RetornaJsonErro("URL API não informado.");
    std::string url = velta::rtl::VarToStr(api->Field("URL"));
    // One trailing slash is dropped because the join below adds its own: "base/" and "servico"
    // give "base/servico", not "base//servico".
    if (!url.empty() && url.back() == '/')
        url.pop_back();

    velta::net::HttpRequest request;
    request.method = velta::integrations::VerboHttp(codigoVerbo);
    request.url = url + "/" + servico;
    request.body = envio;
    request.headers = {
        {"Content-Type", "application/json"},
        {"Content-Encoding", "UTF-8"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    request.auth = velta::net::HttpAuth::Basic(velta::rtl::VarToStr(api->Field("USUARIO")),
                                               velta::rtl::VarToStr(api->Field("SENHA")));
    request.connectTimeout = TempoConexao;
    request.totalTimeout = TempoTotal;

    std::string lembrada;  // the reply, when one came and the call still fails
    try {
        velta::net::HttpClient client;
        client.EnableCookies();
        const velta::net::HttpResponse response = client.Send(request);
        // Set before the reply is judged, so the caller has the HTTP status even when an exception
        // follows. After a network error it keeps its old value.
        AStatusCode = response.status;
        std::string retorno = response.Text();
        // An error status returns instead of raising, even with AJsonRetorno "N"; the caller tells
        // it from a good reply by AStatusCode.
        if (!response.Ok()) {
            // An error status: its body is the result, logged as pending.
            if (response.status == 403 && Trimmed(retorno).empty())
                retorno = RetornaJsonErro("403 : Permissão negada");
            GravaLogIntegracao(servico, codigoLog, response.status, chave, envio, "", "", nomeApi,
                               "");
            return retorno;
        }
        // Must run before the check below, which looks for "message". The 10 characters replaced
        // are the 8 letters of the key and its two quotes. Only the first occurrence changes, and
        // the changed text is what gets logged and returned.
        if (const auto at = retorno.find("\"mensagem\""); at != std::string::npos)
            retorno.replace(at, 10, "\"message\"");
        // A search in the raw text, not for JSON keys: a word inside a value also satisfies it,
        // which is why the parsed object is tested again further down.
        if (retorno.find("status") == std::string::npos ||
            retorno.find("message") == std::string::npos) {
            lembrada = retorno;
            throw Falha{
                "Atenção Json fora do padrão esperado pelo Tavoroni ERP! Campos esperados: status "
                "e "
                "message, por favor verifique!",
                404};
        }
        // Logged before the content is read. A reply refused below is logged a second time by the
        // Falha handler, with 404 and the reason.
        GravaLogIntegracao(servico, codigoLog, AStatusCode, chave, envio, retorno, "", nomeApi, "");
        if (AJsonRetorno != "N")
            return retorno;
        nlohmann::json objeto;
        // What these handlers throw leaves the inner try and lands in the Falha handler at the
        // end, so a parse error is logged and raised like any other bad reply.
        try {
            objeto = velta::net::ParseJson(retorno, "Resposta JSON inválida");
        } catch (const nlohmann::json::exception& e) {
            lembrada = retorno;
            throw Falha{std::string("Resposta JSON inválida: ") + e.what(), 404};
        } catch (const velta::rtl::Exception& e) {
            lembrada = retorno;
            throw Falha{e.what(), 404};
        }
        // An array such as ["status","message"] passes the text search; without this test it would
        // be returned below as a reply that merely lacks a status.
        if (!objeto.is_object()) {
            lembrada = retorno;
            throw Falha{"Resposta JSON inválida: a resposta não é um objeto", 404};
        }
        if (!objeto.contains("status"))
            return retorno;
        // The comparison is exact: "ok" or a number counts as a failure and raises the reply's
        // message.
        if (objeto["status"] == "OK")
            return "OK";
        // A missing message becomes a JSON null and a message that is not a string is dumped, so
        // 12 raises "12" and a missing one raises "null".
        const auto& mensagem = objeto.contains("message") ? objeto["message"] : nlohmann::json();
        lembrada = retorno;
        throw Falha{mensagem.is_string() ? mensagem.get<std::string>() : mensagem.dump(), 404};
    } catch (const Falha& falha) {
        // lembrada is empty here only when the reply itself was empty. An error JSON built from
        // the text is then logged in its place; otherwise the reply is kept and the text goes in
        // as the message.
        const std::string resultado = lembrada.empty() ? RetornaJsonErro(falha.texto) : lembrada;
        GravaLogIntegracao(servico, codigoLog, falha.status, chave, envio, resultado, "", nomeApi,
                           lembrada.empty() ? "" : falha.texto);
        throw velta::rtl::Exception(falha.texto);
    } catch (const velta::net::ENetError& e) {
        const std::string texto = e.what();
        // Without a reply there is no HTTP status, so the log gets a number chosen by the kind of
        // network error.
        const int status = e.Kind() == velta::net::NetErrorKind::Refused ? 10061 : 404;
        GravaLogIntegracao(servico, codigoLog, status, chave, envio, RetornaJsonErro(texto), "",
                           nomeApi, "");
        throw velta::rtl::Exception(texto);
    }
}

void TConexao::GravaLogIntegracao(const std::string& servico, int codigoOperacao, int statusCode,
                                  const std::string& chave, const std::string& jsonEnvio,
                                  const std::string& jsonRetorno, const std::string& identificador,
                                  const std::string& nomeApi, const std::string& mensagem) {
    const std::string palavra = velta::integrations::PalavraOperacao(codigoOperacao);
    const std::string ident = identificador.empty() ? palavra : identificador + " " + palavra;
    const velta::integrations::SituacaoLog situacao =
        velta::integrations::SituacaoDoStatus(statusCode);
    // Without a message of its own the entry repeats the reply, so the two log fields differ only
    // when a reply was refused for a stated reason.
    const std::string mensagemRetorno = mensagem.empty() ? jsonRetorno : mensagem;
    // One block, kept by the autonomous store until it has run: the call's log
    // survives the caller's rollback and a crash of this process alike. Without
    // a registered resource the call is not logged.
    velta::integrations::LinhaLogIntegracao linha;
    linha.nomeRecurso = RetornaNomeRecurso(nomeApi, servico);
    linha.servico = servico;
    linha.identificador = ident;
    linha.chave = chave;
    linha.situacao = situacao.situacao;
    linha.pendente = situacao.pendente;
    linha.jsonEnvio = jsonEnvio;
    linha.jsonRetorno = jsonRetorno;
    linha.mensagemRetorno = mensagemRetorno;
    linha.resolvePendentes = true;
    linha.resumo = situacao.resumo;
    velta::integrations::GravaLinhaLogIntegracao(velta::framework::DataBase(), linha);
}
