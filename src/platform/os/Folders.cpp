#include "platform/os/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace velta::os {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An XDG base folder: the variable when it holds an absolute path, else
// the home folder + fallback.
std::string baseFolder(const char* variable, std::string_view fallback) {
    const std::string value = environment(variable);
    if (!value.empty() && value.front() == '/')
        return withoutTrailingSlash(value);
    return HomeFolder() + "/" + std::string(fallback);
}

std::string firstDataDir() {
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty())
        dirs = "/usr/local/share";
    return withoutTrailingSlash(dirs.substr(0, dirs.find(':')));
}

// One entry of $XDG_CONFIG_HOME/user-dirs.dirs (lines such as
// XDG_DESKTOP_DIR="$HOME/Desktop"); without the entry the desktop is
// ~/Desktop and every other folder is the home folder, as xdg-user-dir does.
std::string userDir(std::string_view key) {
    std::ifstream file(baseFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = std::string(key) + "=\"";
    while (std::getline(file, line)) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const auto end = line.find('"', prefix.size());
        if (end == std::string::npos)
            continue;
        std::string value = line.substr(prefix.size(), end - prefix.size());
        if (value.rfind("$HOME", 0) == 0)
            value = HomeFolder() + value.substr(5);
        if (!value.empty() && value.front() == '/')
            return withoutTrailingSlash(value);
    }
    return key == "XDG_DESKTOP_DIR" ? HomeFolder() + "/Desktop" : HomeFolder();
}

}  // namespace

std::string HomeFolder() {
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return withoutTrailingSlash(home);
}

std::string SystemFolder() {
    return "/usr/bin";
}

std::string TemporaryFolder() {
    std::string folder = environment("TMPDIR");
    if (folder.empty() || folder.front() != '/')
        folder = "/tmp";
    folder = withoutTrailingSlash(folder);
    return folder == "/" ? folder : folder + "/";
}

std::string SpecialFolderPath(int shellFolderId) {
    using namespace shellfolder;
    switch (shellFolderId) {
        case kDesktop:
        case kDesktopDirectory:
            return userDir("XDG_DESKTOP_DIR");
        case kPersonal:
            return userDir("XDG_DOCUMENTS_DIR");
        case kMyMusic:
            return userDir("XDG_MUSIC_DIR");
        case kMyVideo:
            return userDir("XDG_VIDEOS_DIR");
        case kMyPictures:
            return userDir("XDG_PICTURES_DIR");
        case kTemplates:
            return userDir("XDG_TEMPLATES_DIR");
        case kAppData:
            return baseFolder("XDG_CONFIG_HOME", ".config");
        case kLocalAppData:
            return baseFolder("XDG_DATA_HOME", ".local/share");
        case kInternetCache:
            return baseFolder("XDG_CACHE_HOME", ".cache");
        case kCommonAppData:
            return firstDataDir();
        case kSystem:
            return SystemFolder();
        case kProfile:
            return HomeFolder();
        default:
            return {};
    }
}

}  // namespace velta::os
