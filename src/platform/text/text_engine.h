#pragma once
// The text engine: fonts by name with per-script fallback, mark-up, bidi, shaping, line
// breaking, alignment and best fit, producing glyph quads over a CPU-side glyph atlas that the
// renderer uploads. It knows nothing of GL.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_source.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

namespace tl {

class TextEngine {
  public:
    explicit TextEngine(int atlasSide = 512, int atlasMaxSide = 4096);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Fonts
    // The Noto faces of the system packages, named "NotoSans-Regular", "NotoSansArabic-Bold",
    // "NotoSansCJKjp-Regular" and so on, with the fallback chains set to them.
    void registerStandardFonts(const std::filesystem::path& fontRoot = "/usr/share/fonts");
    void registerFont(const std::string& name, FontSource source);
    void setFallbacks(ScriptGroup group, std::vector<std::string> fontNames);

    // Layout
    // Lays out UTF-8 text in `box`; never fails: what cannot be drawn is counted in
    // `missingGlyphs` and drawn as the missing-glyph box.
    TextLayout layout(std::string_view text, const TextStyle& style, const TextBox& box);
    // The width and height of the lines `text` takes at `style.size` (best fit is not applied),
    // wrapped at `maxWidth` when the style wraps (0: unbounded); pixels. Nothing is drawn.
    Vec2 measure(std::string_view text, const TextStyle& style, float maxWidth);
    // True when the atlas moved its glyphs since `layout` was made: lay it out again.
    bool isStale(const TextLayout& layout) const { return layout.atlasEpoch != atlas_.epoch(); }

    // Atlas
    const GlyphAtlas& atlas() const { return atlas_; }
    GlyphAtlas& atlas() { return atlas_; }

  private:
    struct Fonts;

    std::unique_ptr<Fonts> fonts_;
    GlyphAtlas atlas_;
};

}  // namespace tl
