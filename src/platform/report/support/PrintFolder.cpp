#include "platform/report/support/PrintFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

// Letters, digits, "-", "_" and "." of the title; anything else becomes "_".
std::string SafeName(std::string_view title) {
    std::string name;
    for (char c : title.substr(0, 60)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        name += keep ? c : '_';
    }
    while (!name.empty() && name.front() == '.')
        name.erase(0, 1);
    return name.empty() ? std::string("job") : name;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Creates the file exclusively and writes all of `data`; false when the name
// is taken. Throws on any other fault.
bool WriteExclusive(const std::string& path, std::string_view data, const std::string& folder) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST)
        return false;
    if (fd < 0)
        throw EPrintError("the print folder '" + folder +
                          "' cannot be written: " + std::strerror(errno));
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            throw EPrintError("the print folder '" + folder +
                              "' cannot be written: " + std::strerror(error));
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0)
        throw EPrintError("the print folder '" + folder +
                          "' cannot be written: " + std::strerror(errno));
    return true;
}

// Whether something in the folder holds the name.
bool Holds(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

}  // namespace

std::string PrintFolder() {
    const char* folder = std::getenv("VELTA_PRINT_FOLDER");
    return folder != nullptr ? std::string(folder) : std::string();
}

std::string WriteToPrintFolder(const std::string& folder, std::string_view data,
                               std::string_view title, std::string_view picture,
                               PrintFolderNames* last) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder))
            throw EPrintError("the print folder '" + folder + "' cannot be created" +
                              (error ? ": " + error.message() : std::string()));
    }
    const bool pdf = data.substr(0, 5) == "%PDF-";
    const std::string base = (std::filesystem::path(folder) / (Stamp() + "-")).string();
    const std::string name = SafeName(title);
    auto stemOf = [&](int serial) { return base + std::to_string(serial) + "-" + name; };
    // A serial is taken when a job's file holds it under either ending; the
    // ending this job writes is looked up first (a job of printer codes with
    // its picture holds both, so a taken serial costs one look-up).
    const char* const own = pdf ? ".pdf" : ".prn";
    const char* const other = pdf ? ".prn" : ".pdf";
    auto taken = [&](int serial) {
        const std::string stem = stemOf(serial);
        return Holds(stem + own) || Holds(stem + other);
    };
    const bool withPicture = !pdf && !picture.empty();
    int first = 1;
    const bool next = last != nullptr && last->serial > 0 && last->stem == base;
    if (next) {
        // The caller's last job had the serial before.
        first = last->serial + 1;
    } else if (taken(1)) {
        // The serials of a second are given in order: the first free one is
        // found by doubling, then halving, instead of trying every one
        // before it (a burst of jobs in one second would cost each job a
        // pass over the jobs before it). The exclusive creates below still
        // settle a race.
        int low = 1, high = 2;
        while (high < 100000 && taken(high)) {
            low = high;
            high *= 2;
        }
        while (high - low > 1) {
            const int middle = low + (high - low) / 2;
            (taken(middle) ? low : high) = middle;
        }
        first = high;
    }
    for (int serial = first; serial < 100000; ++serial) {
        const std::string stem = stemOf(serial);
        const std::string path = stem + own;
        if (withPicture) {
            // The picture first: a serial whose picture is there is another
            // job's, and the codes, once written, find their picture beside
            // them.
            if (!WriteExclusive(stem + ".pdf", picture, folder))
                continue;
            bool written = false;
            try {
                written = WriteExclusive(path, data, folder);
            } catch (...) {
                ::unlink((stem + ".pdf").c_str());
                throw;
            }
            if (!written) {
                ::unlink((stem + ".pdf").c_str());
                continue;
            }
        } else {
            if (next && Holds(stem + other))
                continue;
            if (!WriteExclusive(path, data, folder))
                continue;
        }
        if (last != nullptr) {
            last->stem = base;
            last->serial = serial;
        }
        return path;
    }
    throw EPrintError("the print folder '" + folder + "' has no free name for the job");
}

}  // namespace velta::report
