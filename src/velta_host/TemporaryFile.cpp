#include "velta_host/TemporaryFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace velta::host_program {

TemporaryFile::TemporaryFile(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX.db")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), 3);
    if (fd < 0)
        throw std::runtime_error("cannot create a file in " +
                                 std::filesystem::temp_directory_path().string());
    close(fd);
    path_ = buffer.data();
}

TemporaryFile::~TemporaryFile() {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::remove((path_ + suffix).c_str());
}

}  // namespace velta::host_program
