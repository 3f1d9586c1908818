/*
 * Opens a .docx or .odt held as a zip archive, replaces text and lists merge fields across its
 * paragraphs, and writes the archive back. FromBytes picks the kind and parses the text parts into
 * Impl; each search then has ParagraphCollector list the text nodes per paragraph, so a phrase is
 * found even when formatting splits it over several nodes. ReplaceAll edits those trees in place
 * and marks the part as modified, and Bytes writes only marked parts over a copy of the archive.
 * The node pointers are borrowed from the part's document and are collected anew for every call.
 */
#include "platform/office/OfficeDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/net/XmlReply.h"
#include "platform/office/OfficeError.h"
#include "platform/office/ZipArchive.h"
#include "platform/os/Files.h"

namespace velta::office {
namespace {

constexpr const char* kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
// In bytes, not characters; a longer text between "<<" and ">>" is not listed as a field.
constexpr std::size_t kMaxFieldName = 64;

struct XmlDocFreer {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFreer>;

void InitXml() {
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

bool IsElement(const xmlNode* node, const char* ns, const char* local) {
    return node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(node->name), local) == 0;
}

// Letter case folded without changing byte lengths: ASCII letters and the
// accented Latin letters of U+00C0..U+00DE (two bytes in UTF-8, as their
// lower-case forms).
std::string Fold(std::string_view text) {
    // ReplaceInParagraph applies offsets found in the folded text to the original, so the length
    // must not change. "Ç" (C3 87) becomes "ç" (C3 A7); C3 97 is the multiplication sign, which
    // has no lower case.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                out[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return out;
}

// One piece of a paragraph's text: a text node, and for Word the w:t
// element that holds it (it must keep its blanks once changed).
struct Segment {
    xmlNode* text = nullptr;
    xmlNode* holder = nullptr;
};
using Paragraph = std::vector<Segment>;

std::string Content(const xmlNode* text) {
    return text->content ? reinterpret_cast<const char*>(text->content) : "";
}

// Walks a part's tree in document order and lists each paragraph with its text nodes. A paragraph
// nested in another, as in a text box, gets an entry of its own and its text stays out of the
// outer one.
class ParagraphCollector {
public:
    explicit ParagraphCollector(DocumentKind kind) : kind_(kind) {}

    std::vector<Paragraph> Collect(xmlNode* root) {
        paragraphs_.clear();
        Walk(root, -1, nullptr);
        return std::move(paragraphs_);
    }

private:
    bool IsParagraph(const xmlNode* node) const {
        return kind_ == DocumentKind::WordprocessingML
                   ? IsElement(node, kWordNs, "p")
                   : IsElement(node, kTextNs, "p") || IsElement(node, kTextNs, "h");
    }
    // Parts of an OpenDocument paragraph that are not its running text.
    bool Skipped(const xmlNode* node) const {
        return kind_ == DocumentKind::OpenDocumentText && IsElement(node, kOfficeNs, "annotation");
    }

    // Visits node and its following siblings. paragraph is the index that text belongs to, or -1
    // outside any paragraph, where text is ignored.
    void Walk(xmlNode* node, int paragraph, xmlNode* holder) {
        for (xmlNode* child = node; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                if (IsParagraph(child)) {
                    paragraphs_.emplace_back();
                    // An index is passed rather than a reference, because nested paragraphs grow
                    // the vector and may move its elements.
                    Walk(child->children, static_cast<int>(paragraphs_.size()) - 1, nullptr);
                } else if (!Skipped(child)) {
                    xmlNode* inner = holder;
                    // For Word only text directly in w:t counts: any other element clears the
                    // holder, which leaves out field codes (w:instrText) and deleted text
                    // (w:delText). In OpenDocument, text inside spans counts without a holder.
                    if (kind_ == DocumentKind::WordprocessingML)
                        inner = IsElement(child, kWordNs, "t") ? child : nullptr;
                    Walk(child->children, paragraph, inner);
                }
            } else if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
                       paragraph >= 0 &&
                       (kind_ == DocumentKind::OpenDocumentText || holder != nullptr)) {
                paragraphs_[static_cast<std::size_t>(paragraph)].push_back({child, holder});
            }
        }
    }

