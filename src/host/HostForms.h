#pragma once

// The screens the host program's --form opens, as velta-host --help lists
// them: every form class of the registry with the folder of its unit and
// its caption, read from a form made for the purpose and freed at once.

#include <string>
#include <vector>

namespace velta::host {

struct RegisteredScreen {
    std::string formClass;  // TF_Name
    std::string folder;     // its unit's folder under src/ ("billing/console")
    std::string caption;    // the form's caption
    std::string failure;    // why the form could not be made (its caption then empty)
};

// Every registered form, by class name. Each form is made owned by the
// application object and freed before the next; one that cannot be made is
// listed with the error it raised.
std::vector<RegisteredScreen> ListRegisteredForms();

}  // namespace velta::host
