#include "platform/report/support/PreviewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// The folder must be a real folder of this user that only this user may enter.
bool PrivateFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::string PreviewFolder() {
    std::string session;
    try {
        session = os::TemporaryFolder();
    } catch (const std::system_error& e) {
        throw EPrintError(std::string("cannot make the folder of the preview files: ") + e.what());
    }
    const std::string folder = session + "previews";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw EPrintError("cannot make the folder of the preview files '" + folder +
                          "': " + Reason(errno));
    if (!PrivateFolder(folder))
        throw EPrintError("the folder of the preview files '" + folder +
                          "' is not a private folder of this user");
    return folder + "/";
}

PreviewFile::PreviewFile(std::string_view prefix, std::string_view extension,
                         std::string_view bytes) {
    static std::atomic<unsigned> serial{0};
    const std::string folder = PreviewFolder();
    const std::string stem = folder + std::string(prefix) + "-" + std::to_string(::getpid()) + "-";
    int fd = -1;
    std::string path;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        path = stem + std::to_string(++serial) + std::string(extension);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw EPrintError("could not write the preview to '" + path + "': " + Reason(errno));
    const bool written = os::WriteAll(fd, bytes);
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        throw EPrintError("could not write the preview to '" + path + "': " + Reason(error));
    }
    path_ = std::move(path);
}

PreviewFile::~PreviewFile() {
    Remove();
}

PreviewFile::PreviewFile(PreviewFile&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

PreviewFile& PreviewFile::operator=(PreviewFile&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void PreviewFile::Remove() noexcept {
    if (!path_.empty())
        ::unlink(path_.c_str());
    path_.clear();
}

}  // namespace velta::report
