#include "platform/report/support/Cairo.h"

#include <cairo-pdf.h>

#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SurfacePtr CreatePdfSurface(std::string& sink, double width, double height,
                            const std::string& title) {
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(AppendToString, &sink, width, height));
    CheckCairo(surface.get(), "PDF output");
    if (!title.empty()) {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    }
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELTA");
    return surface;
}

void CheckCairo(cairo_surface_t* surface, const std::string& what) {
    cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw EPrintError(what + ": " + cairo_status_to_string(status));
    }
}

void CheckCairo(cairo_t* context, const std::string& what) {
    cairo_status_t status = cairo_status(context);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw EPrintError(what + ": " + cairo_status_to_string(status));
    }
}

std::string EncodePng(cairo_surface_t* image) {
    std::string png;
    cairo_status_t status = cairo_surface_write_to_png_stream(image, AppendToString, &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw EPrintError(std::string("PNG output: ") + cairo_status_to_string(status));
    }
    return png;
}

}  // namespace velta::report
