#include "platform/report/GlyphRuns.h"

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velta::report {
namespace {

// A text's glyphs with each one's advance in place of its position, and its
// clusters.
struct GlyphRun {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    cairo_text_cluster_flags_t flags = cairo_text_cluster_flags_t(0);
    bool drawn = false;  // cairo made glyphs of it
};

struct RunKey {
    cairo_scaled_font_t* font;
    std::string text;
    bool operator==(const RunKey&) const = default;
};
struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const {
        return std::hash<std::string_view>()(k.text) ^ (std::hash<const void*>()(k.font) << 1);
    }
};

// The runs of one thread. Each scaled font a run is kept for is held, so
// that no other font takes its address while its runs are kept.
class RunCache {
public:
    ~RunCache() { Clear(); }

    const GlyphRun& Of(cairo_scaled_font_t* font, std::string_view text) {
        key_.font = font;
        key_.text.assign(text);
        if (const auto hit = runs_.find(key_); hit != runs_.end())
            return hit->second;
        if (runs_.size() >= kMaxRuns)
            Clear();
        if (held_.emplace(font, 0).second)
            cairo_scaled_font_reference(font);
        return runs_.emplace(key_, Make(font, text)).first->second;
    }

private:
    static constexpr std::size_t kMaxRuns = 4096;

    static GlyphRun Make(cairo_scaled_font_t* font, std::string_view text) {
        GlyphRun run;
        cairo_glyph_t* glyphs = nullptr;
        int glyphCount = 0;
        cairo_text_cluster_t* clusters = nullptr;
        int clusterCount = 0;
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()),
                                             &glyphs, &glyphCount, &clusters, &clusterCount,
                                             &run.flags) != CAIRO_STATUS_SUCCESS)
            return run;
        run.drawn = true;
        run.glyphs.assign(glyphs, glyphs + glyphCount);
        run.clusters.assign(clusters, clusters + clusterCount);
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
        // The advance of each glyph, which cairo adds up from the text's
        // origin to place the next one.
        for (cairo_glyph_t& g : run.glyphs) {
            cairo_glyph_t alone{g.index, 0, 0};
            cairo_text_extents_t ext;
            cairo_scaled_font_glyph_extents(font, &alone, 1, &ext);
            g.x = ext.x_advance;
            g.y = ext.y_advance;
        }
        return run;
    }

    void Clear() {
        runs_.clear();
        for (const auto& [font, unused] : held_)
            cairo_scaled_font_destroy(font);
        held_.clear();
    }

    RunKey key_{nullptr, {}};
    std::unordered_map<RunKey, GlyphRun, RunKeyHash> runs_;
    std::unordered_map<cairo_scaled_font_t*, int> held_;
};

}  // namespace

void ShowText(cairo_t* cr, std::string_view text) {
    thread_local RunCache cache;
    if (text.empty() || !cairo_has_current_point(cr))
        return;
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return;
    const GlyphRun& run = cache.Of(font, text);
    if (!run.drawn) {
        // Let cairo report what it made of the text.
        const std::string copy(text);
        cairo_show_text(cr, copy.c_str());
        return;
    }
    // Placed as cairo places them: from the current point, each glyph where
    // the advances before it lead.
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    thread_local std::vector<cairo_glyph_t> placed;
    placed.resize(run.glyphs.size());
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        placed[i] = cairo_glyph_t{run.glyphs[i].index, x, y};
        x += run.glyphs[i].x;
        y += run.glyphs[i].y;
    }
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), placed.data(),
                           static_cast<int>(placed.size()), run.clusters.data(),
                           static_cast<int>(run.clusters.size()), run.flags);
    // The current point goes on past the text, as cairo_show_text leaves it.
    if (!placed.empty())
        cairo_move_to(cr, x, y);
}

}  // namespace velta::report
