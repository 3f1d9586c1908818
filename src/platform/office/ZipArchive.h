#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velta::office {

// The entries of a zip archive, read whole into memory and written back in
// the same order. A stored (uncompressed) entry stays stored, which an
// OpenDocument file needs for its first entry "mimetype".
class ZipArchive {
public:
    struct Entry {
        std::string name;
        std::string data;
        bool stored = false;  // kept uncompressed
    };

    // Throws EOfficeError naming `what` when the bytes are not a zip archive.
    static ZipArchive Read(std::string_view bytes, const std::string& what);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The entry of that exact name, or null.
    const Entry* Find(std::string_view name) const;
    // Replaces the data of an existing entry; false when there is none.
    bool Replace(std::string_view name, std::string data);
    // Appends an entry (a name ending in "/" is a folder).
    void Add(Entry entry) { entries_.push_back(std::move(entry)); }

    // The archive as bytes.
    std::string Write() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace velta::office
