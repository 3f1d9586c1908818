#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velta::office {

// The two families of word-processor files this layer reads and writes.
enum class DocumentKind {
    OpenDocumentText,  // .odt / .ott: content.xml and styles.xml
    WordprocessingML,  // .docx / .dotx: word/document.xml, headers and footers
};

// A word-processor document held in memory: the zip archive of its XML
// parts, of which the text parts are parsed. Text is searched paragraph by
// paragraph as a person reads it, so a text split over several runs of
// formatting is still found, and a replacement keeps the formatting of the
// run where the found text begins. Parts that no replacement touched are
// written back byte for byte.
class OfficeDocument {
public:
    // Throws EOfficeError naming `what` (a file name) when the bytes are not an
    // OpenDocument text nor an Office Open XML word-processing document.
    static OfficeDocument FromBytes(std::string_view bytes, const std::string& what);
    static OfficeDocument FromFile(const std::string& path);

    OfficeDocument(OfficeDocument&&) noexcept;
    OfficeDocument& operator=(OfficeDocument&&) noexcept;
    ~OfficeDocument();

    DocumentKind Kind() const;
    // The usual extension of the kind, with its dot: ".odt" or ".docx".
    const char* Extension() const;

    // Replaces every occurrence of `find` (letter case ignored unless
    // matchCase; accented Latin letters fold too) in the body, headers and
    // footers; answers how many were replaced. Replaced text is not searched
    // again. An empty `find` replaces nothing.
    int ReplaceAll(std::string_view find, std::string_view with, bool matchCase = false);

    // The merge fields left in the text: every "<<NAME>>" (a name of 1 to 64
    // characters without '<', '>' or a line break), each once, in reading order.
    std::vector<std::string> MergeFields() const;

    // The text, one line per paragraph (body first, then headers and footers).
    std::string Text() const;

    // The document file as bytes, or written to a file (EOfficeError on failure).
    std::string Bytes() const;
    void SaveToFile(const std::string& path) const;

private:
    struct Impl;
    explicit OfficeDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace velta::office
