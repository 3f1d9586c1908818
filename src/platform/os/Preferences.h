#pragma once

#include <string>

namespace velta::os {

// The per-user preference store in place of the registry's current-user
// keys: $XDG_CONFIG_HOME/velta/preferencias.ini (~/.config when unset), one
// section per key path ("Software\Tavoroni\preferencias\..."), one INI key
// per value name; names are matched without regard to case. The file is
// private to the user (mode 0600, folder 0700) and written aside and renamed.
class PreferenceStore {
public:
    // The store of the current user (the path is taken when constructed).
    PreferenceStore();
    explicit PreferenceStore(std::string path);

    static std::string DefaultPath();
    const std::string& Path() const noexcept { return path_; }

    // The value, empty when the key path or the value is missing.
    std::string ReadString(const std::string& keyPath, const std::string& name) const;
    // Creates the key path when missing.
    void WriteString(const std::string& keyPath, const std::string& name, const std::string& value);
    bool ValueExists(const std::string& keyPath, const std::string& name) const;
    void DeleteValue(const std::string& keyPath, const std::string& name);

private:
    void PrepareFolder() const;
    std::string path_;
};

}  // namespace velta::os
