#include "platform/report/GraphicElements.h"
#include "platform/report/PaintContext.h"
#include "platform/report/Properties.h"
#include "platform/report/RichTextParser.h"

namespace velta::report {
namespace {

std::vector<TextLine> Layout(RichTextElement& element, PaintContext& context, double width) {
    std::vector<Paragraph> paragraphs;
    for (const RichParagraph& rp : ParseRichText(element.Source(context))) {
        Paragraph p;
        p.alignment = rp.alignment;
        for (const RichSpan& span : rp.spans) {
            Font font = element.Font;
            font.bold = font.bold || span.bold;
            font.italic = font.italic || span.italic;
            font.underline = font.underline || span.underline;
            if (span.size > 0) {
                font.size = span.size;
            }
            if (span.hasColor) {
                font.color = span.color;
            }
            p.runs.push_back(StyledRun{span.text, context.FontFor(element, font)});
        }
        if (p.runs.empty()) {
            p.runs.push_back(StyledRun{"", context.FontFor(element, element.Font)});
        }
        paragraphs.push_back(std::move(p));
    }
    return LayoutText(context.Measure(), paragraphs, width, true);
}

}  // namespace

void RichTextElement::Describe(Properties& p) {
    Element::Describe(p);
    p.Flag("stretch", Stretch);
    p.FontValue("font", Font);
}

double RichTextElement::NeededHeight(PaintContext& context) {
    if (!Stretch) {
        return Height;
    }
    return std::max(Height, TextHeight(Layout(*this, context, Width)));
}

void RichTextElement::Paint(PaintContext& context, const Rect& box) {
    context.DrawLines(Layout(*this, context, box.width), box);
}

void RichText::Describe(Properties& p) {
    RichTextElement::Describe(p);
    p.Text("rtf", RichTextData);
}

std::string DBRichText::Source(PaintContext& context) {
    return context.DisplayText(*this, DataPipeline, DataField);
}

void DBRichText::Describe(Properties& p) {
    RichTextElement::Describe(p);
    p.Text("dataPipeline", DataPipeline);
    p.Text("dataField", DataField);
}

}  // namespace velta::report
