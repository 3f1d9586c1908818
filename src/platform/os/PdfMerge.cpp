#include "platform/os/PdfMerge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/rtl/Exceptions.h"

namespace velta::os {

namespace {

// Removes the partial output unless the merge got to the end.
class PartialFile {
public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    ~PartialFile() {
        if (!kept_) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    const std::string& path() const { return path_; }
    void keepAs(const std::string& target) {
        std::filesystem::rename(path_, target);
        kept_ = true;
    }

private:
    std::string path_;
    bool kept_ = false;
};

// A source file's bytes: qpdf reads a file through many small seeks and
// reads, each a system call; from memory the same parse makes none.
std::string ReadSource(const std::string& path) {
    std::string bytes;
    int error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        error = errno;
    } else {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t at = 0;
        while (error == 0 && at < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + at, bytes.size() - at);
            if (n > 0)
                at += static_cast<std::size_t>(n);
            else if (n == 0)
                bytes.resize(at);  // shorter than it was a moment ago
            else if (errno != EINTR)
                error = errno;
        }
    }
    if (fd >= 0)
        ::close(fd);
    if (error != 0)
        throw rtl::Exception("PDF merge failed: " + path + ": " + std::strerror(error));
    return bytes;
}

// A source PDF parsed from its bytes, which stay with it: its pages' streams
// are read from them when the output is written.
struct Source {
    std::string bytes;
    QPDF pdf;
};

}  // namespace

void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output) {
    if (inputs.empty())
        throw rtl::Exception("PDF merge: no input files");
    try {
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper target(merged);
        // The pages copied from a source read its streams when the output is
        // written, so every source stays open until then.
        std::vector<std::unique_ptr<Source>> sources;
        for (const auto& input : inputs) {
            auto source = std::make_unique<Source>();
            source->bytes = ReadSource(input);
            source->pdf.setSuppressWarnings(true);
            source->pdf.processMemoryFile(input.c_str(), source->bytes.data(),
                                          source->bytes.size());
            for (auto& page : QPDFPageDocumentHelper(source->pdf).getAllPages())
                target.addPage(page, false);
            sources.push_back(std::move(source));
        }
        PartialFile partial(output + ".part");
        QPDFWriter writer(merged, partial.path().c_str());
        writer.write();
        partial.keepAs(output);
    } catch (const rtl::Exception&) {
        throw;
    } catch (const std::exception& error) {
        throw rtl::Exception(std::string("PDF merge failed: ") + error.what());
    }
}

}  // namespace velta::os
