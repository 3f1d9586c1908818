#include "platform/os/Preferences.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/os/Folders.h"
#include "platform/os/IniFile.h"

namespace velta::os {

PreferenceStore::PreferenceStore() : path_(DefaultPath()) {}

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

std::string PreferenceStore::DefaultPath() {
    return SpecialFolderPath(shellfolder::kAppData) + "/velta/preferencias.ini";
}

void PreferenceStore::PrepareFolder() const {
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (folder.empty() || std::filesystem::exists(folder))
        return;
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
}

std::string PreferenceStore::ReadString(const std::string& keyPath, const std::string& name) const {
    return IniFile(path_, 0600).ReadString(keyPath, name);
}

void PreferenceStore::WriteString(const std::string& keyPath, const std::string& name,
                                  const std::string& value) {
    PrepareFolder();
    IniFile(path_, 0600).WriteString(keyPath, name, value);
}

bool PreferenceStore::ValueExists(const std::string& keyPath, const std::string& name) const {
    return IniFile(path_, 0600).ValueExists(keyPath, name);
}

void PreferenceStore::DeleteValue(const std::string& keyPath, const std::string& name) {
    IniFile(path_, 0600).DeleteKey(keyPath, name);
}

}  // namespace velta::os
