#pragma once

#include <string>
#include <string_view>

namespace velta::report {

// The folder of this run's preview and spool files, with a trailing "/":
// "previews/" inside the session's private temporary folder, mode 0700,
// made on first use. Throws EPrintError when it cannot be made.
std::string PreviewFolder();

// A preview (or spool) file of a job: written into PreviewFolder() under a
// new name beginning with `prefix`, opened exclusively (O_CREAT | O_EXCL |
// O_NOFOLLOW), mode 0600, so nothing planted there is written through and
// nobody else can read it. Removed when the object goes (its window
// closes); any file still there goes with the session's folder when the
// program ends (LibExit). Throws EPrintError when it cannot be written.
class PreviewFile {
public:
    PreviewFile(std::string_view prefix, std::string_view extension, std::string_view bytes);
    ~PreviewFile();
    PreviewFile(PreviewFile&& other) noexcept;
    PreviewFile& operator=(PreviewFile&& other) noexcept;
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    void Remove() noexcept;
    std::string path_;
};

}  // namespace velta::report
