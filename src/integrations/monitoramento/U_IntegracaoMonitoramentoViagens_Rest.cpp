// The trip-monitoring console's call frame: the resource row and its checks,
// the authentication (Basic, or a bearer token kept 120 minutes), one
// request, the log writer, the JSON value look-up, the sequence reader and
// the HTTP status texts.

#include <nlohmann/json.hpp>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/IntegracaoComum.h"
#include "integrations/IntegracaoLog.h"
#include "integrations/monitoramento/CamposJson.h"
#include "integrations/monitoramento/Segredos.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/net/JsonText.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
namespace monitoramento = velta::integrations::monitoramento;

namespace {

// The login pointer as the token query reads it back; 0 when empty or
// unreadable (an expired token).
rtl::TDateTime Ponteiro(const std::string& texto) {
    // Blank text and text that does not parse both give 0, which Autenticacao takes as "no valid
    // login", so whatever the parser may have left in valor is not used on failure.
    rtl::TDateTime valor = 0;
    if (rtl::Trim(texto).empty() || !rtl::TryStrToDateTime(rtl::Trim(texto), valor))
        return 0;
    return valor;
}

}  // namespace

// Finds the parameter row of one resource and leaves Q_ParametrosIntegracao open on it, because
// EnderecoRecurso builds the address from that same open row. Call it before EnderecoRecurso.
// ARecurso is the name looked up, while rotulo is the name reported in vRecurso on a refusal.
// Returning normally means the row exists, bears the requested name and has both a user and a
// password.
void TF_IntegracaoMonitoramentoViagens::AbreRecurso(double AIdAPI, const std::string& ARecurso,
                                                    const std::string& rotulo) {
    // The query is closed before its parameters change and then opened again, so the row read
    // below belongs to this API and resource and not to an earlier call.
    Q_ParametrosIntegracao.Close();
    Q_ParametrosIntegracao.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao.ParamByName("nome_recurso").SetAsString(ARecurso);
    Q_ParametrosIntegracao.Open();
    // Abort throws, so this lambda does not return: the first refusal ends the method and the
    // second check is not reached. The status, label, emptied request and identifier are set
    // beforehand because they must describe the refusal once the exception has unwound the call.
    auto recusa = [&](const char* identificador, const std::string& linha) {
        vStatusCode = 999;
        vRecurso = rotulo;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(linha, kVermelho);
        rtl::Abort();
    };
    // A resource the API does not have is named as such (not as a missing
    // login), so that the person knows which row to add.
    if (Q_ParametrosIntegracao.IsEmpty() ||
        rtl::AnsiUpperCase(Texto(Q_ParametrosIntegracao, "NOME_RECURSO")) !=
            rtl::AnsiUpperCase(ARecurso))
        recusa("Recurso Pendente", "Atenção, recurso " + ARecurso + " não parametrizado na API " +
                                       rtl::FloatToStr(AIdAPI) +
                                       ", verifique no console de Integração.");
    // Either value missing is enough to refuse. This check comes after the row check, so an absent
    // resource is not reported as a missing login.
    if (Texto(Q_ParametrosIntegracao, "USUARIO").empty() ||
        Texto(Q_ParametrosIntegracao, "SENHA").empty())
        recusa("Autenticação Pendente",
               "Atenção, recurso login não parametrizado no Console de Integração");
}

// Joins URL and STORED_PROCEDURE with nothing in between, so any slash must already be in one of
// the two columns. With the query closed or without a row it gives an empty string instead of
// reading a field. The const_cast lets this const method use the query's accessors; it only reads.
std::string TF_IntegracaoMonitoramentoViagens::EnderecoRecurso() const {
    auto& q = const_cast<db::Query&>(Q_ParametrosIntegracao);
    if (!q.Active() || q.IsEmpty())
        return {};
    return q.FieldByName("URL").AsString() + q.FieldByName("STORED_PROCEDURE").AsString();
}

