#include "platform/ui/FormRegistry.h"

#include <algorithm>
#include <map>

namespace velta::ui {

namespace {

// Filled while the library's statics start, read afterwards.
std::map<std::string, FormFactory>& Registry() {
    static std::map<std::string, FormFactory> registry;
    return registry;
}

}  // namespace

bool RegisterFormClass(const char* name, FormFactory create) {
    Registry().emplace(name, create);
    return true;
}

std::vector<FormClass> RegisteredFormClasses() {
    std::vector<FormClass> list;
    for (const auto& [name, create] : Registry())
        list.push_back({name, create});
    return list;
}

}  // namespace velta::ui
