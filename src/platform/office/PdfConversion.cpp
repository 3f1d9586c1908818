#include "platform/office/PdfConversion.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/office/OfficeError.h"
#include "platform/office/Programs.h"
#include "platform/os/Folders.h"
#include "platform/os/Process.h"

namespace velta::office {
namespace {

namespace fs = std::filesystem;

// A private folder removed with everything in it when it leaves scope.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = os::TemporaryFolder() + "velta-pdf-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw EOfficeError("Não foi possível criar uma pasta temporária para a conversão");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

std::string LibreOfficeProgram() {
    const std::string& configured = Programs().libreoffice;
    if (!configured.empty())
        return os::FindProgram(configured);
    for (const char* name : {"libreoffice", "soffice"}) {
        std::string path = os::FindProgram(name);
        if (!path.empty())
            return path;
    }
    return {};
}

bool LibreOfficeAvailable() {
    return !LibreOfficeProgram().empty();
}

std::string ConvertToPdf(const std::string& documentPath) {
    const std::string program = LibreOfficeProgram();
    if (program.empty())
        throw EOfficeError(
            "O LibreOffice não está instalado: o documento não pode ser convertido em PDF.");
    if (!fs::is_regular_file(documentPath))
        throw EOfficeError("Documento não encontrado: " + documentPath);
    ScratchFolder scratch;
    const fs::path profile = scratch.Path() / "profile";
    const fs::path outDir = scratch.Path() / "out";
    fs::create_directories(outDir);
    const auto result =
        RunProgram(program,
                   {"--headless", "--norestore", "--nologo",
                    "-env:UserInstallation=file://" + profile.string(), "--convert-to", "pdf",
                    "--outdir", outDir.string(), fs::absolute(documentPath).string()},
                   std::chrono::minutes(3));
    const fs::path pdf = outDir / (fs::path(documentPath).stem().string() + ".pdf");
    if (!result || result->exitCode != 0 || !fs::is_regular_file(pdf)) {
        std::string detail = result ? result->output : "o programa não pôde ser iniciado";
        while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' '))
            detail.pop_back();
        throw EOfficeError("O LibreOffice não converteu " + documentPath + " em PDF" +
                           (detail.empty() ? "" : ": " + detail));
    }
    std::ifstream in(pdf, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace velta::office
