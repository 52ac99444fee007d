/*
 * Loads one face of a font file into both FreeType and HarfBuzz, and renders its glyphs to grey
 * bitmaps. Opening walks the faces of a collection until the family matches, then gives HarfBuzz
 * the same face index, so that glyph numbers from shaping are valid for rasterizing. Failure to
 * open gives null and a reason, while a glyph that cannot be rendered gives an empty bitmap.
 */
#include "platform/text/font_face.h"

#include <cstring>

#include "platform/text/glyph_atlas.h"

namespace tl {

FontFace::FontFace(FreeTypeFace face, HarfBuzzFont shapingFont, std::uint32_t id)
    : face_(std::move(face)), shapingFont_(std::move(shapingFont)), id_(id) {}

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path,
                                         const std::string& family, std::uint32_t id,
                                         std::string& error) {
    // One is enough to open the first face, which then reports the real count.
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face raw = nullptr;
        if (const FT_Error code = FT_New_Face(library, path.c_str(), index, &raw); code != 0) {
            const char* message = FT_Error_String(code);
            error = message ? message : "FreeType error " + std::to_string(code);
            return nullptr;
        }
        FreeTypeFace face(raw);
        faceCount = face->num_faces;
        // An empty family accepts the first face; a skipped face is released by its wrapper.
        if (!family.empty() && (!face->family_name || family != face->family_name))
            continue;
        if (!FT_IS_SCALABLE(face.get())) {
            error = "not a scalable font";
            return nullptr;
        }
        // HarfBuzz maps the file itself: reading its tables through FreeType copies them.
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) {
            error = "HarfBuzz cannot read the file";
            return nullptr;
        }
        hb_face_t* shapingFace = hb_face_create(blob, static_cast<unsigned>(index));
        // The face holds its own reference to the blob, as the font does to the face, so the local
        // ones are dropped.
        hb_blob_destroy(blob);
        HarfBuzzFont shapingFont(hb_font_create(shapingFace));
        hb_face_destroy(shapingFace);
        return std::unique_ptr<FontFace>(new FontFace(std::move(face), std::move(shapingFont), id));
    }
    error = "no face of family '" + family + "' in the file";
    return nullptr;
}

bool FontFace::isBold() const {
    return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

GlyphBitmap FontFace::rasterize(std::uint32_t glyph, int pixelSize) const {
    GlyphBitmap out;
    FT_Face face = face_.get();
    // Width 0 means same as the height. The size is state of the shared face, so it is set on
    // every call.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return out;
    // Light hinting keeps horizontal metrics unhinted, matching the font-unit shaping.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // Blank glyphs such as a space end here, with no pixels.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
        return out;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Source rows may be padded: with width 5 and pitch 8, row 2 is read at byte 16 and
        // written at 10.
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * out.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, out.width);
    }
    return out;
}

}  // namespace tl
