// The banded engine knows its page: a text past the page's edge, or over
// another element's text, is a fault of the report that its print service
// hears of before the pages go out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"

using namespace velta::report;

namespace {

class FaultsHeard : public ReportService {
public:
    explicit FaultsHeard(std::vector<std::string>& heard) : heard_(heard) {}
    void Preview(Report&, const Document&) override {}
    void Faults(const Report& report, const std::vector<std::string>& faults) override {
        for (const std::string& f : faults)
            heard_.push_back(report.Name + ": " + f);
    }

private:
    std::vector<std::string>& heard_;
};

}  // namespace

TEST(ReportPage, TextsPastThePageOrOverAnotherAreFaults) {
    struct Case {
        const char* name;
        double left, top;  // of the second label ("VALOR"), millimetres of the band
        std::vector<std::string> faults;
        double size = 10;  // of both labels, in points
    };
    // An A5 page of 148 mm with margins of 10 mm: the band starts at 10, 10.
    const Case cases[] = {
        {"apart", 60, 0, {}},
        {"below the first", 0, 6, {}},
        // Small lines set one line height apart (6.5 points: 2.67 mm) touch
        // and do not cover each other.
        {"a small line one line height below the first", 0, 2.67, {}, 6.5},
        {"over the first", 5, 0, {"page 1: 'VALOR' at 15.0, 10.2 mm over 'CLIENTE'"}},
        {"past the right edge",
         130,
         0,
         {"page 1: 'VALOR' at 140.0, 10.2 mm past the right edge of 148.0 mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report r("Faturas");
        r.PrinterSetup.SetPaper("A5");
        r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginTop = 10;
        Band& band = r.AddBand(BandKind::Title, "Titulo", 20);
        PlaceLabel(band, "lblCliente", "CLIENTE", 0, 0, 40, 5, c.size, false);
        PlaceLabel(band, "lblValor", "VALOR", c.left, c.top, 40, 5, c.size, false);
        const Document d = r.Generate();
        EXPECT_EQ(d.Faults(), c.faults);
        std::vector<std::string> heard;
        auto previous = SetReportService(std::make_unique<FaultsHeard>(heard));
        r.DeviceType = "Screen";
        r.Print();
        SetReportService(std::move(previous));
        EXPECT_EQ(heard.size(), c.faults.size());
        if (!c.faults.empty()) {
            EXPECT_EQ(heard.front(), "Faturas: " + c.faults.front());
        }
    }
}
