#pragma once

#include <string>
#include <vector>

#include "platform/report/Element.h"
#include "platform/rtl/Variant.h"

namespace velta::report {

// An element that prints text in one font: a single line clipped to its box,
// or with WordWrap its lines broken at blanks to the box's width; with
// Stretch the box (and its band) grows to hold every line.
class TextElement : public Element {
public:
    using Element::Element;

    report::Font Font;
    report::Alignment Alignment = report::Alignment::Left;
    bool WordWrap = false;
    bool Stretch = false;
    bool Transparent = true;
    Color Background = kWhite;

    // The text as it prints now.
    virtual std::string Text(PaintContext& context) = 0;

    void Describe(Properties& p) override;
    double NeededHeight(PaintContext& context) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

class Label : public TextElement {
public:
    explicit Label(std::string name = {}) : TextElement(ElementKind::Label, std::move(name)) {}
    std::string Caption;
    std::string Text(PaintContext&) override { return Caption; }
    void Describe(Properties& p) override;
};

// A field of a pipeline's current row; DisplayFormat is a FormatFloat mask for
// numbers and a FormatDateTime format for dates, and without one the field
// prints as its dataset shows it.
class DBText : public TextElement {
public:
    explicit DBText(std::string name = {}) : TextElement(ElementKind::DBText, std::move(name)) {}
    std::string DataPipeline;  // empty: the report's own pipeline
    std::string DataField;
    std::string DisplayFormat;
    std::string Text(PaintContext& context) override;
    void Describe(Properties& p) override;
};

class Memo : public TextElement {
public:
    explicit Memo(std::string name = {}) : TextElement(ElementKind::Memo, std::move(name)) {
        WordWrap = true;
    }
    std::vector<std::string> Lines;
    std::string Text(PaintContext&) override;
    void Describe(Properties& p) override;
};

class DBMemo : public TextElement {
public:
    explicit DBMemo(std::string name = {}) : TextElement(ElementKind::DBMemo, std::move(name)) {
        WordWrap = true;
    }
    std::string DataPipeline;
    std::string DataField;
    std::string Text(PaintContext& context) override;
    void Describe(Properties& p) override;
};

// A calculated value: the sum, count, minimum, maximum or average of a field
// over the rows of its pipeline walked so far, started again at each page, at
// each break of a group, or only at the start of the report. In a detail band
// it prints the running total up to and including the current row.
class Variable : public TextElement {
public:
    enum class Calculation { Sum, Count, Min, Max, Average };
    enum class ResetOn { Report, Page, Group };

    explicit Variable(std::string name = {})
        : TextElement(ElementKind::Variable, std::move(name)) {}
    Calculation CalcType = Calculation::Sum;
    std::string DataPipeline;  // empty: the report's own pipeline
    std::string DataField;     // not needed for Count
    std::string DisplayFormat;
    ResetOn Reset = ResetOn::Report;
    std::string ResetGroup;  // the group whose break starts it again

    // The value so far (Null while no row has counted, except for Count).
    rtl::Variant Value() const;
    void Clear();
    void Accumulate(const rtl::Variant& value);

    std::string Text(PaintContext& context) override;
    void Describe(Properties& p) override;

private:
    double sum_ = 0, min_ = 0, max_ = 0;
    long long count_ = 0;   // rows counted
    long long values_ = 0;  // non-null values seen
};

// Page numbers and the print date: "{page}", "{pages}" (the page count of the
// whole report), "{date}", "{time}" in the text, as in "Página {page} de {pages}".
class SystemVariable : public TextElement {
public:
    explicit SystemVariable(std::string name = {})
        : TextElement(ElementKind::SystemVariable, std::move(name)) {}
    std::string Pattern = "{page}";
    std::string Text(PaintContext& context) override;
    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

}  // namespace velta::report
