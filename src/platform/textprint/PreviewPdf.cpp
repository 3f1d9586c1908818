#include "platform/textprint/PreviewPdf.h"

#include <cairo-pdf.h>

#include <map>
#include <memory>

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
        cairo_set_font_face(cr, f.face->Get());
        cairo_set_font_size(cr, 1.0);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, "0", &ext);
        if (ext.x_advance > 0) {
            f.unitAdvance = ext.x_advance;
        }
        return faces_.emplace(key, f).first->second;
    }

private:
    std::string family_;
    std::map<int, Face> faces_;
};

void DrawPage(cairo_t* cr, const Page& page, Faces& faces, std::vector<Cell>& grid) {
    const PageSetup& setup = page.Setup();
    const double cellWidth = kPoints / ColumnsPerInch(setup.pitch);
    page.FillGrid(grid);
    cairo_set_source_rgb(cr, 0, 0, 0);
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
            text.clear();
            bool marks = false;
            int characters = 0;
            for (int i = 0; i < run.length; ++i) {
                const Cell& cell = run.cells[i];
                rtl::AppendUtf8(text, cell.character);
                for (int k = 0; k < cell.extra; ++k) {
                    rtl::AppendUtf8(text, cell.more[static_cast<std::size_t>(k)]);
                }
                characters += 1 + cell.extra;
                marks = marks || !IsBlank(cell);
            }
            if (!marks) {
                return;
            }
            const Faces::Face& face = faces.Get(cr, font.bold, font.italic);
            cairo_set_font_face(cr, face.face->Get());
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, advance / face.unitAdvance, lineHeight * 0.82);
            cairo_set_font_matrix(cr, &m);
            cairo_move_to(cr, x, baseline);
            cairo_show_text(cr, text.c_str());
            if (font.underline) {
                cairo_set_line_width(cr, lineHeight * 0.05);
                cairo_move_to(cr, x, baseline + lineHeight * 0.1);
                cairo_rel_line_to(cr, advance * characters, 0);
                cairo_stroke(cr);
            }
        });
    }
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
