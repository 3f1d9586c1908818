/*
 * Writes the titles of a TqzCobranca to a remittance file and reads a return file back, leaving
 * the record format to one bank's rules object. Both directions find a bank code, let
 * LocalizarBanco build the matching object or throw, and pass it the whole TqzCobranca with a list
 * of lines. Disk access stays here, so the bank object is handed lines, not a file. NomeArquivo
 * must be set before either call.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "boleto/engine/qzCobranca.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/Exceptions.h"

using velta::rtl::Exception;

namespace {

// Writes the lines (each ended by CR LF) into a new temporary file beside
// `caminho` and renames it into place once complete, so that a failure
// never leaves a half-written remittance under the final name.
void GravarCompleto(const std::string& caminho, const velta::rtl::TStringList& linhas) {
    std::string conteudo;
    std::size_t tamanho = 0;
    // Two extra bytes per line for CR LF: lines of 3 and 2 characters reserve 9 bytes.
    for (int i = 0; i < linhas.Count(); ++i)
        tamanho += linhas[i].size() + 2;
    conteudo.reserve(tamanho);
    for (int i = 0; i < linhas.Count(); ++i) {
        conteudo += linhas[i];
        conteudo += "\r\n";
    }
    const std::filesystem::path destino(caminho);
    // A bare name such as rem.txt has no parent path, so the temporary file becomes
    // ./.rem.txt.XXXXXX. It must share the target's directory because rename cannot cross file
    // systems.
    const std::filesystem::path pasta =
        destino.has_parent_path() ? destino.parent_path() : std::filesystem::path(".");
    std::string modelo = (pasta / ("." + destino.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's inside modelo, which from here on holds the real name that rename
    // and remove need.
    const int fd = mkstemp(modelo.data());
    if (fd < 0)
        throw Exception("Não foi possível gravar o arquivo " + caminho + ": " +
                        std::strerror(errno));
    const char* p = conteudo.data();
    std::size_t resta = conteudo.size();
    bool ok = true;
    while (resta > 0) {
        // write may accept fewer bytes than asked, so p and resta move on by n and the loop
        // repeats.
        const ssize_t n = ::write(fd, p, resta);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        resta -= static_cast<std::size_t>(n);
    }
    const int erro = errno;
    // close can report a delayed write error, so its failure also blocks the rename.
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(modelo.c_str(), caminho.c_str()) != 0)
        ok = false;
    if (!ok) {
        const int codigo = errno ? errno : erro;
        std::remove(modelo.c_str());
        throw Exception("Não foi possível gravar o arquivo " + caminho + ": " +
                        std::strerror(codigo));
    }
}

// The lines of a file ended by CR LF or LF.
velta::rtl::TStringList CarregarLinhas(const std::string& caminho) {
    std::string conteudo;
    // A file that cannot be opened yields the same result as an empty one.
    if (FILE* f = std::fopen(caminho.c_str(), "rb")) {
        char buffer[1 << 16];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            conteudo.append(buffer, n);
        std::fclose(f);
    }
    velta::rtl::TStringList linhas;
    linhas.SetText(conteudo);
    return linhas;
}

constexpr const char* kSemBanco =
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

}  // namespace

bool TqzCobranca::GerarRemessa() {
    if (titulos_.Count() == 0)
        throw Exception(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    // A test remittance stays a test; any other value becomes tmRemessa before the bank sees the
    // object.
    if (TipoMovimento != TTipoMovimento::tmRemessa &&
        TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    // The first title alone selects the bank for the whole collection.
    const std::string codigo = Z(titulos_[0].Cedente.ContaBancaria.Banco.Codigo(), 3);
    auto banco =
        LocalizarBanco(codigo, "GerarRemessa", kSemBanco,
                       "A geração de arquivo remessa para o banco %s não está disponível", codigo);
    velta::rtl::TStringList remessa;
    const bool gerou = banco->GerarRemessa(*this, remessa);
    if (gerou)
        GravarCompleto(NomeArquivo, remessa);
    return gerou;
}

bool TqzCobranca::LerRetorno() {
    // Cleared before any check, so a failed read leaves no titles from an earlier one.
    titulos_.Clear();
    if (!std::filesystem::is_regular_file(NomeArquivo))
        throw Exception(FormatarMensagem("O arquivo %s não foi localizado", {NomeArquivo}));
    const velta::rtl::TStringList retorno = CarregarLinhas(NomeArquivo);
    if (retorno.Count() < 3)
        return false;
    const std::string& primeira = retorno[0];
    std::string codigo;
    // The length of the first line picks the layout, and with it where the marker and the bank
    // code are looked for: indexes 0 to 2 for 240 characters, 76 to 78 for 400.
    if (primeira.size() == 240) {
        LayoutArquivo = TLayoutArquivo::laCNAB240;
        if (primeira[142] != '2')
            throw Exception(NomeArquivo +
                            " não é um arquivo de retorno de cobrança com layout CNAB240");
        codigo = primeira.substr(0, 3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (primeira.compare(0, 19, "02RETORNO01COBRANCA") != 0)
            throw Exception(NomeArquivo +
                            " não é um arquivo de retorno de cobrança com layout CNAB400");
        codigo = primeira.substr(76, 3);
    } else {
        LayoutArquivo = TLayoutArquivo::laOutro;
        throw Exception(NomeArquivo +
                        " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    }
    TipoMovimento = TTipoMovimento::tmRetorno;
    auto banco = LocalizarBanco(
        codigo, "LerRetorno", kSemBanco,
        "O processamento de arquivo retorno do banco %s não está disponível", codigo);
    return banco->LerRetorno(*this, retorno);
}