// Prepares autenticador_ and its credentials for the later calls of Executa. Missing configuration
// ends in Abort, a failed token request returns false, and the remaining paths return true. Like
// AbreRecurso it leaves Q_ParametrosIntegracao on the resource's row.
bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Executando Autenticação", kPreto);
    Q_ParametrosIntegracao.Close();
    Q_ParametrosIntegracao.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao.ParamByName("nome_recurso").SetAsString(ARecurso);
    Q_ParametrosIntegracao.Open();
    bool valido = true;
    // Unlike its namesake in AbreRecurso, this lambda returns, so both checks run and both red
    // lines can appear before the single Abort below. When both refuse, vIdentificador keeps the
    // text of the later one, "Recurso Pendente".
    auto recusa = [&](const char* identificador, const std::string& linha) {
        vStatusCode = 999;
        vRecurso = "Authenticate";
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(linha, kVermelho);
        vErro = true;
        valido = false;
    };
    if (Texto(Q_ParametrosIntegracao, "USUARIO").empty() ||
        Texto(Q_ParametrosIntegracao, "SENHA").empty())
        recusa("Autenticação Pendente",
               "Atenção, recurso login não parametrizado no Console de Integração");
    if (rtl::AnsiUpperCase(Texto(Q_ParametrosIntegracao, "NOME_RECURSO")) !=
        rtl::AnsiUpperCase(ARecurso))
        recusa("Recurso Pendente", "Atenção, recurso " + ARecurso + " não parametrizado na API " +
                                       rtl::FloatToStr(AIdAPI) +
                                       ", verifique no console de Integração.");
    if (!valido)
        rtl::Abort();

    const std::string usuario = Texto(Q_ParametrosIntegracao, "USUARIO");
    const std::string senha = Texto(Q_ParametrosIntegracao, "SENHA");
    // Basic needs no token: the user and password are kept in members and Executa attaches them to
    // each request, so this path ends before the token query.
    if (layout_ == "T") {
        autenticador_ = Autenticador::Basic;
        usuarioBasic_ = usuario;
        senhaBasic_ = senha;
        return true;
    }
    // Layouts other than T, P and X obtain no token; autenticador_ keeps the value it had on
    // entry.
    if (layout_ != "P" && layout_ != "X")
        return true;

    Q_ValidaToken.Close();
    Q_ValidaToken.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
    Q_ValidaToken.ParamByName("nome_recurso").SetAsString(ARecurso);
    Q_ValidaToken.Open();
    const std::string guardado = Texto(Q_ValidaToken, "TOKEN");
    const rtl::TDateTime ponteiro = Ponteiro(Texto(Q_ValidaToken, "PONTEIRO"));
    // A TDateTime counts in days, so 120 minutes are 120 / 1440, about 0.0833. A pointer of 08:00
    // keeps the token in use up to and including 10:00. A pointer of 0 stays 0, which the next
    // test treats as expired.
    const rtl::TDateTime validade = ponteiro == 0 ? 0 : ponteiro + 120.0 / (24 * 60);
    if (!guardado.empty() && validade != 0 && rtl::Now() <= validade) {
        accessToken_ = guardado;
        autenticador_ = Autenticador::Bearer;
        return true;
    }

    // A new token (PathFind: its JSON login; Ravex: the password grant).
    const double idApiRecurso = Q_ParametrosIntegracao.FieldByName("ID_INTEGRACAO_API").AsFloat();
    const std::string endereco = EnderecoRecurso();
    net::HttpRequest pedido;
    std::string envio;
    std::string envioLog;
    if (layout_ == "P") {
        nlohmann::ordered_json login;
        login["operationCode"] = Texto(Q_ParametrosIntegracao, "OPERADOR");
        login["userCode"] = usuario;
        login["uuid"] = senha;
        envio = login.dump();
        // Two versions of the request exist from here on: envio goes over the wire, and envioLog,
        // with secrets masked, goes to the log and to vJsonEnvio.
        envioLog = monitoramento::MascaraSegredos(envio);
        pedido = net::HttpRequest::WithBody("POST", endereco, envio, "application/json");
    } else {
        net::FormFields campos;
        campos.Add("password", senha).Add("username", usuario).Add("grant_type", "password");
        pedido = net::HttpRequest::Form(endereco, campos);
        // The form carries the user and password, so the log gets an empty JSON object in place of
        // the request.
        envioLog = "{}";
    }
    pedido.connectTimeout = TempoLimite;
    pedido.totalTimeout = TempoLimite;
    pedido.followRedirects = true;
    std::string retorno;
    // Stays 0 until a reply arrives, so a failure before that, such as a refused address scheme,
    // reaches vStatusCode as 0.
    int status = 0;
    // A bad address, a failed request, a reply that is not JSON and a missing token all meet in
    // the one handler below, which logs the failure and returns false instead of letting the
    // exception out.
    try {
        const std::string esquema = net::UrlScheme(endereco);
        if (esquema != "http" && esquema != "https")
            throw rtl::Exception("endereço inválido (use http ou https): " +
                                 net::RedactUrl(endereco));
        const net::HttpResponse resposta = http_->Send(pedido);
        status = resposta.status;
        retorno = resposta.Text();
        const nlohmann::json objeto = net::ParseJson(retorno, "Resposta JSON inválida");
        const char* membro = layout_ == "P" ? "token" : "access_token";
        // The order of these tests matters: on a const JSON object, operator[] with an absent key
        // is undefined behaviour, so contains must come first, and get<std::string> needs
        // is_string before it. An empty token counts as absent.
        if (!objeto.is_object() || !objeto.contains(membro) || !objeto[membro].is_string() ||
            objeto[membro].get<std::string>().empty())
            throw rtl::Exception("token ausente");
        const std::string novo = objeto[membro].get<std::string>();
        // The token first, then the row that moves the login pointer.
        GravaAutonomo(
            "UPDATE /*PRG#9038*/ VELTA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN "
            "WHERE ID_INTEGRACAO_API = :ID",
            "TOKEN", novo, idApiRecurso);
        accessToken_ = novo;
        // Written while moverPonteiro_ is normally true, so this row also renews the login pointer
        // from which the 120 minutes are counted.
        GravaLogIntegracao(ARecurso, 0, "Atualização Token",
                           monitoramento::MascaraSegredos(retorno), envioLog, Chave(), status,
                           AIdAPI);
    } catch (const std::exception&) {
        // The token stays as it was, and so does the login pointer: the
        // next operation asks again.
        const std::string mascarado = monitoramento::MascaraSegredos(retorno);
        vStatusCode = status;
        vRecurso = "Authenticate";
        vJsonEnvio = envioLog;
        vIdentificador = "Validação Token Pendente";
        exibirLog("Erro ao executar " + mascarado, kVermelho);
        vErro = true;
        // This row leaves the login pointer alone (also when it fails).
        struct Ponteiro {
            // Held by reference, so the destructor changes the member itself on leaving the
            // handler, even when the log call throws. It writes true rather than the former value,
            // so the flag is expected to be true on entry.
            bool& mover;
            ~Ponteiro() { mover = true; }
        } volta{moverPonteiro_};
        moverPonteiro_ = false;
        // The row is logged with 999 whatever the HTTP status was; the real status is kept in
        // vStatusCode.
        GravaLogIntegracao(ARecurso, 0, "Atualização Token Falha", mascarado, envioLog, Chave(),
                           999, AIdAPI);
        autenticador_ = Autenticador::Bearer;
        return false;
    }
    autenticador_ = Autenticador::Bearer;
    return true;
}

