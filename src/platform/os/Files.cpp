#include "platform/os/Files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace velta::os {

bool FileExists(const std::string& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool ForceDirectories(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code error;
    fs::create_directories(path, error);
    return DirectoryExists(path);
}

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
    if (!FileExists(from))
        return false;
    std::error_code error;
    const auto options =
        failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(from, to, options, error) && !error;
}

std::string ExecutablePath() {
    std::error_code error;
    const auto path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string ExecutableFolder() {
    return fs::path(ExecutablePath()).parent_path().string();
}

}  // namespace velta::os
