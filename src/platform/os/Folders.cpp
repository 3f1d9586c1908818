#include "platform/os/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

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

// A real folder (not a link) of this user that nobody else may write.
bool OwnFolder(const std::string& path, bool privateToUser) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return !privateToUser || (info.st_mode & 077) == 0;
}

// Where the session's folder is made.
std::string TemporaryBase() {
    std::string runtime = withoutTrailingSlash(environment("XDG_RUNTIME_DIR"));
    if (!runtime.empty() && runtime.front() == '/' && OwnFolder(runtime, true))
        return runtime;
    std::string folder = withoutTrailingSlash(environment("TMPDIR"));
    if (folder.empty() || folder.front() != '/')
        folder = "/tmp";
    return folder;
}

// The folders made for this session, the current one last; removed when the
// process ends.
class SessionFolders {
public:
    ~SessionFolders() { RemoveAll(); }
    std::string Current() {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::string base = TemporaryBase();
        for (auto m = made_.rbegin(); m != made_.rend(); ++m)
            if (m->base == base && OwnFolder(m->path, true))
                return m->path + "/";
        std::string pattern =
            (base == "/" ? "" : base) + "/velta-" + std::to_string(::geteuid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a private temporary folder under " + base);
        made_.push_back({base, pattern});
        return pattern + "/";
    }
    void RemoveAll() {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Made& m : made_) {
            std::error_code ignored;
            std::filesystem::remove_all(m.path, ignored);
        }
        made_.clear();
    }

private:
    struct Made {
        std::string base;
        std::string path;
    };
    std::mutex mutex_;
    std::vector<Made> made_;
};

SessionFolders& Session() {
    static SessionFolders folders;
    return folders;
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
    return Session().Current();
}

void RemoveTemporaryFolder() {
    Session().RemoveAll();
}

std::string ConfigurationFolder() {
    const std::string folder = baseFolder("XDG_CONFIG_HOME", ".config") + "/velta";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "cannot make " + folder);
    if (!OwnFolder(folder, false))
        throw std::system_error(EACCES, std::generic_category(),
                                folder + " is not a folder of this user");
    ::chmod(folder.c_str(), 0700);
    return folder;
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
