#pragma once

// What an element needs while it is drawn (internal to the report engine).

#include <string>
#include <vector>

#include "platform/report/DisplayList.h"
#include "platform/report/TextLayout.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace velta::report {

class Element;
class Pipeline;
class Report;

// A text whose value is known only when the whole report is laid out (the
// page count): laid out and drawn once the last page is done.
struct DeferredText {
    Element* element = nullptr;
    Rect box;
};

class PaintContext {
public:
    virtual ~PaintContext() = default;

    // The field of the pipeline's current row (empty name: the report's
    // pipeline); a group footer and the summary see the last row of their
    // group. Throws EReportError naming the element for an unknown pipeline
    // or field.
    virtual rtl::Variant Value(const Element& e, const std::string& pipeline,
                               const std::string& field) = 0;
    virtual std::string DisplayText(const Element& e, const std::string& pipeline,
                                    const std::string& field) = 0;
    virtual int PageNumber() const = 0;
    // The page count; 0 while the report is still being laid out.
    virtual int PageCount() const = 0;
    virtual rtl::TDateTime PrintTime() const = 0;
    virtual TextMeasure& Measure() = 0;
    virtual std::vector<DrawOp>& Ops() = 0;
    virtual void Defer(DeferredText text) = 0;
    virtual const std::string& ReportName() const = 0;

    // Throws EReportError "report 'R', element 'E': <message>".
    [[noreturn]] void Fail(const Element& e, const std::string& message) const;
    // The font, or EReportError naming the element when it is not installed.
    FontUse FontFor(const Element& e, const Font& font) const;
    // Adds the lines' texts from the top of the box, clipped to it.
    void DrawLines(const std::vector<TextLine>& lines, const Rect& box);
};

}  // namespace velta::report
