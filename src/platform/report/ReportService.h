#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/report/support/PreviewFile.h"

namespace velta::report {

class Document;
class Report;
struct SpoolTarget;

// Where a report meets the person and the machine when it prints: the
// printer dialog, the preview window and the hand-off to the print queue.
// The process has one; the user interface installs its own, tests install
// one that records. The default has no dialog (the settings stand), writes
// the preview as a PDF file in the run's private folder of preview files
// (kept until the service goes or the program ends) and spools the PDF.
class ReportService {
public:
    virtual ~ReportService() = default;
    // False when the person cancels.
    virtual bool PrintDialog(Report& report);
    virtual void Preview(Report& report, const Document& document);
    virtual void Print(const Document& document, const SpoolTarget& target);
    // The faults of a report's pages (Document::Faults), before they are
    // shown or printed; the default logs them.
    virtual void Faults(const Report& report, const std::vector<std::string>& faults);

    // The preview files the default preview wrote, the last one last.
    const std::vector<PreviewFile>& PreviewFiles() const { return previews_; }

private:
    std::vector<PreviewFile> previews_;
};

ReportService& CurrentReportService();
// Installs a service (nullptr restores the default) and returns the previous one.
std::unique_ptr<ReportService> SetReportService(std::unique_ptr<ReportService> service);

}  // namespace velta::report
