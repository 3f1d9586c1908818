/*
 * Copies the PDF libraries to the common data folder and registers a COM library with
 * administrator rights. Installation copies first, then hands the copied file to the registration
 * step, which loads it to look for its registration entry point and starts the registration
 * program through the elevation front end.
 */
#include <exception>

#include "framework/global/FilesShell.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/SharedLibrary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace os = velta::os;
namespace ui = velta::ui;

namespace {

// The desktop's elevation front end (the verb "Runas").
constexpr const char* kElevationProgram = "pkexec";
// The registration program that a COM library is handed to.
constexpr const char* kRegistrationProgram = "regsvr32";

}  // namespace

// True means the elevated process was started and has ended; its exit code is not part of the
// answer. Messages are processed during the wait, so the windows keep responding.
bool ExecutaComoAdministrador(const std::string& programa,
                              const std::vector<std::string>& parametros) {
    const std::string program = os::FindProgram(programa);
    if (program.empty())
        return false;
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), parametros.begin(), parametros.end());
    const auto pid = os::StartProcess(kElevationProgram, arguments);
    if (!pid)
        return false;
    os::WaitForProcess(*pid, [] {
        ui::App().ProcessMessages();
        return true;
    });
    return true;
}

void RegistraDLL(const std::string& /*registrador*/, const std::string& dll, bool registrar,
                 bool anunciar) {
    try {
        const os::SharedLibrary library(dll);
        // A library that cannot be loaded ends the call without a message, even with `anunciar`
        // set.
        if (!library.Loaded())
            return;
        if (library.Symbol("DllRegisterServer"))
            ExecutaComoAdministrador(kRegistrationProgram, {registrar ? "/s" : "/u", dll});
        if (anunciar)
            ui::MessageDlg("DLL " + dll + " registrada com sucesso!", ui::MsgDlgType::mtInformation,
                           ui::mbOK);
    } catch (const std::exception& error) {
        ui::MessageDlg("Atenção não foi possível registrar a DLL " + dll + "\r" + error.what(),
                       ui::MsgDlgType::mtError, ui::mbOK);
    }
}

void InstalaComponentePDF(bool anunciar) {
    const std::string target = PastaDadosComuns() + "/Tavoroni";
    if (!os::ForceDirectories(target))
        throw velta::rtl::Exception("Não foi possível criar a pasta " + target);
    const std::string source = os::ExecutableFolder();
    os::CopyFile(source + "/PDFSplitMerge.DLL", target + "/PDFSplitMerge.DLL", true);
    // The copy's extension is in upper case, which makes it a different name on a case-sensitive
    // file system.
    os::CopyFile(source + "/pdfkit.dll", target + "/pdfkit.DLL", true);
    RegistraDLL(CaminhoRegsvr32(), target + "/PDFSplitMerge.DLL", true, anunciar);
}
