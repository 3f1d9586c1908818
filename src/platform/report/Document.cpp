#include "platform/report/Document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/os/Files.h"
#include "platform/report/DisplayList.h"
#include "platform/report/GlyphRuns.h"
#include "platform/report/Picture.h"
#include "platform/report/ReportError.h"
#include "platform/report/support/Cairo.h"
#include "platform/report/support/FontFace.h"

namespace velta::report {
namespace {

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Strokes the path with a pen `weight` points wide in `points`, the space
// the page is drawn on: the path is already placed, and a PDF then strokes
// it with no matrix of its own around it.
void Stroke(cairo_t* cr, const cairo_matrix_t& points, double weight) {
    cairo_matrix_t mm;
    cairo_get_matrix(cr, &mm);
    cairo_set_matrix(cr, &points);
    cairo_set_line_width(cr, weight);
    cairo_stroke(cr);
    cairo_set_matrix(cr, &mm);
}

// How a PDF starts a text: as it comes, clipped to its box, or apart: in
// a text object of its own, without a clip.
enum class TextStart { AsItComes, Clipped, Apart };

// Draws a text. `nudge` is how far the size of the text drawn before was
// moved off its own, and answers this one's. A text drawn apart takes its
// size moved by one or two of the least steps a double takes, unlike the
// text before and the one after: the PDF writes the same size, while cairo
// takes it for another one and places the text by its own matrix rather
// than on from the glyphs of the text before.
int Draw(cairo_t* cr, const cairo_matrix_t& points, const TextOp& op, TextStart start, bool pdf,
         int nudge) {
    const bool clip = start == TextStart::Clipped;
    if (clip) {
        cairo_save(cr);
        cairo_rectangle(cr, op.clip.left, op.clip.top, op.clip.width, op.clip.height);
        cairo_clip(cr);
    }
    cairo_set_font_face(cr, op.font.face->Get());
    double fontSize = op.font.size / kPointsPerMm;
    nudge = start == TextStart::Apart ? (nudge == 1 ? 2 : 1) : 0;
    // Each step another size on the page too, where cairo scales it by the
    // points of a millimetre.
    for (int i = 0; i < nudge; ++i) {
        const double onPage = fontSize * kPointsPerMm;
        do
            fontSize = std::nextafter(fontSize, 0.0);
        while (fontSize * kPointsPerMm == onPage);
    }
    cairo_set_font_size(cr, fontSize);
    SetColor(cr, op.font.color);
    cairo_move_to(cr, op.x, op.baseline);
    if (pdf)
        ShowText(cr, op.text.c_str());
    else
        cairo_show_text(cr, op.text.c_str());
    if (op.font.underline) {
        const double size = op.font.size / kPointsPerMm;
        cairo_move_to(cr, op.x, op.baseline + size * 0.12);
        cairo_rel_line_to(cr, op.width, 0);
        Stroke(cr, points, op.font.size * 0.06);
    }
    if (clip) {
        cairo_restore(cr);
    }
    return nudge;
}

// A run of lines of one pen (a dashed rule, a grid) as one path stroked
// once: the same marks, one stroke instead of one per line. Answers the op
// after the run.
using Order = std::vector<const DrawOp*>;
Order::const_iterator DrawLines(cairo_t* cr, const cairo_matrix_t& points, Order::const_iterator at,
                                Order::const_iterator end) {
    const LineOp& first = std::get<LineOp>(**at);
    SetColor(cr, first.color);
    for (; at != end; ++at) {
        const auto* op = std::get_if<LineOp>(*at);
        if (op == nullptr || op->color != first.color || op->weight != first.weight)
            break;
        cairo_move_to(cr, op->x1, op->y1);
        cairo_line_to(cr, op->x2, op->y2);
    }
    Stroke(cr, points, first.weight);
    return at;
}

void Draw(cairo_t* cr, const cairo_matrix_t& points, const ShapeOp& op) {
    const Rect& b = op.box;
    // A shape of its own: an arc would otherwise start with a line from
    // where the last text left the current point.
    cairo_new_path(cr);
    switch (op.type) {
        case Shape::Type::Rectangle:
            cairo_rectangle(cr, b.left, b.top, b.width, b.height);
            break;
        case Shape::Type::RoundRect: {
            const double r = std::min(b.width, b.height) / 6;
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.right() - r, b.top + r, r, -M_PI / 2, 0);
            cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, M_PI / 2);
            cairo_arc(cr, b.left + r, b.bottom() - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, b.left + r, b.top + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case Shape::Type::Ellipse:
            if (b.width <= 0 || b.height <= 0) {
                return;
            }
            cairo_save(cr);
            cairo_translate(cr, b.left + b.width / 2, b.top + b.height / 2);
            cairo_scale(cr, b.width / 2, b.height / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            break;
    }
    if (op.filled) {
        SetColor(cr, op.brush);
        cairo_fill_preserve(cr);
    }
    if (op.penWidth > 0) {
        SetColor(cr, op.pen);
        Stroke(cr, points, op.penWidth);
    }
    cairo_new_path(cr);
}

void Draw(cairo_t* cr, const ImageOp& op) {
    const Picture& p = *op.picture;
    if (p.Width() <= 0 || p.Height() <= 0 || op.box.width <= 0 || op.box.height <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, op.clip.left, op.clip.top, op.clip.width, op.clip.height);
    cairo_clip(cr);
    cairo_translate(cr, op.box.left, op.box.top);
    cairo_scale(cr, op.box.width / p.Width(), op.box.height / p.Height());
    cairo_set_source_surface(cr, p.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Draw(cairo_t* cr, const BarsOp& op) {
    SetColor(cr, op.color);
    for (const Rect& r : op.bars) {
        cairo_rectangle(cr, r.left, r.top, r.width, r.height);
    }
    cairo_fill(cr);
}

}  // namespace

Document::Document() : pages_(std::make_shared<DocumentPages>()) {}
Document::Document(std::shared_ptr<const DocumentPages> pages) : pages_(std::move(pages)) {}

int Document::PageCount() const {
    return static_cast<int>(pages_->pages.size());
}

static const PageContent& PageAt(const DocumentPages& pages, int index) {
    if (index < 0 || index >= static_cast<int>(pages.pages.size())) {
        throw EReportError("page " + std::to_string(index + 1) + " does not exist (" +
                           std::to_string(pages.pages.size()) + " pages)");
    }
    return pages.pages[static_cast<std::size_t>(index)];
}

double Document::PageWidth(int index) const {
    return PageAt(*pages_, index).width;
}
double Document::PageHeight(int index) const {
    return PageAt(*pages_, index).height;
}

namespace {

// The one opaque colour an op paints with; none for a picture or a shape
// filled in one colour and outlined in another.
std::optional<Color> SoleColor(const DrawOp& op) {
    if (const auto* t = std::get_if<TextOp>(&op))
        return t->font.color;
    if (const auto* l = std::get_if<LineOp>(&op))
        return l->color;
    if (const auto* b = std::get_if<BarsOp>(&op))
        return b->color;
    if (const auto* s = std::get_if<ShapeOp>(&op)) {
        if (!s->filled)
            return s->pen;
        if (s->penWidth <= 0 || s->pen == s->brush)
            return s->brush;
    }
    return std::nullopt;
}

bool IsRule(const DrawOp& op) {
    const auto* s = std::get_if<ShapeOp>(&op);
    return std::holds_alternative<LineOp>(op) || (s != nullptr && !s->filled);
}

// The page's ops in the order they are drawn: in each run of ops of one
// opaque colour the rules and outlines come first, then the rest, each in
// its own order. Marks of one opaque colour cover the same pixels in any
// order; drawn together, the rules share their pen's settings and the texts
// their clips, which the PDF would otherwise set again around every text.
Order DrawingOrder(const std::vector<DrawOp>& ops) {
    Order order;
    order.reserve(ops.size());
    for (std::size_t i = 0; i < ops.size();) {
        const std::optional<Color> color = SoleColor(ops[i]);
        std::size_t end = i + 1;
        while (color && end < ops.size() && SoleColor(ops[end]) == color)
            ++end;
        for (std::size_t k = i; k < end; ++k)
            if (IsRule(ops[k]))
                order.push_back(&ops[k]);
        for (std::size_t k = i; k < end; ++k)
            if (!IsRule(ops[k]))
                order.push_back(&ops[k]);
        i = end;
    }
    return order;
}

// Whether a PDF page shows a clipped text alike without its clip. cairo
// clips a text to its box cut to the whole points around its ink: each edge
// of the ink must stand clear of the nearer of the two by a pixel at 300 dpi
// for the clip to change none of its glyphs' antialiased edges.
bool ClipCutsNothing(const TextOp& t) {
    constexpr double kClear = 0.25;  // points
    constexpr double kDoubt = 0.02;  // points: cairo rounds a small size's outlines
    if (t.ink.empty)
        return true;
    const double k = kPointsPerMm;
    // Ink and box along an axis pointing into the box, in points.
    auto clear = [&](double ink, double box) {
        return ink - std::max(box, std::floor(ink + kDoubt)) >= kClear;
    };
    return clear((t.x + t.ink.left) * k, t.clip.left * k) &&
           clear((t.baseline + t.ink.top) * k, t.clip.top * k) &&
           clear(-(t.x + t.ink.right) * k, -t.clip.right() * k) &&
           clear(-(t.baseline + t.ink.bottom) * k, -t.clip.bottom() * k);
}

// Whether a clipped text's ink lies inside its box: its clip then cuts no
// more than cairo's own bounds of the glyphs, at whole points around them.
bool InkInside(const TextOp& t) {
    return !t.ink.empty && t.x + t.ink.left >= t.clip.left &&
           t.baseline + t.ink.top >= t.clip.top && t.x + t.ink.right <= t.clip.right() &&
           t.baseline + t.ink.bottom <= t.clip.bottom();
}

// Whether cairo surely keeps the clip of a clipped text: it leaves it out
// where the whole points around the text's ink lie inside the box.
bool ClipKept(const TextOp& t) {
    constexpr double kDoubt = 0.02;  // points
    if (t.ink.empty)
        return false;
    const double k = kPointsPerMm;
    return std::floor((t.x + t.ink.left) * k + kDoubt) < t.clip.left * k - kDoubt ||
           std::floor((t.baseline + t.ink.top) * k + kDoubt) < t.clip.top * k - kDoubt ||
           std::ceil((t.x + t.ink.right) * k - kDoubt) > t.clip.right() * k + kDoubt ||
           std::ceil((t.baseline + t.ink.bottom) * k - kDoubt) > t.clip.bottom() * k + kDoubt;
}

// Whether the whole points around the text's ink may lie inside `box`: a
// text drawn so after a clip to `box` would stay under that clip.
bool MayLieIn(const TextOp& t, const Rect& box) {
    constexpr double kDoubt = 0.02;  // points
    const double k = kPointsPerMm;
    return std::floor((t.x + t.ink.left) * k - kDoubt) >= box.left * k - kDoubt &&
           std::floor((t.baseline + t.ink.top) * k - kDoubt) >= box.top * k - kDoubt &&
           std::ceil((t.x + t.ink.right) * k + kDoubt) <= box.right() * k + kDoubt &&
           std::ceil((t.baseline + t.ink.bottom) * k + kDoubt) <= box.bottom() * k + kDoubt;
}

// Which texts of the order the PDF draws clipped to their box. A clipped
// text that its clip cuts nothing of can go without it, so long as every
// glyph stays where it was: a text after a change of clip (or any other
// mark) starts cairo's text anew and is placed by its own matrix, while one
// drawn straight after another at its size is placed from it, to a
// millionth of a point, which can tip a glyph into the next pixel. So the
// clip is left out only where the texts drawn on either side still start
// anew: another mark or a kept clip between them, or another size (and the
// text does not lie inside the box of the one before, whose clip cairo
// would then keep over it).
// A clipped text whose ink lies inside its box goes without its clip too,
// drawn apart: the clip cairo writes, the box cut to the whole points around
// the glyphs as cairo bounds them, can cut the edge of an accent that the
// box holds. Drawn apart, it and the text after it start anew as they did
// after its clip; where cairo may have left the clip out, only if no text of
// its size on its line comes straight before or after it, which cairo would
// have set on from the one before.
std::vector<TextStart> PdfStarts(const Order& order) {
    std::vector<bool> clip(order.size(), false), keep(order.size(), false);
    // The texts in order, each with whether another mark comes before it.
    std::vector<std::pair<std::size_t, bool>> texts;
    bool mark = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* t = std::get_if<TextOp>(order[i]);
        if (t == nullptr) {
            mark = true;
            continue;
        }
        if (t->text.empty())
            continue;  // draws nothing
        clip[i] = t->clipped;
        texts.emplace_back(i, mark);
        mark = false;
    }
    auto text = [&](std::size_t k) -> const TextOp& {
        return std::get<TextOp>(*order[texts[k].first]);
    };
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::size_t i = texts[k].first;
        const TextOp& t = text(k);
        if (!t.clipped || keep[i] || !ClipCutsNothing(t))
            continue;
        const bool first =
            texts[k].second ||
            (text(k - 1).font.size != t.font.size && !MayLieIn(t, text(k - 1).clip)) ||
            (clip[texts[k - 1].first] && ClipKept(text(k - 1)) && !MayLieIn(t, text(k - 1).clip));
        const bool apart =
            k + 1 == texts.size() || texts[k + 1].second || text(k + 1).font.size != t.font.size;
        const bool last = apart || (text(k + 1).clipped && ClipKept(text(k + 1)));
        if (first && last) {
            clip[i] = false;
            if (!apart)
                keep[texts[k + 1].first] = true;
        }
    }
    std::vector<TextStart> starts(order.size(), TextStart::AsItComes);
    // Whether texts `a` and `b` of `texts` are drawn one straight after the
    // other at one size on one line.
    auto inLine = [&](std::size_t a, std::size_t b) {
        if (b >= texts.size() || texts[b].second)
            return false;
        const TextOp &x = text(a), &y = text(b);
        return x.font.size == y.font.size && std::abs(x.baseline - y.baseline) < 0.01;
    };
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::size_t i = texts[k].first;
        if (!clip[i])
            continue;
        const TextOp& t = text(k);
        const bool apart =
            InkInside(t) && (ClipKept(t) || ((k == 0 || !inLine(k - 1, k)) && !inLine(k, k + 1)));
        starts[i] = apart ? TextStart::Apart : TextStart::Clipped;
    }
    return starts;
}

void RenderPage(const PageContent& page, cairo_t* cr, bool pdf) {
    const Order order = DrawingOrder(page.ops);
    std::vector<TextStart> starts;
    if (pdf) {
        starts = PdfStarts(order);
    } else {
        starts.reserve(order.size());
        for (const DrawOp* op : order) {
            const auto* t = std::get_if<TextOp>(op);
            starts.push_back(t != nullptr && t->clipped ? TextStart::Clipped
                                                        : TextStart::AsItComes);
        }
    }
    int nudge = 0;
    cairo_save(cr);
    cairo_matrix_t points;
    cairo_get_matrix(cr, &points);
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    for (auto op = order.begin(); op != order.end();) {
        if (std::holds_alternative<LineOp>(**op)) {
            op = DrawLines(cr, points, op, order.end());
            continue;
        }
        const TextStart start = starts[static_cast<std::size_t>(op - order.begin())];
        std::visit(
            [cr, &points, start, pdf, &nudge](const auto& o) {
                using Op = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<Op, TextOp>)
                    nudge = Draw(cr, points, o, start, pdf, nudge);
                else if constexpr (std::is_same_v<Op, ShapeOp>)
                    Draw(cr, points, o);
                else if constexpr (!std::is_same_v<Op, LineOp>)
                    Draw(cr, o);
            },
            **op);
        ++op;
    }
    cairo_restore(cr);
}

}  // namespace

