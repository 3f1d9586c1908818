#pragma once

// The report service of the tests. A report whose pages hold a fault (a text
// past the page's edge or over another element's text, Document::Faults)
// fails the running test, naming the report and each fault. The services the
// tests record with derive from it; a test program that includes it also
// prints through it in every test that installs no service of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/report/Report.h"
#include "platform/report/ReportService.h"

namespace velta::test {

class ServicoDeRelatorio : public report::ReportService {
public:
    void Faults(const report::Report& report, const std::vector<std::string>& faults) override {
        for (const std::string& fault : faults)
            ADD_FAILURE() << "report '" << report.Name << "': " << fault;
    }
};

// Before each test: where the process still prints through the library's
// own default service, ServicoDeRelatorio takes its place (and gives it back
// after the test).
class ServicoDeRelatorioEmCadaTeste : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (typeid(report::CurrentReportService()) == typeid(report::ReportService))
            report::SetReportService(std::make_unique<ServicoDeRelatorio>());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (typeid(report::CurrentReportService()) == typeid(ServicoDeRelatorio))
            report::SetReportService(nullptr);
    }
};

inline const bool kServicoDeRelatorioEmCadaTeste = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServicoDeRelatorioEmCadaTeste);
    return true;
}();

}  // namespace velta::test
