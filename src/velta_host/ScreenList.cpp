#include "velta_host/ScreenList.h"

#include <dlfcn.h>

#include <map>
#include <stdexcept>

#include "database/demo/DemoDatabase.h"
#include "host/VeltaExports.h"
#include "velta_host/HostDatabase.h"
#include "velta_host/Library.h"
#include "velta_host/TemporaryFile.h"

namespace velta::host_program {

namespace {

void Collect(const char* formClass, const char* folder, const char* caption, const char* failure,
             void* context) {
    static_cast<std::vector<Screen>*>(context)->push_back(
        {formClass != nullptr ? formClass : "", folder != nullptr ? folder : "",
         caption != nullptr ? caption : "", failure != nullptr ? failure : ""});
}

}  // namespace

std::vector<Screen> RegisteredScreens(const std::string& library,
                                      const std::string& schemaTemplate) {
    const TemporaryFile file("velta-screens");
    database::demo::CreateDemoDatabase(file.path(), "VELTA", schemaTemplate);
    HostDatabase database(file.path());
    Library loaded(library);
    if (loaded.velta_host_lista_formularios == nullptr)
        throw std::runtime_error(library + " lacks the export velta_host_lista_formularios");
    database.WriteSession({{"SERVER NAME", file.path()},
                           {"USER NAME", "VELTA"},
                           {"LANGUAGE", "1"},
                           {"DEFAULT COMPANY", "1"}});
    loaded.DBSync(nullptr, database.handle(), nullptr);
    std::vector<Screen> screens;
    const int count = loaded.velta_host_lista_formularios(Collect, &screens);
    loaded.LibExit();
    if (count < 0)
        throw std::runtime_error("the library's registry of screens could not be read");
    return screens;
}

std::string ScreenListText(const std::vector<Screen>& screens) {
    std::map<std::string, std::vector<const Screen*>> groups;
    for (const Screen& screen : screens) {
        const std::string& folder = screen.folder;
        groups[folder.empty() ? "(other)" : folder.substr(0, folder.find('/'))].push_back(&screen);
    }
    std::string text = "Screens that --form opens (" + std::to_string(screens.size()) +
                       ", from the library's registry), by subsystem:\n";
    for (const auto& [subsystem, members] : groups) {
        text += "\n  " + subsystem + "\n";
        for (const Screen* screen : members) {
            std::string line = "    " + screen->formClass;
            line.resize(std::max<std::size_t>(line.size() + 1, 46), ' ');
            line += screen->failure.empty() ? "'" + screen->caption + "'"
                                            : "(does not open: " + screen->failure + ")";
            if (screen->folder.find('/') != std::string::npos)
                line += "  [" + screen->folder + "]";
            text += line + "\n";
        }
    }
    return text;
}

}  // namespace velta::host_program
