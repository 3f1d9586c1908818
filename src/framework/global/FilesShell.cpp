#include "framework/global/FilesShell.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/Shell.h"
#include "platform/os/Workstation.h"
#include "platform/report/support/PrintFolder.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"

namespace os = velta::os;

std::string FalhaAoAbrirArquivo(const std::string& caminho) {
    if (!os::FileExists(caminho))
        return "O arquivo " + caminho + " não foi encontrado.";
    const os::ShellAnswer resposta = os::ShellOpen(caminho);
    if (resposta)
        return {};
    return "O arquivo " + caminho + " não pôde ser aberto: " + resposta.Reason() + ".";
}

bool AbreArquivo(const std::string& caminho) {
    if (!os::FileExists(caminho))
        return false;
    const std::string falha = FalhaAoAbrirArquivo(caminho);
    if (falha.empty())
        return true;
    velta::ui::MessageDlg(falha, velta::ui::MsgDlgType::mtWarning, velta::ui::mbOK);
    return false;
}

bool ImprimeArquivo(const std::string& caminho) {
    if (!os::FileExists(caminho))
        return false;
    const std::string pasta = velta::report::PrintFolder();
    if (pasta.empty())
        return os::ShellPrint(caminho);
    std::ifstream arquivo(caminho, std::ios::binary);
    const std::string dados{std::istreambuf_iterator<char>(arquivo),
                            std::istreambuf_iterator<char>()};
    velta::report::WriteToPrintFolder(pasta, dados, std::filesystem::path(caminho).stem().string());
    return true;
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
