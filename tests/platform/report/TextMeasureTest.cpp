// A text's width as the pages are laid out by it: the advance cairo gives
// the whole text, whatever its characters, its size or the texts measured
// before it.
#include <gtest/gtest.h>

#include <cairo.h>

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

}  // namespace
