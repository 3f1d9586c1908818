// The fiscal document server's client.

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/Text.h"

#include <algorithm>
#include <cctype>

#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"
#include "platform/rtl/StrUtils.h"

namespace net = velta::net;
using velta::rtl::Trim;
using velta::rtl::UpperCase;

struct TManagerEdoc::Impl {
    net::HttpClient client;
};

namespace {

bool ComecaCom(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Scheme, host and port of an address, in lower case: "http://127.0.0.1:8080".
std::string Origem(const std::string& url) {
    const auto inicio = url.find("://");
    if (inicio == std::string::npos)
        return {};
    auto fim = url.find_first_of("/?#", inicio + 3);
    std::string origem = url.substr(0, fim);
    std::transform(origem.begin(), origem.end(), origem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origem;
}

}  // namespace

TManagerEdoc::TManagerEdoc() : impl_(std::make_unique<Impl>()) {}
TManagerEdoc::~TManagerEdoc() = default;

void TManagerEdoc::configurar(const TParametrosManager& p, const std::string& cnpj) {
    const std::pair<const std::string*, const char*> exigidos[] = {
        {&p.host, "Atenção! Host não configurado!"},
        {&p.porta, "Atenção! Porta não configurada!"},
        {&p.grupo, "Atenção! Grupo não configurado!"},
        {&p.usuario, "Atenção! Usuario não configurado!"},
        {&p.senha, "Atenção! Senha não configurada!"},
        {&p.delimitador, "Atenção! Delimitador não configurado!"},
    };
    for (const auto& [valor, mensagem] : exigidos)
        if (Trim(*valor).empty())
            throw velta::rtl::Exception(mensagem);

    std::string host = Trim(p.host);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    const bool comEsquema = ComecaCom(host, "http://") || ComecaCom(host, "https://");
    std::string url = (comEsquema ? "" : "http://") + host + ":" + Trim(p.porta);
    const std::string scheme = net::UrlScheme(url);
    if (scheme != "http" && scheme != "https")
        throw velta::rtl::Exception("Atenção! Host não configurado!");

    const std::string documento = cnpj.empty() ? p.cnpj : cnpj;
    // The values are percent-encoded so that "&", ";" or "=" in a password
    // cannot split the cookie; letters and digits go as they stand.
    std::string cookie = linhaCookie(documento, p.grupo, p.usuario, p.senha);

    serverURL_ = std::move(url);
    cookie_ = std::move(cookie);
    delimitador_ = p.delimitador;
    grupo_ = p.grupo;
    cnpj_ = documento;
}

std::string TManagerEdoc::linhaCookie(const std::string& cnpj, const std::string& grupo,
                                      const std::string& usuario, const std::string& senha) {
    return "ManagerAPIWeb=cnpj=" + net::PercentEncode(cnpj) +
           "&grupo=" + net::PercentEncode(grupo) + "&usuario=" + net::PercentEncode(usuario) +
           "&senha=" + net::PercentEncode(senha) + ";";
}

void TManagerEdoc::definirTempos(std::chrono::milliseconds conexao,
                                 std::chrono::milliseconds total) {
    conexao_ = conexao;
    total_ = total;
}

std::string TManagerEdoc::endereco(const std::string& tipo, const std::string& operacao) const {
    if (tipo.empty())
        return serverURL_ + "/ManagerAPIWeb/" + operacao;
    return serverURL_ + "/ManagerAPIWeb/" + tipo + "/" + operacao;
}

namespace {

std::string Enviar(net::HttpClient& client, net::HttpRequest& request, const std::string& cookie,
                   std::chrono::milliseconds conexao, std::chrono::milliseconds total) {
    request.Header("Accept", "*/*");
    request.Header("Content-Language", "pt-br");
    if (!cookie.empty())
        request.Header("Cookie", cookie);
    request.connectTimeout = conexao;
    request.totalTimeout = total;
    net::HttpResponse reply;
    try {
        reply = client.Send(request);
    } catch (const net::ENetError& e) {
        if (e.Kind() == net::NetErrorKind::Timeout)
            throw EManagerEdocTempoEsgotado("O Manager eDoc não respondeu a tempo (" +
                                            net::RedactUrl(request.url) +
                                            "); o resultado da operação é desconhecido.");
        throw;
    }
    if (!reply.Ok())
        throw EManagerEdocHttp(reply.status, "O Manager eDoc respondeu " +
                                                 std::to_string(reply.status) + " a " +
                                                 net::RedactUrl(request.url) + ".");
    return reply.Text();
}

}  // namespace

std::string TManagerEdoc::post(const std::string& tipo, const std::string& operacao,
                               const Campos& campos) {
    if (!configurado())
        throw velta::rtl::Exception("Atenção! Host não configurado!");
    net::FormFields form;
    for (const auto& [nome, valor] : campos)
        form.Set(nome, valor);
    auto request = net::HttpRequest::Form(endereco(tipo, operacao), form);
    return Enviar(impl_->client, request, cookie_, conexao_, total_);
}

std::string TManagerEdoc::postTexto(const std::string& tipo, const std::string& operacao,
                                    const std::string& texto) {
    if (!configurado())
        throw velta::rtl::Exception("Atenção! Host não configurado!");
    auto request = net::HttpRequest::WithBody("POST", endereco(tipo, operacao), CodificaURL(texto),
                                              "application/x-www-form-urlencoded");
    return Enviar(impl_->client, request, cookie_, conexao_, total_);
}

std::string TManagerEdoc::get(const std::string& tipo, const std::string& operacao,
                              const Campos& query) {
    if (!configurado())
        throw velta::rtl::Exception("Atenção! Host não configurado!");
    net::HttpRequest request;
    request.method = "GET";
    request.url = net::AppendQuery(endereco(tipo, operacao), query);
    return Enviar(impl_->client, request, cookie_, conexao_, total_);
}

net::DownloadedFile TManagerEdoc::baixar(const std::string& url, const std::string& nomeArquivo) {
    if (!configurado() || Origem(url).empty() || Origem(url) != Origem(serverURL_))
        throw velta::rtl::Exception("Endereço recusado: " + net::RedactUrl(url) +
                                    " não é do Manager eDoc configurado.");
    net::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.Header("Cookie", cookie_);
    request.connectTimeout = conexao_;
    request.totalTimeout = total_;
    try {
        return net::Download(impl_->client, request, nomeArquivo);
    } catch (const net::ENetError& e) {
        if (e.Kind() == net::NetErrorKind::Timeout)
            throw EManagerEdocTempoEsgotado("O Manager eDoc não respondeu a tempo (" +
                                            net::RedactUrl(url) + ").");
        throw;
    }
}

bool TManagerEdoc::validaExceptionSemRetornarExcecao(const std::string& retorno) const {
    return UpperCase(retorno).find("EXCEPTION") != std::string::npos;
}

void TManagerEdoc::validaException(const std::string& retorno) const {
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    const std::string& d = delimitador_;
    const auto primeiro = d.empty() ? std::string::npos : retorno.find(d);
    if (primeiro == std::string::npos)
        throw EManagerEdoc({}, Trim(retorno));  // no fields: the reply as it stands
    std::string resto = retorno.substr(primeiro + d.size());
    std::string classe;
    if (const auto segundo = resto.find(d); segundo != std::string::npos) {
        classe = resto.substr(0, segundo);
        resto.erase(0, segundo + d.size());
    }
    throw EManagerEdoc(classe, classe.empty() ? resto : classe + " " + resto);
}

std::vector<std::string> TManagerEdoc::campos(const std::string& linha, std::size_t minimo) const {
    std::vector<std::string> out;
    if (!delimitador_.empty()) {
        std::size_t inicio = 0;
        for (;;) {
            const auto pos = linha.find(delimitador_, inicio);
            if (pos == std::string::npos) {
                out.push_back(linha.substr(inicio));
                break;
            }
            out.push_back(linha.substr(inicio, pos - inicio));
            inicio = pos + delimitador_.size();
        }
    } else {
        out.push_back(linha);
    }
    if (out.size() < minimo)
        out.resize(minimo);
    return out;
}

std::vector<std::string> TManagerEdoc::linhas(const std::string& retorno) {
    std::vector<std::string> out;
    std::size_t inicio = 0;
    while (inicio <= retorno.size()) {
        auto fim = retorno.find('\n', inicio);
        if (fim == std::string::npos)
            fim = retorno.size();
        std::string linha = retorno.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (!Trim(linha).empty())
            out.push_back(std::move(linha));
        inicio = fim + 1;
    }
    return out;
}

namespace {

// A piece of a status text, "|" and ";" read as blanks, trimmed.
std::string Limpa(std::string texto) {
    for (char& c : texto)
        if (c == '|' || c == ';')
            c = ' ';
    return Trim(texto);
}

}  // namespace

TStatusManager lerStatusManager(const std::string& retorno, std::size_t pular) {
    TStatusManager s;
    // One line of text: each piece runs from its marker to the next one.
    std::string t;
    for (char c : retorno)
        if (c == '\n')
            t += ' ';
        else if (c != '\r')
            t += c;
    t = Trim(t);
    s.temEstatistica = t.find("[Estatística]") != std::string::npos;
    auto corta = [&t](const std::string& marca, std::size_t salto) {
        const auto p = t.find(marca);
        if (p == std::string::npos) {
            t.clear();
            return false;
        }
        t.erase(0, std::min(t.size(), p + marca.size() + salto));
        return true;
    };
    auto ate = [&t](const std::string& marca) {
        const auto p = t.find(marca);
        return Limpa(p == std::string::npos ? t : t.substr(0, p));
    };
    if (!corta("AMBIENTE=", 0))
        return s;
    // Without "MODOATUAL" the rest is the environment.
    s.Ambiente = ate("MODOATUAL");
    if (!corta("MODOATUAL=", 0))
        return s;
    s.ModoAtual = ate("SCAN=");
    if (!corta("SCAN=", pular))
        return s;
    s.Scan = ate("NORMAL=");
    if (!corta("NORMAL=", pular))
        return s;
    s.Normal = ate("[Estatística]");
    return s;
}

TConfiguracaoModo lerConfiguracaoModo(const std::string& retorno) {
    TConfiguracaoModo c;
    for (const auto& linha : TManagerEdoc::linhas(retorno)) {
        const auto igual = linha.find('=');
        if (igual == std::string::npos)
            continue;
        const std::string nome = UpperCase(Trim(linha.substr(0, igual)));
        const std::string valor = Trim(linha.substr(igual + 1));
        if (nome == "NUMEROAUTOMATICO")
            c.NumeroAutomatico = valor == "1";
        else if (nome == "MODOOPERACAO")
            c.ModoOperacao = valor;
    }
    return c;
}
