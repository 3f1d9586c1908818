// INI files: any text read as sections and keys; a value written reads back
// as written, every other value as it was, or the write is refused. Input:
// the file's text, then after a NUL byte the section, key and value of the
// write separated by NUL bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;

namespace {

std::vector<std::string> Partes(std::string_view texto) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    while (partes.size() < 3) {
        const std::size_t nul = texto.find('\0', inicio);
        if (nul == std::string_view::npos)
            break;
        partes.emplace_back(texto.substr(inicio, nul - inicio));
        inicio = nul + 1;
    }
    partes.emplace_back(texto.substr(inicio));
    return partes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string caminho = "/tmp/velta-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    const std::vector<std::string> partes =
        Partes(std::string_view(reinterpret_cast<const char*>(data), size));
    std::ofstream(caminho, std::ios::binary | std::ios::trunc) << partes[0];
    fuzz::Guard([&] {
        os::IniFile ini(caminho);
        // Everything readable, by section and key.
        std::map<std::pair<std::string, std::string>, std::string> antes;
        for (const std::string& secao : ini.ReadSections())
            for (const std::string& chave : ini.ReadSection(secao))
                antes.emplace(std::pair{rtl::AnsiUpperCase(secao), rtl::AnsiUpperCase(chave)},
                              ini.ReadString(secao, chave));
        if (partes.size() < 4)
            return;
        const std::string &secao = partes[1], &chave = partes[2], &valor = partes[3];
        ini.WriteString(secao, chave, valor);
        if (ini.ReadString(secao, chave, "\x01") != valor)
            std::abort();  // written, not read back
        for (const auto& [nome, anterior] : antes) {
            if (nome == std::pair{rtl::AnsiUpperCase(secao), rtl::AnsiUpperCase(chave)})
                continue;
            if (ini.ReadString(nome.first, nome.second) != anterior)
                std::abort();  // another value changed
        }
    });
    return 0;
}
