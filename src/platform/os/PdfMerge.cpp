#include "platform/os/PdfMerge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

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
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const auto& input : inputs) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(input.c_str());
            for (auto& page : QPDFPageDocumentHelper(*source).getAllPages())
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