void Document::Render(int index, _cairo* cr) const {
    RenderPage(PageAt(*pages_, index), cr, false);
}

std::string Document::Pdf() const {
    std::string pdf;
    const double w = pages_->pages.empty() ? 210 : pages_->pages.front().width;
    const double h = pages_->pages.empty() ? 297 : pages_->pages.front().height;
    {
        SurfacePtr surface =
            CreatePdfSurface(pdf, w * kPointsPerMm, h * kPointsPerMm, pages_->title);
        ContextPtr cr(cairo_create(surface.get()));
        for (int i = 0; i < PageCount(); ++i) {
            const PageContent& page = pages_->pages[static_cast<std::size_t>(i)];
            cairo_pdf_surface_set_size(surface.get(), page.width * kPointsPerMm,
                                       page.height * kPointsPerMm);
            RenderPage(page, cr.get(), true);
            cairo_show_page(cr.get());
        }
        CheckCairo(cr.get(), "PDF of report '" + pages_->title + "'");
        cr.reset();
        cairo_surface_finish(surface.get());
        CheckCairo(surface.get(), "PDF of report '" + pages_->title + "'");
    }
    return pdf;
}

void Document::SavePdf(const std::string& path) const {
    // A new file readable by its owner only, never written through a link.
    if (!os::WriteNewFile(path, Pdf())) {
        throw EReportError("could not write the PDF '" + path + "'");
    }
}

