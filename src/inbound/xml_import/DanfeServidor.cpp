/*
 * Gets the DANFE in two requests that carry the same credentials: the first asks the server for
 * the PDF's address, the second downloads from that address once its origin equals that of the
 * base. The key is checked before anything else because it goes into both the query and the file
 * name. The file is handed to the viewer only after its first bytes have been looked at.
 */
#include "inbound/xml_import/DanfeServidor.h"

#include <fstream>

#include "framework/global/FilesShell.h"
#include "platform/net/Download.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

namespace {

bool SoDigitos(const std::string& t) {
    if (t.empty())
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string Minusculas(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return t;
}

}  // namespace

std::string OrigemUrl(const std::string& url) {
    const std::size_t esquema = url.find("://");
    if (esquema == std::string::npos)
        return {};
    const std::size_t fim = url.find_first_of("/?#", esquema + 3);
    return Minusculas(url.substr(0, fim));
}

void AbreDanfeServidor(const std::string& base, const std::string& usuario,
                       const std::string& senha,
                       const std::vector<std::pair<std::string, std::string>>& cabecalhos,
                       const std::string& chave) {
    if (chave.size() != 44 || !SoDigitos(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    const std::string esquema = OrigemUrl(base).substr(0, OrigemUrl(base).find("://"));
    if (esquema != "http" && esquema != "https")
        throw rtl::Exception("Endereço do servidor de XML inválido.");
    net::HttpRequest pedido;
    pedido.url =
        base + "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + net::PercentEncode(chave) + "&Url=1";
    for (const auto& [nome, valor] : cabecalhos)
        pedido.Header(nome, valor);
    pedido.auth = net::HttpAuth::Basic(usuario, senha);
    net::HttpClient cliente;
    const net::HttpResponse resposta = cliente.Send(pedido);
    if (!resposta.Ok())
        throw rtl::Exception("O servidor de XML respondeu " + std::to_string(resposta.status) +
                             " ao pedir o DANFE da chave " + chave + ".");
    // Trimming drops a line break around the answer, which would otherwise become part of the
    // address.
    const std::string endereco = rtl::Trim(resposta.Text());
    // The next request sends the user name and password to this address, so without the comparison
    // they would go to whatever host the answer names.
    if (OrigemUrl(endereco).empty() || OrigemUrl(endereco) != OrigemUrl(base))
        throw rtl::Exception(
            "O servidor de XML devolveu um endereço que não é dele para o DANFE: " +
            net::RedactUrl(endereco));

    net::HttpRequest arquivo;
    arquivo.url = endereco;
    arquivo.auth = pedido.auth;
    net::DownloadedFile pdf = net::Download(cliente, arquivo, chave + ".pdf");
    // The buffer starts as zeros, so a file shorter than four bytes leaves zeros in it and fails
    // the comparison.
    char inicio[5] = {};
    std::ifstream(pdf.Path(), std::ios::binary).read(inicio, 4);
    if (std::string(inicio, 4) != "%PDF")
        throw rtl::Exception("O arquivo devolvido pelo servidor de XML não é um PDF.");
    // The desktop's viewer opens it after this call: the file stays.
    pdf.Keep();
    AbreArquivo(pdf.Path());
}

}  // namespace velta::inbound
