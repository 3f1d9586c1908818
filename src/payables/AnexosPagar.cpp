#include "payables/AnexosPagar.h"

#include <fstream>
#include <sstream>

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/Shell.h"
#include "platform/rtl/Exceptions.h"

namespace velta::payables {

std::string LimpaNomeArquivo(std::string_view nome) {
    std::string limpo(nome);
    for (char& c : limpo)
        if (std::string_view("\"%*,/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    return limpo;
}

std::string NomeArquivoSeguro(std::string_view nome) {
    std::string limpo = LimpaNomeArquivo(nome);
    for (char& c : limpo)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    for (std::size_t p; (p = limpo.find("..")) != std::string::npos;)
        limpo.replace(p, 2, "_");
    return limpo.empty() ? std::string("anexo") : limpo;
}

std::string AbreAnexo(std::string_view nome, std::string_view bytes) {
    const std::string pasta = os::TemporaryFolder() + "TAVORONI";
    os::ForceDirectories(pasta);
    const std::string caminho = pasta + "/" + NomeArquivoSeguro(nome);
    if (!os::WriteNewFile(caminho, bytes))
        throw rtl::Exception("Não foi possível gravar o arquivo \"" + caminho + "\".");
    os::ShellOpen(caminho);
    return caminho;
}

std::string LeArquivoAnexo(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo)
        throw rtl::Exception("Não foi possível abrir o arquivo \"" + caminho + "\".");
    std::ostringstream bytes;
    bytes << arquivo.rdbuf();
    if (arquivo.bad())
        throw rtl::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    return bytes.str();
}

}  // namespace velta::payables
