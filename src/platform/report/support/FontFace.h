#pragma once

#include <memory>
#include <string>

struct _cairo_font_face;

namespace velta::report {

// One installed font face (family, weight and slant), found through
// fontconfig and handed to cairo. Faces are cached for the process: the same
// request returns the same face.
class FontFace {
public:
    // Throws EPrintError "font 'X' is not installed" when no installed face
    // carries the family name (fontconfig would silently substitute another).
    static std::shared_ptr<const FontFace> Find(const std::string& family, bool bold, bool italic);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Family() const { return family_; }
    _cairo_font_face* Get() const { return face_; }

private:
    FontFace(std::string family, _cairo_font_face* face)
        : family_(std::move(family)), face_(face) {}

    std::string family_;
    _cairo_font_face* face_;
};

}  // namespace velta::report
