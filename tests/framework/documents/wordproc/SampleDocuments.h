/*
 * Builds word-processor packages in memory and gives small file helpers to store them. Docx and
 * Odt turn the same paragraph lists into XML through WordParagraphs and OdfParagraphs, which
 * escape the text of the runs and alternate plain and bold, then pack the parts with
 * office::ZipArchive and return the bytes. A test passes those bytes straight to a reader, or
 * writes them with WriteFile into a TempFolder when a program needs a path.
 */
#pragma once

// Small word-processor files for the tests: an Office Open XML document and
// an OpenDocument text whose paragraphs are given as runs of text (each run
// its own piece of formatting, so that a merge field can be split over
// runs), with an optional header. Shared by the test folders that merge
// document models.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/office/ZipArchive.h"

namespace velta::testdocs {

using Paragraphs = std::vector<std::vector<std::string>>;

// Covers the three characters that matter in element text: <<A>> becomes &lt;&lt;A&gt;&gt;. Quotes
// are left alone, so the result does not suit attribute values.
inline std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Runs alternate between plain and bold, starting plain in each paragraph: {"<<NO", "ME>>"} gives
// a plain run and a bold one, with the field cut between them. An empty paragraph still yields an
// empty w:p.
inline std::string WordParagraphs(const Paragraphs& paragraphs) {
    std::string xml;
    for (const auto& runs : paragraphs) {
        xml += "<w:p>";
        bool bold = false;
        for (const std::string& run : runs) {
            xml += "<w:r>";
            if (bold)
                xml += "<w:rPr><w:b/></w:rPr>";
            // Without xml:space="preserve" a word processor may drop blanks at the ends of a run,
            // such as the one closing "Prezado ".
            xml += "<w:t xml:space=\"preserve\">" + Escape(run) + "</w:t></w:r>";
            bold = !bold;
        }
        xml += "</w:p>";
    }
    return xml;
}

// An Office Open XML (.docx) document.
inline std::string Docx(const Paragraphs& body, const Paragraphs& header = {}) {
    // Used for both the document and the header part; the r prefix is needed by the r:id of the
    // header reference.
    const std::string ns =
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    office::ZipArchive zip;
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
    // A part's type is declared here just when the part is added below, so the package never names
    // a header it lacks.
    if (!header.empty())
        types +=
            "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
    types += "</Types>";
    zip.Add({"[Content_Types].xml", types});
    zip.Add({"_rels/.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
             "<Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
             "officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
             "</Relationships>"});
    std::string sect;
    if (!header.empty()) {
        // Relationship ids are local to their .rels file, so this rId1 does not clash with the
        // rId1 of _rels/.rels that leads to the document.
        zip.Add({"word/_rels/document.xml.rels",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                 "<Relationships "
                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                 "officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
                 "</Relationships>"});
        zip.Add({"word/header1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:hdr " + ns +
                                         ">" + WordParagraphs(header) + "</w:hdr>"});
        // Ties the header to the section through rId1. The format wants the section properties as
        // the last child of w:body, which is why sect is appended after the paragraphs.
        sect = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/></w:sectPr>";
    }
    zip.Add({"word/document.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + ns +
                                      "><w:body>" + WordParagraphs(body) + sect +
                                      "</w:body></w:document>"});
    return zip.Write();
}

// Odd-numbered runs, counting from 0, sit in a bold span and the others directly in the paragraph,
// so {"<<NO", "ME>>"} leaves the field partly outside and partly inside a span.
inline std::string OdfParagraphs(const Paragraphs& paragraphs) {
    std::string xml;
    for (const auto& runs : paragraphs) {
        xml += "<text:p text:style-name=\"Standard\">";
        bool span = false;
        for (const std::string& run : runs) {
            xml += span ? "<text:span text:style-name=\"T1\">" + Escape(run) + "</text:span>"
                        : Escape(run);
            span = !span;
        }
        xml += "</text:p>";
    }
    return xml;
}

// An OpenDocument text (.odt): "mimetype" first and stored.
inline std::string Odt(const Paragraphs& body, const Paragraphs& header = {}) {
    const std::string ns =
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "office:version=\"1.2\"";
    office::ZipArchive zip;
    // Must stay the first Add, and true stores it uncompressed, so that the type can be read at a
    // fixed place in the file.
    zip.Add({"mimetype", "application/vnd.oasis.opendocument.text", true});
    zip.Add({"META-INF/manifest.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<manifest:manifest "
             "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
             "manifest:version=\"1.2\">"
             "<manifest:file-entry manifest:full-path=\"/\" "
             "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
             "<manifest:file-entry manifest:full-path=\"content.xml\" "
             "manifest:media-type=\"text/xml\"/>"
             "<manifest:file-entry manifest:full-path=\"styles.xml\" "
             "manifest:media-type=\"text/xml\"/>"
             "</manifest:manifest>"});
    // Defines T1, the bold style that the spans of OdfParagraphs refer to; both must keep the same
    // name.
    zip.Add({"content.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " + ns +
                 "><office:automatic-styles><style:style style:name=\"T1\" "
                 "style:family=\"text\"><style:text-properties "
                 "fo:font-weight=\"bold\"/></style:style></"
                 "office:automatic-styles><office:body><office:text>" +
                 OdfParagraphs(body) + "</office:text></office:body></office:document-content>"});
    // In OpenDocument a header belongs to a master page and not to the text, so it goes into
    // styles.xml. That part is written without a header too, because the manifest lists it.
    std::string masterStyles;
    if (!header.empty())
        masterStyles =
            "<office:master-styles><style:master-page style:name=\"Standard\" "
            "style:page-layout-name=\"pm1\"><style:header>" +
            OdfParagraphs(header) + "</style:header></style:master-page></office:master-styles>";
    zip.Add({"styles.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles " +
                               ns +
                               "><office:automatic-styles><style:page-layout "
                               "style:name=\"pm1\"/></office:automatic-styles>" +
                               masterStyles + "</office:document-styles>"});
    return zip.Write();
}

// Binary mode and an explicit length keep zero bytes and line ends as they are. An existing file
// is replaced, and the stream is closed on return, so another program can read it at once.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A folder of its own in the temporary folder, removed with its files.
class TempFolder {
public:
    // mkdtemp fills in the X's in place, so it needs a writable string, and it creates the folder
    // under a name not yet in use.
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velta-docs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the first object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Builds the path without creating anything, so it also serves for files that must not exist.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Bytes of every value 0..255, many times over: a file no text handling
// leaves whole by chance.
inline std::string BinaryBytes(std::size_t size) {
    // The first 256 bytes are 0 to 255 in order, so a size of at least 256 is needed to hold every
    // value. The rest come from a fixed-seed generator and are the same on every run, which makes
    // failures repeatable.
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after short
        // periods. The unsigned state wraps on overflow by definition.
        bytes[i] = static_cast<char>(i < 256 ? i : (state >> 16) & 0xFF);
    }
    return bytes;
}

}  // namespace velta::testdocs
