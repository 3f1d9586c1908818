/*
 * Draws the bar pattern with cairo in black on white and returns the PNG as bytes in a string, or
 * an image with the word Erro when Erro() holds.
 */
#include <cairo.h>

#include "boleto/engine/qzCobranca.h"

namespace {

// cairo may deliver the PNG in several pieces, so each call must append.
cairo_status_t Acrescentar(void* destino, const unsigned char* dados, unsigned int tamanho) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), tamanho);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string TqzImagemBarras::Png() const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Largura, Altura);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (Erro()) {
        cairo_move_to(cr, 0, 12);
        cairo_set_font_size(cr, 12);
        cairo_show_text(cr, "Erro");
    } else {
        int x = 0;
        for (std::size_t i = 0; i < Padrao.size(); ++i) {
            const int largura = Padrao[i] == '1' ? 3 : 1;
            // Even positions are bars, odd ones gaps: "101" draws 3 pixels, skips 1, draws 3.
            if (i % 2 == 0)
                cairo_rectangle(cr, x, 0, largura, Altura);
            x += largura;
        }
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, Acrescentar, &png);
    cairo_surface_destroy(surface);
    return png;
}
