#include "platform/net/CurlSupport.h"

#include <mutex>
#include <new>

namespace velta::net::detail {

void GlobalCurlInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void HeaderList::Append(const std::string& line) {
    curl_slist* next = curl_slist_append(list, line.c_str());
    if (!next)
        throw std::bad_alloc();
    list = next;
}

void ApplyTls(CURL* curl, const TlsSettings& tls) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!tls.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, tls.caFile.c_str());
    if (!tls.clientCertificate.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, tls.clientCertificate.c_str());
        curl_easy_setopt(
            curl, CURLOPT_SSLCERTTYPE,
            tls.clientCertificateType.empty() ? "P12" : tls.clientCertificateType.c_str());
        if (!tls.clientKey.empty())
            curl_easy_setopt(curl, CURLOPT_SSLKEY, tls.clientKey.c_str());
        if (!tls.clientPassword.empty())
            curl_easy_setopt(curl, CURLOPT_KEYPASSWD, tls.clientPassword.c_str());
    }
}

namespace {

std::string Masked(std::string text, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        if (secret.empty())
            continue;
        for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

}  // namespace

ENetError TransportError(CURLcode code, const char* curlText, const std::string& address,
                         const std::vector<std::string>& secrets) {
    std::string detail =
        Masked(curlText && *curlText ? curlText : curl_easy_strerror(code), secrets);
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return ENetError(NetErrorKind::Refused,
                             "Conexão recusada por " + address + " (" + detail + ")");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return ENetError(NetErrorKind::UnknownHost,
                             "Servidor desconhecido: " + address + " (" + detail + ")");
        case CURLE_OPERATION_TIMEDOUT:
            return ENetError(NetErrorKind::Timeout,
                             "Tempo esgotado na comunicação com " + address + " (" + detail + ")");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return ENetError(NetErrorKind::Tls,
                             "Falha na conexão segura com " + address + " (" + detail + ")");
        case CURLE_RECV_ERROR:
            if (detail.find("SSL") != std::string::npos)
                return ENetError(NetErrorKind::Tls,
                                 "Falha na conexão segura com " + address + " (" + detail + ")");
            [[fallthrough]];
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return ENetError(
                NetErrorKind::Closed,
                "A conexão com " + address + " foi encerrada sem resposta (" + detail + ")");
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return ENetError(NetErrorKind::BadRequest,
                             "Endereço inválido: " + address + " (" + detail + ")");
        case CURLE_LOGIN_DENIED:
            return ENetError(NetErrorKind::Refusal,
                             "Autenticação recusada por " + address + " (" + detail + ")");
        default:
            return ENetError(NetErrorKind::Other,
                             "Falha na comunicação com " + address + " (" + detail + ")");
    }
}

}  // namespace velta::net::detail