namespace {

// The page drawn on a white picture at `dpi`.
SurfacePtr DrawPage(const Document& document, const PageContent& page, int index, double dpi) {
    const double scale = dpi / 25.4;  // pixels per millimetre
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                static_cast<int>(std::ceil(page.width * scale)),
                                                static_cast<int>(std::ceil(page.height * scale))));
    CheckCairo(image.get(), "page picture");
    ContextPtr cr(cairo_create(image.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), dpi / 72.0, dpi / 72.0);
    document.Render(index, cr.get());
    CheckCairo(cr.get(), "page picture");
    cr.reset();
    cairo_surface_flush(image.get());
    return image;
}

}  // namespace

std::string Document::Png(int index, double dpi) const {
    const SurfacePtr image = DrawPage(*this, PageAt(*pages_, index), index, dpi);
    return EncodePng(image.get());
}

Document::Image Document::Bitmap(int index, double dpi) const {
    const SurfacePtr image = DrawPage(*this, PageAt(*pages_, index), index, dpi);
    Image bitmap;
    bitmap.width = cairo_image_surface_get_width(image.get());
    bitmap.height = cairo_image_surface_get_height(image.get());
    bitmap.stride = cairo_image_surface_get_stride(image.get());
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    bitmap.pixels.assign(data, data + static_cast<std::size_t>(bitmap.stride) * bitmap.height);
    // RGB24 leaves the top byte undefined: the picture is opaque.
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bitmap.pixels.data() +
                                                     static_cast<std::size_t>(y) * bitmap.stride);
        for (int x = 0; x < bitmap.width; ++x)
            row[x] |= 0xFF000000u;
    }
    return bitmap;
}

