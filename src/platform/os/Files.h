#pragma once

#include <string>
#include <string_view>

namespace velta::os {

// A file (anything but a folder) exists at the path.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Creates the folder with every missing parent; true when the folder exists
// afterwards.
bool ForceDirectories(const std::string& path);

// Copies a file. With failIfExists an existing target is kept and the answer
// is false; a missing source or a write fault also answers false.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);

// Writes `bytes` to a new file at `path`, readable by its owner only. The
// bytes go to a file created exclusively under a name nobody can foresee
// beside the target, which then replaces whatever was at the path (a file,
// a link: a link is never followed), so nothing another user planted there
// is written through and nothing half-written is left. False when it cannot
// be written.
bool WriteNewFile(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to the open file `fd`; false on a write fault.
bool WriteAll(int fd, std::string_view bytes);

// The running program's file and its folder (without a trailing separator).
std::string ExecutablePath();
std::string ExecutableFolder();

}  // namespace velta::os
