#pragma once
// One loaded font face: the FreeType face that answers coverage and rasterises glyphs, and the
// HarfBuzz font over the same face that shapes runs. Shaping works in font units, so one
// shaping result serves every pixel size.

#include <ft2build.h>
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include FT_FREETYPE_H

namespace tl {

struct GlyphBitmap;

// RAII handles for the C libraries
struct FreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct HarfBuzzFontDeleter {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
using FreeTypeLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter>;
using HarfBuzzFont = std::unique_ptr<hb_font_t, HarfBuzzFontDeleter>;

class FontFace {
  public:
    // Opens `path`; in a collection, the face whose family name is `family` (the first face when
    // `family` is empty). Returns nullptr and fills `error` on failure.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::string& path,
                                          const std::string& family, std::uint32_t id,
                                          std::string& error);

    // Identity
    std::uint32_t id() const { return id_; }
    bool isBold() const;

    // Coverage and metrics (font units)
    bool hasGlyph(char32_t c) const { return FT_Get_Char_Index(face_.get(), c) != 0; }
    float unitsPerEm() const { return static_cast<float>(face_->units_per_EM); }
    float ascender() const { return static_cast<float>(face_->ascender); }
    float descender() const { return static_cast<float>(-face_->descender); }

    // Shaping and rasterising
    hb_font_t* shapingFont() const { return shapingFont_.get(); }
    GlyphBitmap rasterize(std::uint32_t glyph, int pixelSize) const;

  private:
    FontFace(FreeTypeFace face, HarfBuzzFont shapingFont, std::uint32_t id);

    FreeTypeFace face_;
    HarfBuzzFont shapingFont_;
    std::uint32_t id_;
};

}  // namespace tl
