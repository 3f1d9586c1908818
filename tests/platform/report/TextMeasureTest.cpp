// A text's width as the pages are laid out by it: the advance cairo gives
// the whole text, whatever its characters, its size or the texts measured
// before it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>

#include "platform/report/Style.h"
#include "platform/report/TextLayout.h"
#include "platform/report/support/FontFace.h"

using namespace velta::report;

namespace {

// The text's advance in millimetres on a context of its own.
double CairoWidth(const FontUse& font, const std::string& text) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font.face->Get());
    cairo_set_font_size(cr, font.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok ? ext.x_advance / kPointsPerMm : -1;
}

TEST(TextMeasure, AWidthIsTheAdvanceOfTheWholeText) {
    Font regular;
    regular.family = "DejaVu Sans";
    Font bold = regular;
    bold.bold = true;
    TextMeasure measure;
    const char* texts[] = {"",
                           "DANFE",
                           "0,00",
                           "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR",
                           "Nº 000.004.821 – R$ 1.234,56 €",
                           "fi ff WAV Te",
                           "→ ✓ 😀"};
    for (double size : {5.0, 6.5, 12.0, 80.0}) {
        for (const Font* f : {&regular, &bold}) {
            Font font = *f;
            font.size = size;
            const FontUse use = UseFont(font);
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
                const double expected = CairoWidth(use, text);
                ASSERT_GE(expected, 0);
                EXPECT_EQ(measure.Width(use, text), expected);
                EXPECT_EQ(measure.Width(use, text), expected);  // the second time alike
            }
        }
    }
}

// Bytes that are not UTF-8 take no room and leave later texts measured right
// (cairo leaves a context that was handed one unusable).
TEST(TextMeasure, BytesThatAreNotUtf8TakeNoRoom) {
    Font font;
    font.family = "DejaVu Sans";
    font.size = 8;
    const FontUse use = UseFont(font);
    TextMeasure measure;
    const struct {
        std::string text, without;
    } cases[] = {{"Ol\xE1 mundo", "Ol mundo"},       // a Latin-1 byte
                 {"abc\xC3", "abc"},                 // cut short
                 {"a\xC0\x80z", "az"},               // an overlong NUL
                 {"a\xED\xA0\x80z", "az"},           // a surrogate
                 {std::string("ab\0cd", 5), "ab"}};  // cairo stops at a NUL
    for (const auto& c : cases) {
        SCOPED_TRACE(c.without);
        EXPECT_EQ(measure.Width(use, c.text), CairoWidth(use, c.without));
        EXPECT_EQ(measure.Width(use, "DANFE"), CairoWidth(use, "DANFE"));
        EXPECT_GT(measure.Metrics(use).height, 0);
    }
}

// Where cairo, unhinted as on a PDF page, inks the whole text (millimetres
// from its start on the baseline).
InkBox CairoInk(const FontUse& font, const std::string& text) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, font.size, font.size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled =
        cairo_scaled_font_create(font.face->Get(), &size, &identity, options);
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(scaled, text.c_str(), &ext);
    cairo_scaled_font_destroy(scaled);
    cairo_font_options_destroy(options);
    if (ext.width <= 0)
        return InkBox{};
    return InkBox{ext.x_bearing / kPointsPerMm, ext.y_bearing / kPointsPerMm,
                  (ext.x_bearing + ext.width) / kPointsPerMm,
                  (ext.y_bearing + ext.height) / kPointsPerMm, false};
}

// The ink decides whether a text needs its clip on a PDF page: it must be
// where cairo puts the whole text's glyphs, to the 64th of a point cairo
// rounds a small size's outlines to.
TEST(TextMeasure, AnInkIsWhereTheWholeTextsGlyphsReach) {
    Font regular;
    regular.family = "DejaVu Sans Condensed";
    Font bold = regular;
    bold.bold = true;
    TextMeasure measure;
    const char* texts[] = {"DANFE",
                           "0,00",
                           "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR",
                           "Nº 000.004.821 – R$ 1.234,56 €",
                           " (jpqy) ",
                           "ÃÊÇ_gÿ"};
    const double tolerance = 1.0 / 64 / kPointsPerMm + 1e-9;
    for (double size : {5.0, 6.5, 12.0, 80.0}) {
        for (const Font* f : {&regular, &bold}) {
            Font font = *f;
            font.size = size;
            const FontUse use = UseFont(font);
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
                const InkBox expected = CairoInk(use, text);
                const InkBox ink = measure.Ink(use, text);
                ASSERT_FALSE(ink.empty);
                EXPECT_NEAR(ink.left, expected.left, tolerance * size / 5);
                EXPECT_NEAR(ink.top, expected.top, tolerance * size / 5);
                EXPECT_NEAR(ink.right, expected.right, tolerance * size / 5);
                EXPECT_NEAR(ink.bottom, expected.bottom, tolerance * size / 5);
            }
        }
    }
    Font font = regular;
    font.size = 8;
    const FontUse use = UseFont(font);
    EXPECT_TRUE(measure.Ink(use, "   ").empty);
    EXPECT_TRUE(measure.Ink(use, "").empty);
    // Bytes that are not UTF-8 leave no ink, as they take no room.
    const InkBox latin1 = measure.Ink(use, "Ol\xE1 mundo"), clean = measure.Ink(use, "Ol mundo");
    EXPECT_EQ(latin1.left, clean.left);
    EXPECT_EQ(latin1.right, clean.right);
    // A character cairo does not draw: the ink is not known, and reaches
    // everywhere; the measure goes on right after it.
    const InkBox surrogate = measure.Ink(use, "a\xED\xA0\x80z");
    EXPECT_FALSE(surrogate.empty);
    EXPECT_TRUE(std::isinf(surrogate.left) && std::isinf(surrogate.right));
    EXPECT_NEAR(measure.Ink(use, "DANFE").right, CairoInk(use, "DANFE").right, tolerance);
}

}  // namespace
