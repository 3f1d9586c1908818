// The SafeTrace send plug-in: envioXML(url, xml, user, password) POSTs the
// XML (Windows-1252, as given) to the URL with HTTP Basic and answers the
// service's reply body; a transport failure or an HTTP status other than
// 2xx answers a text that holds "FALHA". Texts in and out are 8-bit
// Windows-1252; the answer stays valid until the thread's next call.

#include <curl/curl.h>

#include <string>

namespace {

std::size_t Junta(char* dados, std::size_t tamanho, std::size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

std::string Envia(const char* url, const char* xml, const char* usuario, const char* senha) {
    if (url == nullptr || xml == nullptr || usuario == nullptr || senha == nullptr)
        return "FALHA: argumentos ausentes";
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return "FALHA: sem cliente HTTP";
    std::string corpo;
    char erro[CURL_ERROR_SIZE] = {0};
    curl_slist* cabecalhos =
        curl_slist_append(nullptr, "Content-Type: application/xml; charset=windows-1252");
    curl_easy_setopt(curl, CURLOPT_URL, url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(curl, CURLOPT_USERNAME, usuario);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, senha);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, xml);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Junta);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &corpo);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 60000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode codigo = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
    if (codigo != CURLE_OK)
        return std::string("FALHA na comunica\xe7\xe3o: ") +
               (erro[0] != '\0' ? erro : curl_easy_strerror(codigo));
    if (status < 200 || status > 299)
        return "FALHA HTTP " + std::to_string(status) + (corpo.empty() ? "" : ": " + corpo);
    return corpo;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* url,
                                                                       const char* xml,
                                                                       const char* usuario,
                                                                       const char* senha) {
    thread_local std::string resposta;
    try {
        resposta = Envia(url, xml, usuario, senha);
    } catch (...) {
        resposta = "FALHA: erro interno do plug-in";
    }
    return resposta.c_str();
}
