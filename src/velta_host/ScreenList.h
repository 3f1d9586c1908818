#pragma once

// The screens --form opens, as --help lists them: the library's registry of
// form classes (velta_host_lista_formularios), read on a demo database of
// its own that lives for the listing, grouped by subsystem.

#include <string>
#include <vector>

namespace velta::host_program {

struct Screen {
    std::string formClass;
    std::string folder;   // its unit's folder under src/ ("billing/console")
    std::string caption;  // empty when it could not be made
    std::string failure;  // why it could not be made
};

// Loads `library`, makes a temporary demo database (from the schema template
// `schemaTemplate` when not empty), hands it over and reads the registry.
// Raises std::runtime_error when the library does not load or lacks the
// export.
std::vector<Screen> RegisteredScreens(const std::string& library,
                                      const std::string& schemaTemplate);

// The list for --help: a heading per subsystem (the folder's first part),
// then each screen's class, caption and folder, by class name.
std::string ScreenListText(const std::vector<Screen>& screens);

}  // namespace velta::host_program
