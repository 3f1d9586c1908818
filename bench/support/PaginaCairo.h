#pragma once

// The floor of a printed page for the benchmarks: what the page holds
// (texts, boxes, pictures and bars at page millimetres) drawn straight on a
// raw cairo PDF surface, the bars as zint encodes them.

#include <cairo-pdf.h>
#include <cairo.h>
#include <zint.h>

#include <cstring>
#include <string>
#include <vector>

namespace piso {

inline cairo_status_t Acrescentar(void* destino, const unsigned char* dados, unsigned int n) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), n);
    return CAIRO_STATUS_SUCCESS;
}

struct LeituraPng {
    const std::string* dados;
    std::size_t pos = 0;
};

inline cairo_status_t Ler(void* origem, unsigned char* dados, unsigned int n) {
    auto* l = static_cast<LeituraPng*>(origem);
    if (l->pos + n > l->dados->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(dados, l->dados->data() + l->pos, n);
    l->pos += n;
    return CAIRO_STATUS_SUCCESS;
}

// What the filled page holds, at page millimetres.
struct Pagina {
    struct Texto {
        double x, y, size;
        bool bold;
        std::string s;
    };
    struct Caixa {
        double x, y, w, h;
    };
    struct Figura {
        double x, y, w, h;
        cairo_surface_t* surface;
    };
    std::vector<Texto> textos;
    std::vector<Caixa> caixas;
    std::vector<Figura> figuras;
    std::string barras;
    Caixa caixaBarras{};
    // When set, the bars drawn in place of the pattern (page millimetres).
    std::vector<Caixa> modulos;
};

// The bars of `codigo` in a zint symbology (BARCODE_C25INTER,
// BARCODE_CODE128, ...) as zint encodes them, spread over the page's
// barcode box.
inline void ModulosZint(Pagina& p, int simbologia, const std::string& codigo) {
    zint_symbol* s = ZBarcode_Create();
    s->symbology = simbologia;
    s->input_mode = DATA_MODE;
    s->show_hrt = 0;
    p.modulos.clear();
    if (ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char*>(codigo.data()),
                                          static_cast<int>(codigo.size()), 0) < ZINT_ERROR) {
        const double ex = p.caixaBarras.w / s->vector->width;
        const double ey = p.caixaBarras.h / s->vector->height;
        for (const zint_vector_rect* r = s->vector->rectangles; r != nullptr; r = r->next)
            p.modulos.push_back({p.caixaBarras.x + r->x * ex, p.caixaBarras.y + r->y * ey,
                                 r->width * ex, r->height * ey});
    }
    ZBarcode_Delete(s);
}

// One page of `p` as a PDF.
inline std::string Desenhar(const Pagina& p) {
    const double mm = 72 / 25.4;
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(Acrescentar, &pdf, 210 * mm, 297 * mm);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, mm, mm);
    cairo_set_line_width(cr, 0.5 / mm);
    for (const auto& c : p.caixas)
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_stroke(cr);
    for (const auto& f : p.figuras) {
        cairo_save(cr);
        cairo_translate(cr, f.x, f.y);
        cairo_scale(cr, f.w / cairo_image_surface_get_width(f.surface),
                    f.h / cairo_image_surface_get_height(f.surface));
        cairo_set_source_surface(cr, f.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const auto& tx : p.textos) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               tx.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, tx.size / mm);
        cairo_move_to(cr, tx.x, tx.y);
        cairo_show_text(cr, tx.s.c_str());
    }
    if (!p.modulos.empty()) {
        for (const auto& m : p.modulos)
            cairo_rectangle(cr, m.x, m.y, m.w, m.h);
    } else {
        int unidades = 0;
        for (char c : p.barras)
            unidades += c == '1' ? 3 : 1;
        double x = p.caixaBarras.x;
        const double modulo = p.caixaBarras.w / unidades;
        for (std::size_t i = 0; i < p.barras.size(); ++i) {
            const double w = (p.barras[i] == '1' ? 3 : 1) * modulo;
            if (i % 2 == 0)
                cairo_rectangle(cr, x, p.caixaBarras.y, w, p.caixaBarras.h);
            x += w;
        }
    }
    cairo_fill(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pdf;
}

inline void Liberar(Pagina& p) {
    for (const auto& f : p.figuras)
        cairo_surface_destroy(f.surface);
    p.figuras.clear();
}

}  // namespace piso

namespace piso {

// The texts of every page, drawn one line under the other at `tamanho`
// points on the A4 pages of one raw cairo PDF: the floor of a report of
// many pages. Returns the PDF.
inline std::string TextosPorLinha(const std::vector<std::vector<std::string>>& paginas,
                                  double tamanho) {
    const double mm = 72 / 25.4;
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(Acrescentar, &pdf, 210 * mm, 297 * mm);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, tamanho);
    for (const auto& textos : paginas) {
        double y = 10;
        for (const std::string& t : textos) {
            cairo_move_to(cr, 8 * mm, y * mm);
            cairo_show_text(cr, t.c_str());
            y += 270.0 / static_cast<double>(textos.size() + 1);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pdf;
}

}  // namespace piso
