#pragma once

#include <string>

namespace velta::os {

// A shared library loaded for as long as the object lives (dlopen/dlclose).
class SharedLibrary {
public:
    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // The address of an exported symbol; nullptr when absent or not loaded.
    void* Symbol(const std::string& name) const;
    // The loader's reason when loading failed.
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace velta::os
