#include "platform/report/TextElements.h"

#include <cmath>

#include "platform/report/PaintContext.h"
#include "platform/report/Properties.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

namespace velta::report {
namespace {

std::vector<Paragraph> Paragraphs(const std::string& text, const FontUse& font,
                                  Alignment alignment) {
    std::vector<Paragraph> paragraphs;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        paragraphs.push_back(Paragraph{{StyledRun{std::move(line), font}}, alignment});
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return paragraphs;
}

std::string Formatted(const rtl::Variant& value, const std::string& format) {
    if (value.IsNullOrEmpty()) {
        return {};
    }
    if (!format.empty()) {
        if (value.IsNumeric()) {
            return rtl::FormatFloat(format, value.AsFloat());
        }
        if (value.kind() == rtl::Variant::Kind::DateTime) {
            return rtl::FormatDateTime(format, value.AsDateTime());
        }
    }
    return rtl::VarToStr(value);
}

constexpr const char* kCalculationNames[] = {"sum", "count", "min", "max", "average"};
constexpr const char* kResetNames[] = {"report", "page", "group"};

}  // namespace

void TextElement::Describe(Properties& p) {
    Element::Describe(p);
    p.FontValue("font", Font);
    p.Enum("alignment", Alignment, kAlignmentNames);
    p.Flag("wordWrap", WordWrap);
    p.Flag("stretch", Stretch);
    p.Flag("transparent", Transparent);
    p.ColorValue("background", Background);
}

double TextElement::NeededHeight(PaintContext& context) {
    if (!Stretch) {
        return Height;
    }
    FontUse font = context.FontFor(*this, Font);
    auto lines =
        LayoutText(context.Measure(), Paragraphs(Text(context), font, Alignment), Width, WordWrap);
    return std::max(Height, TextHeight(lines));
}

void TextElement::Paint(PaintContext& context, const Rect& box) {
    FontUse font = context.FontFor(*this, Font);
    const std::string text = Text(context);
    if (!Transparent) {
        context.Ops().push_back(
            ShapeOp{box, Shape::Type::Rectangle, 0, Background, true, Background});
    }
    auto lines =
        LayoutText(context.Measure(), Paragraphs(text, font, Alignment), box.width, WordWrap);
    context.DrawLines(lines, box);
}

void Label::Describe(Properties& p) {
    TextElement::Describe(p);
    p.Text("caption", Caption);
}

std::string DBText::Text(PaintContext& context) {
    if (DisplayFormat.empty()) {
        return context.DisplayText(*this, DataPipeline, DataField);
    }
    return Formatted(context.Value(*this, DataPipeline, DataField), DisplayFormat);
}

void DBText::Describe(Properties& p) {
    TextElement::Describe(p);
    p.Text("dataPipeline", DataPipeline);
    p.Text("dataField", DataField);
    p.Text("displayFormat", DisplayFormat);
}

std::string Memo::Text(PaintContext&) {
    std::string text;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        text += (i ? "\n" : "") + Lines[i];
    }
    return text;
}

void Memo::Describe(Properties& p) {
    TextElement::Describe(p);
    p.TextList("lines", Lines);
}

std::string DBMemo::Text(PaintContext& context) {
    return context.DisplayText(*this, DataPipeline, DataField);
}

void DBMemo::Describe(Properties& p) {
    TextElement::Describe(p);
    p.Text("dataPipeline", DataPipeline);
    p.Text("dataField", DataField);
}

void Variable::Clear() {
    sum_ = min_ = max_ = 0;
    count_ = values_ = 0;
}

void Variable::Accumulate(const rtl::Variant& value) {
    ++count_;
    if (CalcType == Calculation::Count || value.IsNullOrEmpty()) {
        return;
    }
    const double v = value.AsFloat();
    sum_ += v;
    min_ = values_ == 0 ? v : std::min(min_, v);
    max_ = values_ == 0 ? v : std::max(max_, v);
    ++values_;
}

rtl::Variant Variable::Value() const {
    switch (CalcType) {
        case Calculation::Sum:
            return sum_;
        case Calculation::Count:
            return count_;
        case Calculation::Min:
            return values_ ? rtl::Variant(min_) : rtl::Variant::Null();
        case Calculation::Max:
            return values_ ? rtl::Variant(max_) : rtl::Variant::Null();
        case Calculation::Average:
            return values_ ? rtl::Variant(sum_ / static_cast<double>(values_))
                           : rtl::Variant::Null();
    }
    return rtl::Variant::Null();
}

std::string Variable::Text(PaintContext&) {
    return Formatted(Value(), DisplayFormat);
}

void Variable::Describe(Properties& p) {
    TextElement::Describe(p);
    p.Enum("calcType", CalcType, kCalculationNames);
    p.Text("dataPipeline", DataPipeline);
    p.Text("dataField", DataField);
    p.Text("displayFormat", DisplayFormat);
    p.Enum("reset", Reset, kResetNames);
    p.Text("resetGroup", ResetGroup);
}

std::string SystemVariable::Text(PaintContext& context) {
    std::string out;
    std::size_t pos = 0;
    while (pos < Pattern.size()) {
        std::size_t open = Pattern.find('{', pos);
        std::size_t close = open == std::string::npos ? open : Pattern.find('}', open);
        if (close == std::string::npos) {
            out.append(Pattern, pos, std::string::npos);
            break;
        }
        out.append(Pattern, pos, open - pos);
        const std::string token = Pattern.substr(open + 1, close - open - 1);
        if (token == "page") {
            out += std::to_string(context.PageNumber());
        } else if (token == "pages") {
            out += std::to_string(context.PageCount());
        } else if (token == "date") {
            out += rtl::DateToStr(std::floor(context.PrintTime()));
        } else if (token == "time") {
            out += rtl::FormatDateTime("hh:nn:ss", context.PrintTime());
        } else {
            out.append(Pattern, open, close - open + 1);
        }
        pos = close + 1;
    }
    return out;
}

void SystemVariable::Paint(PaintContext& context, const Rect& box) {
    if (context.PageCount() == 0 && Pattern.find("{pages}") != std::string::npos) {
        context.Defer(DeferredText{this, box});
        return;
    }
    TextElement::Paint(context, box);
}

void SystemVariable::Describe(Properties& p) {
    TextElement::Describe(p);
    p.Text("pattern", Pattern);
}

}  // namespace velta::report
