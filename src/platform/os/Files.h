#pragma once

#include <string>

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

// The running program's file and its folder (without a trailing separator).
std::string ExecutablePath();
std::string ExecutableFolder();

}  // namespace velta::os