namespace {

// What a text covers on its page: its line's box cut to its element's box.
Rect Covered(const TextOp& t, TextMeasure& measure) {
    // The face's own extents: lines set one line height apart must not seem
    // to cover each other.
    const FontMetrics m = measure.TrueMetrics(t.font);
    const double ascent = m.ascent, descent = m.descent;
    Rect r{t.x, t.baseline - ascent, t.width, ascent + descent};
    if (t.clipped) {
        const double left = std::max(r.left, t.clip.left);
        const double top = std::max(r.top, t.clip.top);
        const double right = std::min(r.right(), t.clip.right());
        const double bottom = std::min(r.bottom(), t.clip.bottom());
        r = Rect{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
    }
    return r;
}

bool SameBox(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

std::string Millimetres(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

std::vector<std::string> Document::Faults() const {
    // Tenths of a millimetre of slack: the glyphs' own bearings.
    constexpr double kSlack = 0.1;
    std::vector<std::string> faults;
    TextMeasure measure;
    for (int index = 0; index < PageCount(); ++index) {
        const PageContent& page = PageAt(*pages_, index);
        struct Placed {
            const TextOp* op;
            Rect covered;
        };
        std::vector<Placed> texts;
        for (const DrawOp& op : page.ops) {
            if (const auto* t = std::get_if<TextOp>(&op)) {
                if (!t->text.empty() && t->width > 0) {
                    texts.push_back({t, Covered(*t, measure)});
                }
            }
        }
        const std::string where = "page " + std::to_string(index + 1) + ": '";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TextOp& t = *texts[i].op;
            const Rect& r = texts[i].covered;
            const std::string at =
                where + t.text + "' at " + Millimetres(t.x) + ", " + Millimetres(r.top) + " mm ";
            if (r.left < -kSlack) {
                faults.push_back(at + "past the left edge");
            } else if (r.right() > page.width + kSlack) {
                faults.push_back(at + "past the right edge of " + Millimetres(page.width) + " mm");
            } else if (r.top < -kSlack) {
                faults.push_back(at + "past the top edge");
            } else if (r.bottom() > page.height + kSlack) {
                faults.push_back(at + "past the bottom edge of " + Millimetres(page.height) +
                                 " mm");
            }
            for (std::size_t k = 0; k < i; ++k) {
                const Rect& o = texts[k].covered;
                if (SameBox(t.clip, texts[k].op->clip)) {
                    continue;  // pieces of one element's text
                }
                const double w = std::min(r.right(), o.right()) - std::max(r.left, o.left);
                const double h = std::min(r.bottom(), o.bottom()) - std::max(r.top, o.top);
                if (w > kSlack && h > kSlack) {
                    faults.push_back(at + "over '" + texts[k].op->text + "'");
                    break;
                }
            }
        }
    }
    return faults;
}

std::vector<std::string> Document::Texts(int index) const {
    std::vector<std::string> texts;
    for (const DrawOp& op : PageAt(*pages_, index).ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
            texts.push_back(t->text);
        }
    }
    return texts;
}

}  // namespace velta::report
