#include "platform/textprint/PreviewPdf.h"

#include <cairo-pdf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/support/Cairo.h"
#include "platform/report/support/FontFace.h"
#include "platform/report/support/PrintError.h"
#include "platform/rtl/Utf8.h"
#include "platform/textprint/RowRuns.h"

namespace velta::textprint {
namespace {

constexpr double kPoints = 72.0;

// The faces of one family with the advance of one character at size 1.
class Faces {
public:
    explicit Faces(const std::string& family) : family_(family) {}

    struct Face {
        std::shared_ptr<const report::FontFace> face;
        double unitAdvance = 0.6;
    };

    const Face& Get(cairo_t* cr, bool bold, bool italic) {
        int key = (bold ? 1 : 0) | (italic ? 2 : 0);
        auto it = faces_.find(key);
        if (it != faces_.end()) {
            return it->second;
        }
        Face f;
        f.face = report::FontFace::Find(family_, bold, italic);
        // Measured apart: the face and size the page draws in stay as they are.
        cairo_save(cr);
        cairo_set_font_face(cr, f.face->Get());
        cairo_set_font_size(cr, 1.0);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, "0", &ext);
        cairo_restore(cr);
        if (ext.x_advance > 0) {
            f.unitAdvance = ext.x_advance;
        }
        return faces_.emplace(key, f).first->second;
    }

private:
    std::string family_;
    std::map<int, Face> faces_;
};

// The glyphs of a page's texts in one face at one size, drawn in one
// operation: cairo's cost is mostly per text operation, and a page of a form
// holds a few hundred short texts.
class Glyphs {
public:
    // Adds `text` (of `characters` characters) at `x` on the baseline `y`,
    // each character `advance` points after the one before; draws what was
    // gathered in another face or size first.
    void Add(cairo_t* cr, const Faces::Face& face, const cairo_matrix_t& matrix, double x, double y,
             double advance, const std::string& text, int characters) {
        if (face_ != face.face.get() || !Same(matrix, matrix_)) {
            Draw(cr);
            face_ = face.face.get();
            matrix_ = matrix;
            cairo_set_font_face(cr, face_->Get());
            cairo_set_font_matrix(cr, &matrix_);
        }
        // The conversion writes into the scratch arrays; cairo makes larger
        // ones only for a text that does not fit them.
        cairo_glyph_t* glyphs = scratchGlyphs_.data();
        int count = static_cast<int>(scratchGlyphs_.size());
        cairo_text_cluster_t* clusters = scratchClusters_.data();
        int clusterCount = static_cast<int>(scratchClusters_.size());
        cairo_text_cluster_flags_t flags{};
        const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
            cairo_get_scaled_font(cr), x, y, text.data(), static_cast<int>(text.size()), &glyphs,
            &count, &clusters, &clusterCount, &flags);
        const std::unique_ptr<cairo_glyph_t, decltype(&cairo_glyph_free)> madeGlyphs(
            glyphs != scratchGlyphs_.data() ? glyphs : nullptr, &cairo_glyph_free);
        const std::unique_ptr<cairo_text_cluster_t, decltype(&cairo_text_cluster_free)>
            madeClusters(clusters != scratchClusters_.data() ? clusters : nullptr,
                         &cairo_text_cluster_free);
        if (status != CAIRO_STATUS_SUCCESS) {
            throw report::EPrintError(std::string("preview of the text pages: ") +
                                      cairo_status_to_string(status));
        }
        // One glyph a character, as a monospaced face maps them: each is put
        // in its own place on the form rather than after the advance of the
        // face's glyph before it.
        const bool exact = count == characters;
        for (int i = 0; i < count; ++i) {
            if (exact) {
                glyphs[i].x = x + i * advance;
                glyphs[i].y = y;
            }
            glyphs_.push_back(glyphs[i]);
        }
        clusters_.insert(clusters_.end(), clusters, clusters + clusterCount);
        utf8_ += text;
    }
    void Draw(cairo_t* cr) {
        if (!glyphs_.empty()) {
            cairo_show_text_glyphs(cr, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                                   static_cast<int>(glyphs_.size()), clusters_.data(),
                                   static_cast<int>(clusters_.size()),
                                   cairo_text_cluster_flags_t{});
        }
        utf8_.clear();
        glyphs_.clear();
        clusters_.clear();
    }

private:
    static bool Same(const cairo_matrix_t& a, const cairo_matrix_t& b) {
        return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 &&
               a.y0 == b.y0;
    }

