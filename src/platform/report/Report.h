#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/Band.h"
#include "platform/report/Document.h"

namespace velta::report {

class Pipeline;
class Properties;

enum class Orientation { Portrait, Landscape };

// Paper and margins in millimetres (the paper size as held upright).
struct PageLayout {
    std::string PaperName = "A4";
    double PaperWidth = 210;
    double PaperHeight = 297;
    report::Orientation Orientation = report::Orientation::Portrait;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;

    double PageWidth() const;  // after orientation
    double PageHeight() const;
    // Sets the size of a known paper ("A4", "A5", "Letter", "Legal"); throws EReportError.
    void SetPaper(const std::string& name);
};

// A banded report: bands of elements, groups, the pipelines they read, and
// the page. Generate lays it out into pages; Print sends them to the device
// chosen by DeviceType: "Screen" (the preview), "Printer" (the print queue,
// Copies copies) or "PDFFile" (the file TextFileName).
class Report {
public:
    explicit Report(std::string name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    Report(Report&&) = default;
    Report& operator=(Report&&) = default;

    std::string Name;
    PageLayout PrinterSetup;
    int Copies = 1;
    std::string DataPipeline;  // the pipeline whose rows drive the detail band

    std::string DeviceType = "Screen";
    std::string TextFileName;     // PDFFile: the target
    bool ShowPrintDialog = true;  // Printer: ask for printer and copies first
    std::string PrinterName;      // Printer: the queue; empty: the default
    std::string SubmitProgram = "lp";

    std::function<void(Report&)> BeforePrint;
    std::function<void(Report&)> AfterPrint;

    // Structure.
    Band& AddBand(BandKind kind, std::string name, double height = 10);
    // A group with its header and footer bands ("<name>Header", "<name>Footer");
    // groups added first break first (they enclose the later ones).
    Group& AddGroup(std::string name, std::string breakField);
    const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
    Band* FindBand(const std::string& name) const;
    Group* FindGroup(const std::string& name) const;
    Element* FindElement(const std::string& name) const;
    // The element of that name and kind; throws EReportError when missing.
    template <class E>
    E& ElementNamed(const std::string& name) const {
        auto* e = dynamic_cast<E*>(FindElement(name));
        if (!e) {
            MissingElement(name);
        }
        return *e;
    }
    // Removes every band and group (before loading another layout).
    void Clear();

    // Data. A bound pipeline stays the caller's; an added one is the report's.
    void BindPipeline(Pipeline& pipeline);
    void AddPipeline(std::unique_ptr<Pipeline> pipeline);
    Pipeline* FindPipeline(const std::string& name) const;

    // Output.
    Document Generate();
    void Print();

    // The stored format (JSON, versioned). Loading replaces the bands and
    // groups; pipelines and events stay as they are.
    static constexpr int kFormatVersion = 1;
    void LoadFromJson(std::string_view json);
    std::string SaveToJson() const;
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    void Describe(Properties& p);

private:
    [[noreturn]] void MissingElement(const std::string& name) const;
    void LoadFromDocument(std::string_view text);

    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<Pipeline*> pipelines_;
    std::vector<std::unique_ptr<Pipeline>> ownedPipelines_;
};

}  // namespace velta::report
