#include "framework/global/FilesShell.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/Shell.h"
#include "platform/os/Workstation.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

namespace os = velta::os;

bool AbreArquivo(const std::string& caminho) {
    return os::FileExists(caminho) && os::ShellOpen(caminho);
}

bool ImprimeArquivo(const std::string& caminho) {
    return os::FileExists(caminho) && os::ShellPrint(caminho);
}

std::string PastaSistema() {
    return os::SystemFolder();
}

std::string PastaTemporaria() {
    return os::TemporaryFolder();
}

std::string PastaEspecial(int pasta) {
    return os::SpecialFolderPath(pasta);
}

std::string PastaDadosComuns() {
    return PastaEspecial(os::shellfolder::kCommonAppData);
}

std::string NomeArquivoValido(std::string_view texto) {
    std::string name(texto);
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '-';
    return name;
}

std::string NomeEstacao() {
    const std::string client = velta::rtl::Trim(os::GetEnvironmentVariable("ClientName"));
    const bool usable = !client.empty() && client != "Console" && client != "MS Sans Serif" &&
                        velta::rtl::Utf8Length(client) >= 4 &&
                        client.find('?') == std::string::npos &&
                        client.find("ÿ") == std::string::npos;
    if (usable)
        return velta::rtl::AnsiUpperCase(client);
    const std::string computer = os::ComputerName();
    return velta::rtl::AnsiUpperCase(computer.substr(0, velta::rtl::Utf8Offset(computer, 15)));
}

std::string LimpaLeituraCheque(std::string_view texto) {
    std::string result;
    result.reserve(texto.size());
    std::size_t pos = 0;
    while (pos < texto.size()) {
        const std::size_t start = pos;
        const char32_t c = velta::rtl::DecodeUtf8(texto, pos);
        if (std::u32string_view(U"!:<>?Çç").find(c) == std::u32string_view::npos)
            result.append(texto.substr(start, pos - start));
    }
    return result;
}