    const report::FontFace* face_ = nullptr;
    cairo_matrix_t matrix_{};
    std::string utf8_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::vector<cairo_glyph_t> scratchGlyphs_ = std::vector<cairo_glyph_t>(512);
    std::vector<cairo_text_cluster_t> scratchClusters_ = std::vector<cairo_text_cluster_t>(512);
};

// Blanks in a row that end a stretch of text: a shorter gap is drawn as
// blank glyphs with the texts around it.
constexpr int kGap = 2;

void DrawPage(cairo_t* cr, const Page& page, Faces& faces, std::vector<Cell>& grid) {
    const PageSetup& setup = page.Setup();
    const double cellWidth = kPoints / ColumnsPerInch(setup.pitch);
    page.FillGrid(grid);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Glyphs glyphs;
    std::string text;
    double top = 0;
    for (int r = 1; r <= setup.rows; ++r) {
        const double lineHeight = kPoints / LinesPerInchValue(page.RowLinesPerInch(r));
        const double baseline = top + lineHeight * 0.78;
        top += lineHeight;
        const Cell* line = grid.data() + static_cast<std::size_t>(r - 1) * setup.columns;
        ForEachRun(line, setup.columns, [&](const Run& run) {
            const PrintFont font = ResolveFont(run.styles, setup.pitch);
            const double advance = kPoints / font.CharactersPerInch();
            const double x = (run.column - 1) * cellWidth;
            const Faces::Face& face = faces.Get(cr, font.bold, font.italic);
            cairo_matrix_t matrix;
            cairo_matrix_init_scale(&matrix, advance / face.unitAdvance, lineHeight * 0.82);
            // The run is drawn stretch by stretch, the blanks between its
            // texts skipped rather than drawn one by one; a stretch starts
            // where its first character falls in the run.
            ForEachStretch(run, kGap, [&](int first, int end, int before) {
                text.clear();
                int characters = 0;
                for (int k = first; k < end; ++k) {
                    const Cell& cell = run.cells[k];
                    rtl::AppendUtf8(text, cell.character);
                    for (int m = 0; m < cell.extra; ++m) {
                        rtl::AppendUtf8(text, cell.more[static_cast<std::size_t>(m)]);
                    }
                    characters += 1 + cell.extra;
                }
                const double left = x + before * advance;
                glyphs.Add(cr, face, matrix, left, baseline, advance, text, characters);
                if (font.underline) {
                    cairo_set_line_width(cr, lineHeight * 0.05);
                    cairo_move_to(cr, left, baseline + lineHeight * 0.1);
                    cairo_rel_line_to(cr, advance * characters, 0);
                    cairo_stroke(cr);
                }
            });
        });
    }
    glyphs.Draw(cr);
}

}  // namespace

std::string RenderPreviewPdf(const std::vector<Page>& pages, const std::string& fontFamily,
                             const std::string& title) {
    std::string pdf;
    Faces faces(fontFamily);
    {
        auto size = [](const PageSetup& s) {
            return std::pair{s.columns * kPoints / ColumnsPerInch(s.pitch),
                             s.rows * kPoints / LinesPerInchValue(s.linesPerInch)};
        };
        PageSetup first = pages.empty() ? PageSetup{} : pages.front().Setup();
        auto [w, h] = size(first);
        report::SurfacePtr surface = report::CreatePdfSurface(pdf, w, h, title);
        report::ContextPtr cr(cairo_create(surface.get()));
        // Resolve the regular face first, so a missing font fails before any page is drawn.
        faces.Get(cr.get(), false, false);
        std::vector<Cell> grid;
        for (const Page& page : pages) {
            auto [pw, ph] = size(page.Setup());
            cairo_pdf_surface_set_size(surface.get(), pw, ph);
            DrawPage(cr.get(), page, faces, grid);
            cairo_show_page(cr.get());
        }
        report::CheckCairo(cr.get(), "preview of the text pages");
        cr.reset();
        cairo_surface_finish(surface.get());
        report::CheckCairo(surface.get(), "preview of the text pages");
    }
    return pdf;
}

}  // namespace velta::textprint
