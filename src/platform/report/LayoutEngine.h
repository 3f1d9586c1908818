#pragma once

// Lays a report out into pages (internal to the report engine).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/PaintContext.h"

namespace velta::report {

class Band;
class Group;
class Pipeline;
class Report;
class Variable;

class LayoutEngine final : public PaintContext {
public:
    explicit LayoutEngine(Report& report);
    Document Run();

    rtl::Variant Value(const Element& e, const std::string& pipeline,
                       const std::string& field) override;
    std::string DisplayText(const Element& e, const std::string& pipeline,
                            const std::string& field) override;
    int PageNumber() const override { return page_ + 1; }
    int PageCount() const override { return pageCount_; }
    rtl::TDateTime PrintTime() const override { return printTime_; }
    TextMeasure& Measure() override { return measure_; }
    std::vector<DrawOp>& Ops() override { return pages_->pages[page_].ops; }
    void Defer(DeferredText text) override { deferred_.emplace_back(page_, text); }
    const std::string& ReportName() const override;

private:
    struct Snapshot {
        rtl::Variant value;
        std::string text;
    };

    void Check();
    Pipeline* Resolve(const Element* e, const std::string& name);
    bool UseSnapshot(const Pipeline* p) const { return snapshotOn_ && p == main_; }
    const Snapshot& SnapshotOf(const Element& e, const std::string& field);
    [[noreturn]] void FailBand(const Band& band, const std::string& message) const;

    void Rows();
    std::size_t BreakLevel(bool first, std::vector<std::string>& values);
    void TakeSnapshot();
    void StartPage();
    void EndPage();
    void NewPage();
    void PrintBands(const std::vector<Band*>& bands);
    void PrintBand(Band& band, Pipeline* traversed = nullptr);
    void PrintChildren(const Band& band);
    void Traverse(Pipeline* pipeline);
    void ResetVariables(int reset, const std::string& group);

    Report& report_;
    Pipeline* main_ = nullptr;
    std::vector<Band*> titles_, pageHeaders_, columnHeaders_, details_, summaries_, pageFooters_;
    std::vector<Variable*> variables_;

    std::shared_ptr<DocumentPages> pages_;
    int page_ = 0;
    int pageCount_ = 0;
    double y_ = 0, contentBottom_ = 0;
    bool pageHasBody_ = false;
    Pipeline* pendingTraversal_ = nullptr;

    std::vector<std::string> snapshotFields_;
    std::map<std::string, Snapshot> snapshot_;  // by upper-case field name
    bool snapshotOn_ = false;

    std::vector<std::pair<int, DeferredText>> deferred_;
    TextMeasure measure_;
    rtl::TDateTime printTime_ = 0;
};

}  // namespace velta::report
