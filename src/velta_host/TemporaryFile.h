#pragma once

#include <string>

namespace velta::host_program {

// A new empty file in the temporary folder, removed (with the database's
// journal files) when the object goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& stem);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace velta::host_program
