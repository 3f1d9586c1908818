#include "platform/report/TextLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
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

// One character's advance and ink box at one point, unhinted; valid once
// measured.
struct GlyphInk {
    bool measured = false, drawn = true;
    double advance = 0, left = 0, top = 0, right = 0, bottom = 0;
};

// What a face's characters ink, measured once per face at a large size
// without hinting (as a PDF surface sets them) and scaled to any size.
struct FaceInk {
    explicit FaceInk(cairo_font_face_t* face) : face(face) { Create(); }
    ~FaceInk() { cairo_scaled_font_destroy(font); }
    FaceInk(const FaceInk&) = delete;
    FaceInk& operator=(const FaceInk&) = delete;

    void Create() {
        cairo_matrix_t size, identity;
        cairo_matrix_init_scale(&size, kInkSize, kInkSize);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        font = cairo_scaled_font_create(face, &size, &identity, options);
        cairo_font_options_destroy(options);
    }

    // Null for a character cairo does not draw (an overlong form, a
    // surrogate); the font it left in error is made anew.
    const GlyphInk* Of(std::uint32_t key, std::string_view character) {
        GlyphInk& g = key < 128 ? ascii[key] : others[key];
        if (!g.measured) {
            g.measured = true;
            cairo_text_extents_t ext;
            const std::string text(character);
            cairo_scaled_font_text_extents(font, text.c_str(), &ext);
            if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
                g.drawn = false;
                cairo_scaled_font_destroy(font);
                Create();
            } else {
                g.advance = ext.x_advance / kInkSize;
                if (ext.width > 0 && ext.height > 0) {
                    g.left = ext.x_bearing / kInkSize;
                    g.top = ext.y_bearing / kInkSize;
                    g.right = (ext.x_bearing + ext.width) / kInkSize;
                    g.bottom = (ext.y_bearing + ext.height) / kInkSize;
                }
            }
        }
        return g.drawn ? &g : nullptr;
    }

    static constexpr double kInkSize = 1000;
    cairo_font_face_t* face;
    cairo_scaled_font_t* font = nullptr;
    std::array<GlyphInk, 128> ascii;
    std::unordered_map<std::uint32_t, GlyphInk> others;  // by the character's bytes
};

FaceInk& InkOf(const FontUse& font) {
    thread_local std::unordered_map<const void*, std::unique_ptr<FaceInk>> faces;
    std::unique_ptr<FaceInk>& ink = faces[font.face.get()];
    if (!ink)
        ink = std::make_unique<FaceInk>(font.face->Get());
    return *ink;
}

// The bytes of the UTF-8 character at `pos` as one number, and how many
// they are; 0 where no character starts there (a byte to leave out).
std::size_t Character(std::string_view text, std::size_t pos, std::uint32_t& bytes) {
    const std::size_t n = SequenceLength(static_cast<unsigned char>(text[pos]));
    if (n == 0 || pos + n > text.size())
        return 0;
    bytes = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (i > 0 && (b & 0xC0) != 0x80)
            return 0;
        bytes = bytes << 8 | b;
    }
    return n;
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
        std::uint32_t bytes = 0;
        const std::size_t n = Character(text, pos, bytes);
        if (n == 0) {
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

InkBox TextMeasure::Ink(const FontUse& font, std::string_view text) {
    // Characters as Width() takes them: up to a NUL, bytes that are not
    // UTF-8 left out.
    text = text.substr(0, text.find('\0'));
    FaceInk& face = InkOf(font);
    InkBox box;
    double pen = 0;  // points at one point
    for (std::size_t pos = 0; pos < text.size();) {
        std::uint32_t bytes = 0;
        const std::size_t n = Character(text, pos, bytes);
        if (n == 0) {
            ++pos;
            continue;
        }
        const GlyphInk* drawn = face.Of(bytes, text.substr(pos, n));
        if (drawn == nullptr) {
            // A text cairo cannot draw: its ink is not known.
            constexpr double kAll = std::numeric_limits<double>::infinity();
            return InkBox{-kAll, -kAll, kAll, kAll, false};
        }
        const GlyphInk& g = *drawn;
        if (g.right > g.left) {
            const double left = pen + g.left, right = pen + g.right;
            box.left = box.empty ? left : std::min(box.left, left);
            box.right = box.empty ? right : std::max(box.right, right);
            box.top = box.empty ? g.top : std::min(box.top, g.top);
            box.bottom = box.empty ? g.bottom : std::max(box.bottom, g.bottom);
            box.empty = false;
        }
        pen += g.advance;
        pos += n;
    }
    const double scale = font.size / kPointsPerMm;
    box.left *= scale, box.right *= scale, box.top *= scale, box.bottom *= scale;
    return box;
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
