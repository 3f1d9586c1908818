#pragma once

#include <memory>
#include <string>
#include <vector>

struct _cairo;

namespace velta::report {

struct DocumentPages;

// The pages of a generated report, ready to draw: as a PDF, as PNG pictures
// or onto a cairo context (the preview window). Page indexes count from 0;
// sizes are millimetres. A document stays valid when its report is gone.
class Document {
public:
    Document();
    explicit Document(std::shared_ptr<const DocumentPages> pages);

    int PageCount() const;
    double PageWidth(int index) const;
    double PageHeight(int index) const;

    std::string Pdf() const;
    void SavePdf(const std::string& path) const;
    // The page as a PNG picture with a white background.
    std::string Png(int index, double dpi = 96) const;
    // The same picture undecoded, for a window to show without packing and
    // unpacking it: rows of 32-bit pixels 0xFFRRGGBB in the machine's byte
    // order, `stride` bytes apart.
    struct Image {
        int width = 0, height = 0, stride = 0;
        std::vector<unsigned char> pixels;
    };
    Image Bitmap(int index, double dpi = 96) const;
    // Draws the page onto `cr`, whose user space is points (1/72 inch) with
    // the page's top left at the origin.
    void Render(int index, _cairo* cr) const;
    // The texts drawn on the page, in drawing order (one entry per line piece).
    std::vector<std::string> Texts(int index) const;
    // The faults of the pages: a text drawn past the page's edge, or over
    // the part of the page another element's text covers ("page 1: 'Total'
    // at 190.0, 20.0 mm past the right edge of 210.0 mm"). Empty when every
    // text stands on its page, clear of the others.
    std::vector<std::string> Faults() const;

private:
    std::shared_ptr<const DocumentPages> pages_;
};

}  // namespace velta::report
