#pragma once

#include <memory>
#include <string_view>

struct _cairo_surface;

namespace velta::report {

// A decoded JPEG or PNG picture (internal to the report engine).
class Picture {
public:
    // Throws EPrintError "not a JPEG or PNG image" or the decoder's complaint.
    static std::shared_ptr<const Picture> Decode(std::string_view bytes);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    _cairo_surface* Surface() const { return surface_; }

private:
    explicit Picture(_cairo_surface* surface);
    _cairo_surface* surface_;
    int width_ = 0, height_ = 0;
};

}  // namespace velta::report
