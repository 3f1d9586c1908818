/*
 * Finds the loaded module that contains this code by asking the dynamic linker which link map
 * holds the address of OwnModulePath. The path functions read that map's name, and OwnModule keeps
 * the map to tell the module's own exports from those of other modules.
 */
#include "framework/global/OwnModule.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/os/Files.h"

namespace velta::framework {

namespace {

// The link map of the module that holds an address; null when none.
const link_map* ModuleOf(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return map;
}

const link_map* Self() {
    return ModuleOf(reinterpret_cast<const void*>(&OwnModulePath));
}

// The program's own map has an empty name.
bool IsProgram(const link_map* map) {
    return map->l_name == nullptr || map->l_name[0] == '\0';
}

}  // namespace

std::string OwnModulePath() {
    const link_map* self = Self();
    if (self == nullptr)
        return {};
    return IsProgram(self) ? os::ExecutablePath() : std::string(self->l_name);
}

std::string OwnModuleFolder() {
    const std::string path = OwnModulePath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

OwnModule::OwnModule() {
    const link_map* self = Self();
    if (self == nullptr)
        return;
    self_ = self;
    // RTLD_NOLOAD loads nothing and only adds a reference to the copy already in memory, which the
    // destructor gives back.
    handle_ =
        IsProgram(self) ? dlopen(nullptr, RTLD_NOW) : dlopen(self->l_name, RTLD_NOLOAD | RTLD_NOW);
}

OwnModule::~OwnModule() {
    if (handle_ != nullptr)
        dlclose(handle_);
}

void* OwnModule::Find(const std::string& name) const {
    if (handle_ == nullptr)
        return nullptr;
    void* address = dlsym(handle_, name.c_str());
    // dlsym on a handle also searches the module's dependencies, so a hit counts only if its
    // address lies in self_.
    if (address == nullptr || ModuleOf(address) != self_)
        return nullptr;
    return address;
}

}  // namespace velta::framework
