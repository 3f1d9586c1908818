#include "platform/ui/FormRegistry.h"

#include <algorithm>
#include <map>

namespace velta::ui {

namespace {

// Filled while the library's statics start, read afterwards.
std::map<std::string, FormClass>& Registry() {
    static std::map<std::string, FormClass> registry;
    return registry;
}

}  // namespace

bool RegisterFormClass(const char* name, FormFactory create, const char* folder) {
    Registry().emplace(name, FormClass{name, create, folder != nullptr ? folder : ""});
    return true;
}

std::vector<FormClass> RegisteredFormClasses() {
    std::vector<FormClass> list;
    for (const auto& [name, form] : Registry())
        list.push_back(form);
    return list;
}

}  // namespace velta::ui
