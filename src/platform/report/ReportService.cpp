#include "platform/report/ReportService.h"

#include <iostream>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/support/Spooler.h"

namespace velta::report {
namespace {

std::unique_ptr<ReportService>& Installed() {
    static std::unique_ptr<ReportService> service = std::make_unique<ReportService>();
    return service;
}

}  // namespace

bool ReportService::PrintDialog(Report&) {
    return true;
}

void ReportService::Preview(Report&, const Document& document) {
    previews_.emplace_back("velta-report", ".pdf", document.Pdf());
}

void ReportService::Faults(const Report& report, const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) {
        std::cerr << "velta: report '" << report.Name << "': " << fault << "\n";
    }
}

void ReportService::Print(const Document& document, const SpoolTarget& target) {
    Spool(document.Pdf(), target);
}

ReportService& CurrentReportService() {
    return *Installed();
}

std::unique_ptr<ReportService> SetReportService(std::unique_ptr<ReportService> service) {
    std::unique_ptr<ReportService> previous = std::move(Installed());
    Installed() = service ? std::move(service) : std::make_unique<ReportService>();
    return previous;
}

}  // namespace velta::report