    DocumentKind kind_;
    std::vector<Paragraph> paragraphs_;
};

std::string ParagraphText(const Paragraph& paragraph) {
    std::string text;
    for (const Segment& s : paragraph)
        text += Content(s.text);
    return text;
}

void SetContent(const Segment& segment, const std::string& content) {
    // On a text node the string is stored literally, so "&" or "<" in a replacement needs no
    // escaping by the caller; it is escaped when the part is written.
    xmlNodeSetContent(segment.text, reinterpret_cast<const xmlChar*>(content.c_str()));
    if (segment.holder)
        xmlNodeSetSpacePreserve(segment.holder, 1);
}

// Replaces the occurrences in one paragraph; answers how many.
int ReplaceInParagraph(const Paragraph& paragraph, const std::string& find, std::string_view with,
                       bool matchCase) {
    // find must already be folded when matchCase is false; only the paragraph text is folded here.
    int count = 0;
    std::size_t from = 0;
    for (;;) {
        std::vector<std::string> pieces;
        std::string text;
        for (const Segment& s : paragraph) {
            pieces.push_back(Content(s.text));
            text += pieces.back();
        }
        const std::size_t pos = (matchCase ? text : Fold(text)).find(find, from);
        if (pos == std::string::npos)
            return count;
        const std::size_t end = pos + find.size();
        std::size_t offset = 0;
        bool placed = false;
        for (std::size_t i = 0; i < paragraph.size() && offset < end; ++i) {
            std::string& piece = pieces[i];
            const std::size_t pieceEnd = offset + piece.size();
            // The node where the match starts gets the replacement, and with it that node's
            // formatting; later nodes lose their share of the match. For "Dear <<NA" and "ME>>!"
            // with find "<<NAME>>", pos is 5 and end 13: the first becomes "Dear " plus the
            // replacement, and the second keeps its text from offset 4, "!".
            if (!placed && pos < pieceEnd) {
                std::string changed = piece.substr(0, pos - offset);
                changed += with;
                if (end < pieceEnd)
                    changed += piece.substr(end - offset);
                SetContent(paragraph[i], changed);
                placed = true;
            } else if (placed) {
                SetContent(paragraph[i], piece.substr(std::min(end, pieceEnd) - offset));
            }
            offset = pieceEnd;
        }
        ++count;
        // The search goes on after the inserted text, so replacing "a" with "aa" ends.
        from = pos + with.size();
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsWordTextPart(const std::string& name) {
    // Nine is the length of "word/" plus ".xml". word/header1.xml passes, while files in deeper
    // folders such as word/theme/ do not.
    if (!StartsWith(name, "word/") || name.find('/', 5) != std::string::npos || name.size() < 9 ||
        name.substr(name.size() - 4) != ".xml")
        return false;
    const std::string file = name.substr(5);
    return StartsWith(file, "header") || StartsWith(file, "footer") || file == "footnotes.xml" ||
           file == "endnotes.xml";
}

}  // namespace

// The archive keeps the content as read; the parsed parts beside it carry the edits until Bytes
// joins the two.
struct OfficeDocument::Impl {
    struct Part {
        std::string name;
        XmlDocPtr doc;
        bool modified = false;
    };

    ZipArchive archive;
    DocumentKind kind = DocumentKind::OpenDocumentText;
    std::vector<Part> parts;  // text parts in reading order

    std::vector<Paragraph> Paragraphs(const Part& part) const {
        return ParagraphCollector(kind).Collect(xmlDocGetRootElement(part.doc.get()));
    }
};

// These members are defined here because unique_ptr needs the complete Impl to destroy it.
OfficeDocument::OfficeDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OfficeDocument::OfficeDocument(OfficeDocument&&) noexcept = default;
OfficeDocument& OfficeDocument::operator=(OfficeDocument&&) noexcept = default;
OfficeDocument::~OfficeDocument() = default;

OfficeDocument OfficeDocument::FromBytes(std::string_view bytes, const std::string& what) {
    InitXml();
    auto impl = std::make_unique<Impl>();
    impl->archive = ZipArchive::Read(bytes, what);
    const ZipArchive& zip = impl->archive;

    std::vector<std::string> names;
    const ZipArchive::Entry* mimetype = zip.Find("mimetype");
    // word/document.xml alone decides for Word. OpenDocument needs the mimetype entry too,
    // compared by its start, so a longer type such as the one ending in "text-template" is
    // accepted as well.
    if (zip.Find("word/document.xml")) {
        impl->kind = DocumentKind::WordprocessingML;
        names.push_back("word/document.xml");
        for (const ZipArchive::Entry& e : zip.Entries())
            if (IsWordTextPart(e.name))
                names.push_back(e.name);
    } else if (mimetype && StartsWith(mimetype->data, "application/vnd.oasis.opendocument.text") &&
               zip.Find("content.xml")) {
        impl->kind = DocumentKind::OpenDocumentText;
        names.push_back("content.xml");
        if (zip.Find("styles.xml"))
            names.push_back("styles.xml");
    } else {
        throw EOfficeError(what +
                           " não é um documento de texto do OpenOffice (.odt) nem do Word (.docx)");
    }

    for (const std::string& name : names) {
        // Each name was found in this archive above, so the entry exists. The null encoding lets
        // each part use the one it declares.
        const ZipArchive::Entry* entry = zip.Find(name);
        // A document may come from anywhere: its parts are read as any XML
        // from outside is (no DOCTYPE, no entities, bounded).
        net::XmlReadError error;
        XmlDocPtr doc(net::ReadXmlReply(entry->data, 0, &error, nullptr));
        if (!doc)
            throw EOfficeError(what + ", parte " + name + ": " + error.message);
        if (!xmlDocGetRootElement(doc.get()))
            throw EOfficeError(what + ", parte " + name + ": XML sem elemento raiz");
        impl->parts.push_back({name, std::move(doc), false});
    }
    return OfficeDocument(std::move(impl));
}

OfficeDocument OfficeDocument::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EOfficeError("Não foi possível abrir o documento " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromBytes(bytes.str(), path);
}

DocumentKind OfficeDocument::Kind() const {
    return impl_->kind;
}

const char* OfficeDocument::Extension() const {
    return impl_->kind == DocumentKind::WordprocessingML ? ".docx" : ".odt";
}

int OfficeDocument::ReplaceAll(std::string_view find, std::string_view with, bool matchCase) {
    if (find.empty())
        return 0;
    // The key is folded once for all paragraphs. An empty one has returned above, as it would
    // match at every position.
    const std::string key = matchCase ? std::string(find) : Fold(find);
    int count = 0;
    for (Impl::Part& part : impl_->parts) {
        int inPart = 0;
        for (const Paragraph& paragraph : impl_->Paragraphs(part))
            inPart += ReplaceInParagraph(paragraph, key, with, matchCase);
        // A part changed by an earlier call stays marked even when this call finds nothing in it.
        part.modified = part.modified || inPart > 0;
        count += inPart;
    }
    return count;
}

std::vector<std::string> OfficeDocument::MergeFields() const {
    std::vector<std::string> fields;
    for (const Impl::Part& part : impl_->parts)
        for (const Paragraph& paragraph : impl_->Paragraphs(part)) {
            const std::string text = ParagraphText(paragraph);
            for (std::size_t open = text.find("<<"); open != std::string::npos;
                 open = text.find("<<", open + 1)) {
                const std::size_t name = open + 2;
                const std::size_t close = text.find(">>", name);
                // No later "<<" in this paragraph could be closed either.
                if (close == std::string::npos)
                    break;
                const std::string field = text.substr(name, close - name);
                // A rejected candidate moves on by one character, not past ">>": in "<<<NAME>>"
                // the first try yields "<NAME" and the second finds "NAME".
                if (field.empty() || field.size() > kMaxFieldName ||
                    field.find_first_of("<>\r\n") != std::string::npos)
                    continue;
                const std::string whole = "<<" + field + ">>";
                if (std::find(fields.begin(), fields.end(), whole) == fields.end())
                    fields.push_back(whole);
                open = close;
            }
        }
    return fields;
}

std::string OfficeDocument::Text() const {
    std::string text;
    for (const Impl::Part& part : impl_->parts)
        for (const Paragraph& paragraph : impl_->Paragraphs(part)) {
            text += ParagraphText(paragraph);
            text += '\n';
        }
    return text;
}

std::string OfficeDocument::Bytes() const {
    // Working on a copy keeps the archive as read, so Bytes can be called again after further
    // edits; unmodified parts keep their original content.
    ZipArchive copy = impl_->archive;
    for (const Impl::Part& part : impl_->parts) {
        if (!part.modified)
            continue;
        xmlChar* buffer = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(part.doc.get(), &buffer, &size, "UTF-8");
        if (!buffer)
            throw EOfficeError("Não foi possível gravar a parte " + part.name + " do documento");
        std::string xml(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
        xmlFree(buffer);
        copy.Replace(part.name, std::move(xml));
    }
    return copy.Write();
}

void OfficeDocument::SaveToFile(const std::string& path) const {
    // Bytes runs first, so a part that cannot be serialised raises before the file is touched.
    if (!os::WriteNewFile(path, Bytes()))
        throw EOfficeError("Não foi possível gravar o documento " + path);
}

}  // namespace velta::office
