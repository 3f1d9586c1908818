#include "platform/report/TextLayout.h"

#include <algorithm>
#include <cstring>

#include "platform/report/support/Cairo.h"
#include "platform/report/support/FontFace.h"
#include "platform/rtl/Utf8.h"

namespace velta::report {

namespace {
// Faces live as long as the process (FontFace::Find keeps them); a long
// job starts the measured widths over past this many.
constexpr std::size_t kMaxWidths = 20000;
}  // namespace

FontUse UseFont(const Font& font) {
    return FontUse{FontFace::Find(font.family, font.bold, font.italic), font.size, font.color,
                   font.underline};
}

TextMeasure::TextMeasure() {
    SurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    cr_ = cairo_create(scratch.get());
}

TextMeasure::~TextMeasure() {
    cairo_destroy(cr_);
}

void TextMeasure::Select(const FontUse& font) {
    cairo_set_font_face(cr_, font.face->Get());
    cairo_set_font_size(cr_, font.size);
}

double TextMeasure::Width(const FontUse& font, std::string_view text) {
    // The key: the face's address and the size's bytes, then the text.
    std::string key(sizeof(const void*) + sizeof(double) + text.size(), '\0');
    const void* face = font.face.get();
    std::memcpy(key.data(), &face, sizeof face);
    std::memcpy(key.data() + sizeof face, &font.size, sizeof font.size);
    std::memcpy(key.data() + sizeof face + sizeof font.size, text.data(), text.size());
    if (const auto hit = widths_.find(key); hit != widths_.end())
        return hit->second;
    Select(font);
    const std::string copy(text);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, copy.c_str(), &ext);
    const double width = ext.x_advance / kPointsPerMm;
    if (widths_.size() >= kMaxWidths)
        widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

FontMetrics TextMeasure::Metrics(const FontUse& font) {
    Select(font);
    cairo_font_extents_t ext;
    cairo_font_extents(cr_, &ext);
    return FontMetrics{ext.ascent / kPointsPerMm, ext.descent / kPointsPerMm,
                       ext.height / kPointsPerMm};
}

namespace {

bool SameFont(const FontUse& a, const FontUse& b) {
    return a.face == b.face && a.size == b.size && a.color == b.color && a.underline == b.underline;
}

class LineBuilder {
public:
    LineBuilder(TextMeasure& measure, double width, bool wrap, std::vector<TextLine>& out)
        : measure_(measure), width_(width), wrap_(wrap), out_(out) {}

    void Paragraph(const report::Paragraph& p) {
        alignment_ = p.alignment;
        fallback_ = p.runs.empty() ? nullptr : &p.runs.front().font;
        for (const StyledRun& run : p.runs) {
            Run(run);
        }
        Finish();
    }

private:
    void Run(const StyledRun& run) {
        std::string_view text = run.text;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const bool space = text[pos] == ' ';
            std::size_t end = pos;
            while (end < text.size() && (text[end] == ' ') == space) {
                ++end;
            }
            std::string_view token = text.substr(pos, end - pos);
            pos = end;
            if (space) {
                if (!line_.fragments.empty()) {  // no blanks at the start of a wrapped line
                    Append(token, run.font, measure_.Width(run.font, token));
                }
                continue;
            }
            Word(token, run.font);
        }
    }

    void Word(std::string_view word, const FontUse& font) {
        double w = measure_.Width(font, word);
        if (wrap_ && contentWidth_ > 0 && line_.width + w > width_) {
            Finish();
        }
        if (wrap_ && w > width_) {
            // A word wider than the box: cut it between characters.
            std::size_t pos = 0;
            while (pos < word.size()) {
                std::size_t cut = pos;
                std::size_t next = pos;
                double taken = 0;
                while (next < word.size()) {
                    std::size_t after = next;
                    rtl::DecodeUtf8(word, after);
                    double cw = measure_.Width(font, word.substr(next, after - next));
                    if (taken + cw > width_ - line_.width && cut > pos) {
                        break;
                    }
                    taken += cw;
                    next = after;
                    cut = next;
                }
                Append(word.substr(pos, cut - pos), font, taken);
                contentWidth_ = line_.width;
                pos = cut;
                if (pos < word.size()) {
                    Finish();
                }
            }
            return;
        }
        Append(word, font, w);
        contentWidth_ = line_.width;
    }

    void Append(std::string_view text, const FontUse& font, double w) {
        if (!line_.fragments.empty() && SameFont(line_.fragments.back().font, font)) {
            line_.fragments.back().text.append(text);
            line_.fragments.back().width += w;
        } else {
            line_.fragments.push_back(Fragment{line_.width, std::string(text), font, w});
        }
        line_.width += w;
    }

    void Finish() {
        // Trailing blanks take no room.
        while (!line_.fragments.empty()) {
            Fragment& last = line_.fragments.back();
            std::size_t keep = last.text.find_last_not_of(' ');
            if (keep == std::string::npos) {
                line_.width -= last.width;
                line_.fragments.pop_back();
                continue;
            }
            if (keep + 1 < last.text.size()) {
                double blanks = measure_.Width(last.font, last.text.substr(keep + 1));
                last.text.resize(keep + 1);
                last.width -= blanks;
                line_.width -= blanks;
            }
            break;
        }
        for (const Fragment& f : line_.fragments) {
            FontMetrics m = measure_.Metrics(f.font);
            line_.ascent = std::max(line_.ascent, m.ascent);
            line_.descent = std::max(line_.descent, m.descent);
            line_.height = std::max(line_.height, m.height);
        }
        if (line_.fragments.empty() && fallback_) {
            FontMetrics m = measure_.Metrics(*fallback_);
            line_.ascent = m.ascent;
            line_.descent = m.descent;
            line_.height = m.height;
        }
        double offset = 0;
        if (alignment_ == Alignment::Right) {
            offset = width_ - line_.width;
        } else if (alignment_ == Alignment::Center) {
            offset = (width_ - line_.width) / 2;
        }
        for (Fragment& f : line_.fragments) {
            f.x += offset;
        }
        out_.push_back(std::move(line_));
        line_ = TextLine{};
        contentWidth_ = 0;
    }

    TextMeasure& measure_;
    double width_;
    bool wrap_;
    std::vector<TextLine>& out_;
    Alignment alignment_ = Alignment::Left;
    const FontUse* fallback_ = nullptr;
    TextLine line_;
    double contentWidth_ = 0;  // width up to the end of the last word
};

}  // namespace

std::vector<TextLine> LayoutText(TextMeasure& measure, const std::vector<Paragraph>& paragraphs,
                                 double width, bool wrap) {
    std::vector<TextLine> lines;
    LineBuilder builder(measure, width, wrap, lines);
    for (const Paragraph& p : paragraphs) {
        builder.Paragraph(p);
    }
    return lines;
}

double TextHeight(const std::vector<TextLine>& lines) {
    double h = 0;
    for (const TextLine& l : lines) {
        h += l.height;
    }
    return h;
}

}  // namespace velta::report
