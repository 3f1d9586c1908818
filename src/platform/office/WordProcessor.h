#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/OfficeDocument.h"

namespace velta::office {

// The automation servers the screens ask for by name.
constexpr const char* kWordApplication = "Word.Application";
constexpr const char* kOpenOfficeServiceManager = "com.sun.star.ServiceManager";

// Which automation servers the workstation offers (in place of the class
// registry). Both are served by this layer's own document engine, so both
// are offered unless the installation says otherwise.
bool AutomationServerRegistered(std::string_view progId);
// Replaces the list; answers the previous one.
std::vector<std::string> SetAutomationServers(std::vector<std::string> progIds);

// One document open in a word processor: the file it came from (FullName),
// its content in memory, and whether it was opened hidden.
class OpenDocument {
public:
    OpenDocument(std::string fullName, OfficeDocument content, bool hidden)
        : fullName_(std::move(fullName)), content_(std::move(content)), hidden_(hidden) {}

    const std::string& FullName() const { return fullName_; }
    OfficeDocument& Content() { return content_; }
    const OfficeDocument& Content() const { return content_; }
    bool Hidden() const { return hidden_; }
    // No change since it was opened or last saved.
    bool Saved() const { return saved_; }
    void MarkChanged() { saved_ = false; }

    // Writes the content to `path`, which becomes the document's name.
    void SaveAs(const std::string& path);
    void Save() { SaveAs(fullName_); }
    // Prints `copies` copies on the queue `printer` (empty: the default):
    // the document is converted to PDF by LibreOffice and handed to `lp`.
    // Throws EOfficeError when LibreOffice is missing or the queue refuses.
    void PrintOut(const std::string& printer, int copies);
    // Puts the document before the person (the document viewer).
    void Show() const;

private:
    std::string fullName_;
    OfficeDocument content_;
    bool hidden_;
    bool saved_ = true;
};

// A running word processor (the object behind "Word.Application" or the
// OpenOffice desktop): opens documents, shows them when made visible, and
// closes them. Creating one for a server the workstation does not offer
// throws EOfficeError.
class WordProcessor {
public:
    explicit WordProcessor(std::string progId);
    ~WordProcessor();
    WordProcessor(const WordProcessor&) = delete;
    WordProcessor& operator=(const WordProcessor&) = delete;

    const std::string& ProgId() const { return progId_; }

    // Opens a document file (Documents.Open / loadComponentFromURL; a
    // "file://" address is taken as its path). Throws EOfficeError when the
    // file is missing or not a word-processor document.
    OpenDocument& Open(const std::string& pathOrUrl, bool hidden = false);
    const std::vector<std::unique_ptr<OpenDocument>>& Documents() const { return documents_; }

    // Visible: every document that was not opened hidden is shown.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Closes a document, saving it first when asked and it has changes.
    void Close(OpenDocument& document, bool saveChanges);
    // Closes every document without saving.
    void Quit();

private:
    std::string progId_;
    bool visible_ = false;
    std::vector<std::unique_ptr<OpenDocument>> documents_;
};

// How a shown document reaches the person. The default writes a copy to the
// temporary folder and opens it with the desktop's program; tests install
// one that records.
using DocumentViewer = std::function<void(const OpenDocument&)>;
DocumentViewer SetDocumentViewer(DocumentViewer viewer);

}  // namespace velta::office
