#pragma once

// The module that holds the library's own code: libvelta.so when a host
// loaded it, or the program itself when the library's code is linked into
// it (tests, tools).

#include <string>

namespace velta::framework {

// The module's file ("" when it cannot be told) and its folder.
std::string OwnModulePath();
std::string OwnModuleFolder();

// A reference to the module for looking up its exported routines, released
// with the object.
class OwnModule {
public:
    OwnModule();
    ~OwnModule();
    OwnModule(const OwnModule&) = delete;
    OwnModule& operator=(const OwnModule&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // The routine of that exact name exported by the module itself (not by a
    // module it depends on); null when there is none.
    void* Find(const std::string& name) const;

private:
    const void* self_ = nullptr;  // the module's link map
    void* handle_ = nullptr;
};

}  // namespace velta::framework
