#pragma once

// Owners of cairo objects and the outputs the print layers write. For the
// .cpp files of the print layers only: it includes cairo.h.

#include <cairo.h>

#include <memory>
#include <string>

namespace velta::report {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;

// A PDF surface whose bytes are appended to `sink` (which must outlive it).
// Size in points (1/72 inch).
SurfacePtr CreatePdfSurface(std::string& sink, double width, double height,
                            const std::string& title);

// Throws EPrintError naming `what` when the surface or context failed.
void CheckCairo(cairo_surface_t* surface, const std::string& what);
void CheckCairo(cairo_t* context, const std::string& what);

// The image surface as PNG bytes.
std::string EncodePng(cairo_surface_t* image);

}  // namespace velta::report
