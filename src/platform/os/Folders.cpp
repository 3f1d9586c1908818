#include "platform/os/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

// A session that ended with files kept for a viewer leaves this mark in its
// folder; a later session removes such a folder once the mark is a day old.
constexpr const char* kKeptMark = ".mantido-para-visualizacao";

bool Within(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto relative = file.lexically_normal().lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Removes the folders of ended sessions whose kept files are a day old.
void SweepEndedSessions(const std::string& base) {
    namespace fs = std::filesystem;
    const std::string prefix = "velta-" + std::to_string(::geteuid()) + "-";
    std::error_code error;
    for (fs::directory_iterator entry(base, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !OwnFolder(entry->path().string(), true))
            continue;
        std::error_code ignored;
        const auto marked = fs::last_write_time(entry->path() / kKeptMark, ignored);
        if (!ignored && fs::file_time_type::clock::now() - marked > std::chrono::hours(24))
            fs::remove_all(entry->path(), ignored);
    }
}

// Removes the folder but the kept files in it (and their folders); the
// folder is marked when something stays.
void RemoveKeeping(const std::filesystem::path& folder,
                   const std::vector<std::filesystem::path>& kept) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    std::vector<fs::path> inside;
    for (const fs::path& file : kept)
        if (Within(file, folder))
            inside.push_back(file.lexically_normal());
    if (inside.empty()) {
        fs::remove_all(folder, ignored);
        return;
    }
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator entry(folder, ignored), end; !ignored && entry != end;
         entry.increment(ignored))
        entries.push_back(entry->path());
    // Deepest first, so a folder is empty by the time it is reached.
    std::sort(entries.rbegin(), entries.rend());
    for (const fs::path& entry : entries) {
        const bool keep =
            std::find(inside.begin(), inside.end(), entry.lexically_normal()) != inside.end();
        if (keep)
            continue;
        fs::remove(entry, ignored);  // a folder goes only once empty
    }
    std::ofstream(folder / kKeptMark).flush();
}

// The folders made for this session, the current one last; removed when the
// process ends, but for the files kept for a viewer.
class SessionFolders {
public:
    ~SessionFolders() { RemoveAll(); }
    std::string Current() {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::string base = TemporaryBase();
        for (auto m = made_.rbegin(); m != made_.rend(); ++m)
            if (m->base == base && OwnFolder(m->path, true))
                return m->path + "/";
        SweepEndedSessions(base);
        std::string pattern =
            (base == "/" ? "" : base) + "/velta-" + std::to_string(::geteuid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a private temporary folder under " + base);
        made_.push_back({base, pattern});
        return pattern + "/";
    }
    void Keep(const std::string& path) {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::error_code ignored;
        const std::filesystem::path file = std::filesystem::absolute(path, ignored);
        for (const Made& m : made_)
            if (Within(file, m.path))
                kept_.push_back(file);
    }
    void RemoveAll() {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Made& m : made_)
            RemoveKeeping(m.path, kept_);
        made_.clear();
        kept_.clear();
    }

private:
    struct Made {
        std::string base;
        std::string path;
    };
    std::mutex mutex_;
    std::vector<Made> made_;
    std::vector<std::filesystem::path> kept_;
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

void KeepAfterSession(const std::string& path) {
    Session().Keep(path);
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
