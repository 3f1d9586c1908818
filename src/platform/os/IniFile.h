#pragma once

#include <string>
#include <vector>

namespace velta::os {

// An INI file: string values under named keys in named sections, names
// matched without regard to case, values read trimmed (a pair of quotes
// around a value is removed). Every call reads the file afresh and every
// write goes to disk at once, so two programs sharing a file see each
// other's changes.
//
// A write keeps everything else as it stands: other sections and keys,
// comments, blank lines, the order and the line endings. A line without
// "=" inside a section, or any line before the first section, is kept
// verbatim and ignored; a last line ending in a carriage return alone keeps
// it. The file (and its folder) is created on the first
// write; it is written to a file beside it and renamed over it, never left
// half-written. A value that does not look like a number reaches the caller
// as text; converting it is the caller's business.
class IniFile {
public:
    // mode: the permissions of a file this object creates (an existing file
    // keeps its own).
    explicit IniFile(std::string path, unsigned mode = 0644);

    const std::string& FileName() const noexcept { return path_; }

    // The value, or `fallback` when the file, the section or the key is
    // missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback = {}) const;
    // What is written reads back the same: a section name with "]", blanks
    // at its ends or a line break, and a key that is empty, has "=", blanks
    // at its ends or a line break, or starts with ";", "#" or "[", are
    // refused (rtl::Exception); so is a value with a line break. A value
    // with blanks at its ends or between quotes is written between quotes.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    // Section names and the key names of one section, in file order.
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;

    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);

private:
    std::string path_;
    unsigned mode_;
};

// Writes the text to the path through a file beside it, renamed over it
// (fsync first); a new file gets `mode`, an existing one keeps its own.
void WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode);

}  // namespace velta::os