// Sends one request with the authentication chosen by Autenticacao. It does not judge the HTTP
// status: a 404 comes back as an ordinary Resposta for the caller to examine, while a refused
// address throws.
TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::Executa(
    const std::string& metodo, const std::string& endereco, const std::string& corpo,
    bool cabecalhoTrafegus) {
    // Cleared before anything can throw, so after a failed call these members show 0 and an empty
    // text, not the reply of the previous request.
    ultimoStatus_ = 0;
    ultimaResposta_.clear();
    const std::string esquema = net::UrlScheme(endereco);
    if (esquema != "http" && esquema != "https")
        throw rtl::Exception("Endereço inválido (use http ou https): " + net::RedactUrl(endereco));
    net::HttpRequest pedido =
        net::HttpRequest::WithBody(metodo, endereco, corpo, "application/json");
    pedido.Header("Accept", "application/json");
    if (cabecalhoTrafegus)
        pedido.Header("X-App-Trafegus", CodigoAplicacaoTrafegus);
    // If autenticador_ is neither Basic nor Bearer, no credentials are attached here.
    if (autenticador_ == Autenticador::Basic)
        pedido.auth = net::HttpAuth::Basic(usuarioBasic_, senhaBasic_);
    else if (autenticador_ == Autenticador::Bearer)
        pedido.auth = net::HttpAuth::Bearer(accessToken_);
    pedido.connectTimeout = TempoLimite;
    pedido.totalTimeout = TempoLimite;
    pedido.followRedirects = true;
    const net::HttpResponse resposta = http_->Send(pedido);
    ultimoStatus_ = resposta.status;
    // Callers receive this masked text, not the raw reply, so a value they read from it, such as
    // an id, must be one that the masking leaves alone. GravaLogIntegracao also compares against
    // this member.
    ultimaResposta_ = monitoramento::MascaraSegredos(resposta.Text());
    return {resposta.status, ultimaResposta_};
}

