#include <filesystem>

#include "framework/global/FilesShell.h"
#include "platform/os/Files.h"
#include "platform/os/PdfMerge.h"
#include "platform/os/SharedLibrary.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace {

// The files of the Windows PDF split-and-merge component. Merging is built
// into this library (platform/os, qpdf), so these names are always there.
bool isPdfComponent(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return velta::rtl::SameText(name, "PDFSplitMerge.DLL") ||
           velta::rtl::SameText(name, "pdfkit.dll");
}

}  // namespace

bool DLLDisponivel(const std::string& caminho) {
    return isPdfComponent(caminho) || velta::os::SharedLibrary(caminho).Loaded();
}

std::string CaminhoRegsvr32() {
    const std::string path = PastaSistema() + "/regsvr32.exe";
    return velta::os::FileExists(path) ? path : std::string();
}

std::string MesclaPDFs(const velta::rtl::TStringList& lista, std::string_view nome) {
    const std::string output = PastaTemporaria() + std::string(nome);
    velta::os::MergePdfFiles(std::vector<std::string>(lista.begin(), lista.end()), output);
    return output;
}
