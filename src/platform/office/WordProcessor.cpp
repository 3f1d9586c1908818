#include "platform/office/WordProcessor.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/office/OfficeError.h"
#include "platform/office/PdfConversion.h"
#include "platform/office/Programs.h"
#include "platform/os/Folders.h"
#include "platform/os/Shell.h"
#include "platform/report/support/PrintError.h"
#include "platform/report/support/Spooler.h"

namespace velta::office {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& Servers() {
    static std::vector<std::string> servers = {kWordApplication, kOpenOfficeServiceManager};
    return servers;
}

// A unique file in the temporary folder with the document's extension.
fs::path TemporaryCopy(const OpenDocument& document, const char* purpose) {
    static int counter = 0;
    const fs::path folder = fs::path(os::TemporaryFolder()) / ("velta-" + std::string(purpose));
    fs::create_directories(folder);
    return folder /
           (fs::path(document.FullName()).stem().string() + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(++counter) + document.Content().Extension());
}

void OpenWithDesktop(const OpenDocument& document) {
    const fs::path copy = TemporaryCopy(document, "documentos");
    document.Content().SaveToFile(copy.string());
    if (const os::ShellAnswer answer = os::ShellOpen(copy.string()); !answer)
        throw EOfficeError("O documento " + copy.string() +
                           " não pôde ser aberto: " + answer.Reason() + ".");
}

DocumentViewer& Viewer() {
    static DocumentViewer viewer = OpenWithDesktop;
    return viewer;
}

std::string PathOf(const std::string& pathOrUrl) {
    constexpr std::string_view scheme = "file://";
    if (pathOrUrl.rfind(scheme, 0) == 0) {
        std::string path = pathOrUrl.substr(scheme.size());
        // "file:///C:/..." style addresses keep one leading slash.
        while (path.size() > 1 && path[0] == '/' && path[1] == '/')
            path.erase(0, 1);
        return path;
    }
    return pathOrUrl;
}

}  // namespace

bool AutomationServerRegistered(std::string_view progId) {
    const auto& servers = Servers();
    return std::find(servers.begin(), servers.end(), progId) != servers.end();
}

std::vector<std::string> SetAutomationServers(std::vector<std::string> progIds) {
    std::vector<std::string> previous = std::move(Servers());
    Servers() = std::move(progIds);
    return previous;
}

void OpenDocument::SaveAs(const std::string& path) {
    content_.SaveToFile(path);
    fullName_ = path;
    saved_ = true;
}

void OpenDocument::PrintOut(const std::string& printer, int copies) {
    const fs::path copy = TemporaryCopy(*this, "impressao");
    content_.SaveToFile(copy.string());
    struct Remove {
        fs::path path;
        ~Remove() {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } removeCopy{copy};
    const std::string pdf = ConvertToPdf(copy.string());
    report::SpoolTarget target;
    target.queue = printer;
    target.copies = std::max(1, copies);
    target.program = Programs().lp;
    target.title = fs::path(fullName_).filename().string();
    try {
        report::Spool(pdf, target);
    } catch (const report::EPrintError& e) {
        throw EOfficeError(e.Message());
    }
}

void OpenDocument::Show() const {
    if (Viewer())
        Viewer()(*this);
}

WordProcessor::WordProcessor(std::string progId) : progId_(std::move(progId)) {
    if (!AutomationServerRegistered(progId_))
        throw EOfficeError("O servidor de automação \"" + progId_ +
                           "\" não está disponível nesta estação.");
}

WordProcessor::~WordProcessor() = default;

OpenDocument& WordProcessor::Open(const std::string& pathOrUrl, bool hidden) {
    const std::string path = PathOf(pathOrUrl);
    if (!fs::is_regular_file(path))
        throw EOfficeError("O documento " + path + " não existe.");
    documents_.push_back(
        std::make_unique<OpenDocument>(path, OfficeDocument::FromFile(path), hidden));
    OpenDocument& document = *documents_.back();
    if (visible_ && !hidden)
        document.Show();
    return document;
}

void WordProcessor::SetVisible(bool visible) {
    const bool shows = visible && !visible_;
    visible_ = visible;
    if (shows)
        for (const auto& document : documents_)
            if (!document->Hidden())
                document->Show();
}

void WordProcessor::Close(OpenDocument& document, bool saveChanges) {
    if (saveChanges && !document.Saved())
        document.Save();
    std::erase_if(documents_, [&](const auto& d) { return d.get() == &document; });
}

void WordProcessor::Quit() {
    documents_.clear();
    visible_ = false;
}

DocumentViewer SetDocumentViewer(DocumentViewer viewer) {
    DocumentViewer previous = std::move(Viewer());
    Viewer() = viewer ? std::move(viewer) : DocumentViewer(OpenWithDesktop);
    return previous;
}

}  // namespace velta::office