// The statement must have a parameter called nome for the text and one called ID for the key. It
// runs in its own transaction, so a rollback by the caller does not undo it.
void TF_IntegracaoMonitoramentoViagens::GravaAutonomo(const std::string& sql,
                                                      const std::string& nome,
                                                      const std::string& valor, double chave) {
    db::Params p;
    p.CreateParam(nome).SetAsString(valor);
    p.CreateParam("ID").SetAsFloat(chave);
    framework::DataBase().RunAutonomous(sql, p);
}

std::optional<double> TF_IntegracaoMonitoramentoViagens::IdRecursoLog(const std::string& ARecurso,
                                                                      double AIdAPI) {
    db::Params existe;
    existe.CreateParam("id_integracao_api").SetAsFloat(AIdAPI);
    existe.CreateParam("nome_recurso").SetAsString(ARecurso);
    // MIN without GROUP BY yields one row even when nothing matches, with a null ID; hence the
    // null test below besides the test for a row. Duplicate names resolve to the lowest id: of 12
    // and 15, 12 is taken.
    const std::optional<framework::Row> recurso = framework::FirstRow(
        "SELECT /*PRG#9038*/ MIN(ID_INTEGRACAO_RECURSO) ID "
        "FROM VELTA_MAT.INTEGRACAO_RECURSO "
        "WHERE ID_INTEGRACAO_API = :id_integracao_api "
        "AND UPPER(NOME_RECURSO) = UPPER(:nome_recurso)",
        existe);
    if (!recurso || recurso->Field("ID").IsNull())
        return std::nullopt;
    return recurso->Field("ID").AsFloat();
}

void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const std::string& ARecurso, int ATipo,
                                                           const std::string& AIdentificador,
                                                           const std::string& ARetorno,
                                                           const std::string& AEnvio,
                                                           const std::string& AChave, int AStatus,
                                                           double AIdAPI) {
    // Looks up the resource id and passes it to the overload below; a caller that already holds
    // the id can call that one directly and save the query.
    GravaLogIntegracao(IdRecursoLog(ARecurso, AIdAPI), ARecurso, ATipo, AIdentificador, ARetorno,
                       AEnvio, AChave, AStatus, AIdAPI);
}

