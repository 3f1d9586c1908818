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

// Writes `bytes` to a new file at `path`, readable by its owner only: an
// entry already there (a file or a link; a link is never followed) is
// removed first, and the file is created exclusively (O_EXCL | O_NOFOLLOW),
// so nothing another user planted at the path is written through. False
// when it cannot be written (nothing half-written is left).
bool WriteNewFile(const std::string& path, std::string_view bytes);

// The running program's file and its folder (without a trailing separator).
std::string ExecutablePath();
std::string ExecutableFolder();

}  // namespace velta::os
