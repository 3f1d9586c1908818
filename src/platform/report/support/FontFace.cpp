#include "platform/report/support/FontFace.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

#include "platform/report/support/PrintError.h"
#include "platform/rtl/StrUtils.h"

namespace velta::report {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool CarriesFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (rtl::SameText(reinterpret_cast<const char*>(name), family)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<const FontFace> FontFace::Find(const std::string& family, bool bold, bool italic) {
    using Key = std::tuple<std::string, bool, bool>;
    static std::mutex guard;
    // Found without copying the family: a report asks for its faces at
    // every text it measures and draws.
    static std::map<Key, std::shared_ptr<const FontFace>, std::less<>> cache;

    std::lock_guard lock(guard);
    if (auto it = cache.find(std::tuple<std::string_view, bool, bool>{family, bold, italic});
        it != cache.end()) {
        return it->second;
    }
    Key key{family, bold, italic};
    if (!FcInit()) {
        throw EPrintError("fontconfig could not be initialised");
    }
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch || !CarriesFamily(match.get(), family)) {
        throw EPrintError("font '" + family + "' is not installed");
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match.get());
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        throw EPrintError("font '" + family + "' could not be loaded");
    }
    std::shared_ptr<const FontFace> made(new FontFace(family, face));
    cache.emplace(std::move(key), made);
    return made;
}

FontFace::~FontFace() {
    cairo_font_face_destroy(face_);
}

}  // namespace velta::report