void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(
    const std::optional<double>& idRecurso, const std::string& ARecurso, int ATipo,
    const std::string& AIdentificador, const std::string& ARetorno, const std::string& AEnvio,
    const std::string& AChave, int AStatus, double AIdAPI) {
    // Without a resource id no log row is written and no error is raised.
    if (!idRecurso)
        return;
    const std::string palavra = integrations::PalavraOperacao(ATipo);
    const integrations::SituacaoLog situacao = integrations::SituacaoDoStatusMonitoramento(AStatus);
    // The id is drawn by the autonomous block itself: an id drawn in the
    // caller's transaction would be given again after its rollback.
    integrations::LinhaLogIntegracao linha;
    linha.nomeRecurso = ARecurso;
    linha.idApi = AIdAPI;
    // The resource read before: the block does not look it up again.
    linha.idRecurso = *idRecurso;
    // The operation word is appended after a space, or stands alone when the identifier is empty,
    // so there is no leading space.
    linha.identificador = AIdentificador.empty() ? palavra : AIdentificador + " " + palavra;
    linha.chave = AChave;
    linha.situacao = situacao.situacao;
    linha.pendente = situacao.pendente;
    linha.jsonEnvio = monitoramento::MascaraSegredos(AEnvio);
    // The reply Executa handed over is masked already.
    linha.jsonRetorno =
        ARetorno == ultimaResposta_ ? ARetorno : monitoramento::MascaraSegredos(ARetorno);
    // Layout T reports the message held in vMsgRetorno, so that member must be set before logging;
    // the other layouts repeat the masked reply.
    linha.mensagemRetorno = layout_ == "T" ? vMsgRetorno : linha.jsonRetorno;
    linha.limiteTexto = 2000;
    // The route list's pointer moves only after a complete import (its
    // failure row names the resource upper-cased).
    linha.atualizaPonteiro = moverPonteiro_ && !rtl::SameText(ARecurso, "obterRotas");
    // ORA-02289 is Oracle's "sequence does not exist" and is turned into a message naming the
    // sequence. Other errors are rethrown unchanged, so a failed log write does reach the caller.
    try {
        integrations::GravaLinhaLogIntegracao(framework::DataBase(), linha);
    } catch (const rtl::Exception& e) {
        if (std::string(e.what()).find("ORA-02289") != std::string::npos)
            throw rtl::Exception("Sequence velta_mat.sq_integracao_log não existe!");
        throw;
    }
}

// Returns an empty string for invalid JSON, for a top level that is not an object (an array, for
// instance) and for a field that the search does not fill. Callers cannot tell these cases apart
// from a field that is really empty.
std::string TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const std::string& json,
                                                                   const std::string& value) {
    try {
        const nlohmann::json objeto = net::ParseJson(json, "Resposta JSON inválida");
        if (!objeto.is_object())
            return {};
        std::string valor;
        monitoramento::BuscaCampoJson(objeto, value, valor);
        return valor;
    } catch (const std::exception&) {
        return {};
    }
}

double TF_IntegracaoMonitoramentoViagens::Sequence(const std::string& ANome_Sequence) {
    // The leading :: picks the free function at global scope rather than a member of the class.
    return ::ProximoValorSequencia(ANome_Sequence);
}

// Turns client-error statuses into exceptions with a hint for the person; statuses outside 400 to
// 499 return normally.
void TF_IntegracaoMonitoramentoViagens::ValidaStatusCode(int AStatus) {
    if (AStatus == 400 || AStatus == 404)
        throw rtl::Exception("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (AStatus == 401)
        throw rtl::Exception("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (AStatus == 403)
        throw rtl::Exception("Falha de Comunicação, verifique as regras de Acesso a Internet");
    // The specific codes have already thrown above, so this range in practice catches 402 and 405
    // to 499. It must stay last, or it would hide the more precise texts for 403 and 404.
    if (AStatus >= 402 && AStatus <= 499)
        throw rtl::Exception("Falha de Comunicação");
}
