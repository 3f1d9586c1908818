#include "platform/report/TextLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/report/support/Cairo.h"
#include "platform/report/support/FontFace.h"
#include "platform/rtl/Utf8.h"

namespace velta::report {

namespace {

// What one face measures at one size: the advance of each character and the
// face's extents. A text's width is the sum of its characters' advances, as
// cairo's own text extents add them (no kerning), so each character is asked
// of cairo once per face and size rather than every text as a whole.
struct SizedFace {
    SizedFace() { ascii.fill(-1); }
    std::array<double, 128> ascii;                     // -1: not measured yet
    std::unordered_map<std::uint32_t, double> others;  // by the character's bytes
    bool hasMetrics = false;
    FontMetrics metrics;
};

struct FaceSize {
    const void* face;
    double size;
    bool operator==(const FaceSize&) const = default;
};
struct FaceSizeHash {
    std::size_t operator()(const FaceSize& k) const {
        return std::hash<const void*>()(k.face) ^ (std::hash<double>()(k.size) << 1);
    }
};

// Faces live as long as the process (FontFace::Find keeps them). Fitted
// texts take sizes of their own, so a long job starts over past this many.
constexpr std::size_t kMaxSizedFaces = 512;

SizedFace& Sized(const FontUse& font) {
    thread_local std::unordered_map<FaceSize, SizedFace, FaceSizeHash> faces;
    const FaceSize key{font.face.get(), font.size};
    if (const auto hit = faces.find(key); hit != faces.end())
        return hit->second;
    if (faces.size() >= kMaxSizedFaces)
        faces.clear();
    return faces[key];
}

// Bytes of the UTF-8 character led by `lead`; 0 when it leads none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

}  // namespace

FontUse UseFont(const Font& font) {
    return FontUse{FontFace::Find(font.family, font.bold, font.italic), font.size, font.color,
                   font.underline};
}

namespace {

cairo_t* Scratch() {
    SurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    return cairo_create(scratch.get());
}

}  // namespace

TextMeasure::TextMeasure() : cr_(Scratch()) {}

TextMeasure::~TextMeasure() {
    cairo_destroy(cr_);
}

void TextMeasure::Select(const FontUse& font) {
    cairo_set_font_face(cr_, font.face->Get());
    cairo_set_font_size(cr_, font.size);
}

double TextMeasure::Advance(const FontUse& font, const std::string& character) {
    Select(font);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, character.c_str(), &ext);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        // Not a character cairo draws (an overlong form, a surrogate): it
        // takes no room, and the context it left in error is made anew.
        cairo_destroy(cr_);
        cr_ = Scratch();
        return 0;
    }
    return ext.x_advance;
}

double TextMeasure::Width(const FontUse& font, std::string_view text) {
    // cairo stops at a NUL; bytes that are not UTF-8 take no room.
    text = text.substr(0, text.find('\0'));
    SizedFace& sized = Sized(font);
    double advance = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            double& a = sized.ascii[lead];
            if (a < 0)
                a = Advance(font, std::string(1, text[pos]));
            advance += a;
            ++pos;
            continue;
        }
        const std::size_t n = SequenceLength(lead);
        bool valid = n > 1 && pos + n <= text.size();
        std::uint32_t bytes = 0;
        for (std::size_t i = 0; valid && i < n; ++i) {
            const auto b = static_cast<unsigned char>(text[pos + i]);
            valid = i == 0 || (b & 0xC0) == 0x80;
            bytes = bytes << 8 | b;
        }
        if (!valid) {
            ++pos;
            continue;
        }
        auto [at, added] = sized.others.try_emplace(bytes, 0.0);
        if (added)
            at->second = Advance(font, std::string(text.substr(pos, n)));
        advance += at->second;
        pos += n;
    }
    return advance / kPointsPerMm;
}

FontMetrics TextMeasure::Metrics(const FontUse& font) {
    SizedFace& sized = Sized(font);
    if (!sized.hasMetrics) {
        Select(font);
        cairo_font_extents_t ext;
        cairo_font_extents(cr_, &ext);
        sized.metrics = FontMetrics{ext.ascent / kPointsPerMm, ext.descent / kPointsPerMm,
                                    ext.height / kPointsPerMm};
        sized.hasMetrics = true;
    }
    return sized.metrics;
}

FontMetrics TextMeasure::TrueMetrics(const FontUse& font) {
    // Taken at ten times the size and scaled back: at a few points the
    // scratch context rounds the extents to whole points.
    FontUse large = font;
    large.size *= 10;
    const FontMetrics big = Metrics(large);
    return FontMetrics{big.ascent / 10, big.descent / 10, big.height / 10};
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
