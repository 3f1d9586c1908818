// Texts shown through the kept glyph runs: the PDF is the one cairo makes of
// the same texts shown one by one.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/report/GlyphRuns.h"
#include "platform/report/support/FontFace.h"

using namespace velta::report;

namespace {

cairo_status_t Append(void* sink, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(sink)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Shown {
    const char* text;
    double x, y, size;
    bool bold;
};

// The page's texts as a PDF, each shown by `show`; whether cairo took them
// all.
std::string Pdf(const std::vector<Shown>& texts, void (*show)(cairo_t*, const char*), bool& ok) {
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &pdf, 595, 842);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-02T03:04:05");
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72 / 25.4, 72 / 25.4);
    for (const Shown& t : texts) {
        cairo_set_font_face(cr, FontFace::Find("DejaVu Sans Condensed", t.bold, false)->Get());
        cairo_set_font_size(cr, t.size);
        cairo_move_to(cr, t.x, t.y);
        show(cr, t.text);
        // A path from where the text left the current point.
        cairo_rel_line_to(cr, 3, 0);
        cairo_stroke(cr);
    }
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pdf;
}

TEST(GlyphRuns, TextsShowAsCairoShowsThem) {
    const std::vector<Shown> page = {
        {"IDENTIFICAÇÃO DO EMITENTE", 10.3, 20.7, 1.8, false},
        {"IDENTIFICAÇÃO DO EMITENTE", 110.1, 20.7, 1.8, false},  // kept, placed elsewhere
        {"IDENTIFICAÇÃO DO EMITENTE", 10.3, 30.1, 2.3, false},   // another size
        {"IDENTIFICAÇÃO DO EMITENTE", 10.3, 40.9, 1.8, true},    // another face
        {"R$ 1.234,56 — ½ €", 60.25, 50.125, 3.1, false},
        {"", 10, 60, 2, false},
        {"WAVE Tj (x) \\ y", 199.9, 290.3, 4, true},
    };
    bool cairoOk = false, runsOk = false;
    const std::string byCairo = Pdf(page, cairo_show_text, cairoOk);
    for (int pass = 0; pass < 2; ++pass) {  // the second finds every run kept
        SCOPED_TRACE(pass);
        const std::string byRuns = Pdf(
            page, [](cairo_t* cr, const char* text) { ShowText(cr, text); }, runsOk);
        EXPECT_TRUE(cairoOk);
        EXPECT_TRUE(runsOk);
        EXPECT_EQ(byRuns, byCairo);
    }
}

TEST(GlyphRuns, ATextCairoCannotReadFailsAsCairoFails) {
    const std::vector<Shown> page = {{"ok \xC3\x28 bad", 10, 20, 2, false}};
    bool cairoOk = true, runsOk = true;
    Pdf(page, cairo_show_text, cairoOk);
    Pdf(
        page, [](cairo_t* cr, const char* text) { ShowText(cr, text); }, runsOk);
    EXPECT_FALSE(cairoOk);
    EXPECT_FALSE(runsOk);
}

}  // namespace
