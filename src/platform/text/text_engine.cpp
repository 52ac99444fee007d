/*
 * Turns UTF-8 text into positioned glyph quads. The text is decoded, stripped of mark-up and
 * shaped once per paragraph; the shaped result is then broken into lines at a scale, which lets
 * best fit try many sizes without shaping again. Placement walks the lines from top to bottom,
 * fetching each glyph from the atlas or rasterizing it on a miss. The atlas is shared by
 * successive layouts, and its epoch tells whether quads made earlier still point at the right
 * texels.
 */
#include "platform/text/text_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/utf8.h"
#include "platform/text/bidi.h"
#include "platform/text/font_library.h"
#include "platform/text/markup.h"
#include "platform/text/text_lines.h"

namespace tl {

// Defined here so that the header needs only a forward declaration and not the font library.
struct TextEngine::Fonts {
    FontLibrary library;
};

namespace {

// Pixels by which lines may exceed the box and still count as fitting, so that float rounding does
// not reject an exact fit.
constexpr float kFitSlack = 0.01f;

// The share of the free space that goes before the line: 0 puts all of it after, 0.5 splits it
// evenly.
float alignmentFactor(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::left:
            return 0.0f;
        case HorizontalAlignment::center:
            return 0.5f;
        case HorizontalAlignment::right:
            return 1.0f;
    }
    return 0.0f;
}

float alignmentFactor(VerticalAlignment alignment) {
    switch (alignment) {
        case VerticalAlignment::top:
            return 0.0f;
        case VerticalAlignment::middle:
            return 0.5f;
        case VerticalAlignment::bottom:
            return 1.0f;
    }
    return 0.0f;
}

// Shapes each newline-separated paragraph and finds its break opportunities. Both lists get one
// entry per paragraph and share an index.
ShapedText shapeText(const StyledText& styled, const TextStyle& style, float baseSize,
                     FontLibrary& library) {
    ShapedText shaped;
    shaped.baseSize = baseSize;
    const RequestedFaces requested{library.face(style.font), library.boldFace(style.font)};
    // Without the requested face, the one found for a space gives empty lines their height.
    shaped.primary = requested.regular ? requested.regular : library.faceFor(U' ', nullptr);
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = styled.text.find(U'\n', begin);
        // The newline belongs to no paragraph. "a\n" gives [0, 1) and the empty [2, 2), and an
        // empty text still gives one empty paragraph.
        const std::size_t end = newline == std::u32string::npos ? styled.text.size() : newline;
        shaped.paragraphs.push_back(
            shapeParagraph(styled, begin, end, baseSize, style.direction, requested, library));
        const std::u32string_view chars =
            std::u32string_view(styled.text).substr(begin, end - begin);
        shaped.opportunities.push_back(
            breakOpportunities(chars, shaped.paragraphs.back().clusterStart));
        if (newline == std::u32string::npos)
            break;
        begin = newline + 1;
    }
    return shaped;
}

// A box side of zero or less sets no limit in that direction.
bool fitsBox(const TextLines& lines, const TextBox& box) {
    return (box.size.x <= 0 || lines.width <= box.size.x + kFitSlack) &&
           (box.size.y <= 0 || lines.height <= box.size.y + kFitSlack);
}

// The largest whole size in [minSize, maxSize] whose lines fit without cutting a word, else the
// smallest.
float bestFitSize(const ShapedText& shaped, std::u32string_view text, const TextStyle& style,
                  const TextBox& box, float maxWidth) {
    // Rounded inwards to whole sizes, so limits of 10.5 and 39.7 search 11 to 39. If the maximum
    // falls below the minimum, the minimum alone is tried.
    int low = std::max(1, static_cast<int>(std::ceil(style.minSize)));
    int high = std::max(low, static_cast<int>(std::floor(style.maxSize)));
    const auto fitsAt = [&](int size) {
        const float scale = static_cast<float>(size) / shaped.baseSize;
        const TextLines lines = breakLines(shaped, text, scale, maxWidth, style.lineSpacing);
        return fitsBox(lines, box) && !lines.cutsWord;
    };
    // The search below relies on `low` fitting. When even that fails, the smallest size is
    // returned and the text overflows.
    if (!fitsAt(low))
        return static_cast<float>(low);
    while (low < high) {
        // Rounds up so that `low` advances: with 10 and 11 left, rounding down would try 10
        // forever. If 23 is the largest fit in 10 to 40, the sizes tried are 25, 17, 21, 23 and
        // 24. This assumes that a text which fits at one size also fits at smaller ones.
        const int middle = low + (high - low + 1) / 2;
        if (fitsAt(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(low);
}

// Appends the quads of one line at a time to a layout. It holds references only, so the text,
// atlas and layout must outlive it.
class GlyphPlacer {
  public:
    GlyphPlacer(const StyledText& styled, GlyphAtlas& atlas, TextLayout& out)
        : styled_(styled), atlas_(atlas), out_(out) {}

    // Looks only at the runs and glyphs of the line, so a long text costs its length, not its
    // length times its lines.
    void placeLine(const ShapedParagraph& paragraph, const TextLine& line, float scale, Vec2 pen) {
        // Stops at contentEnd, so trailing spaces produce no quads.
        const std::span<const ShapedRun> runs =
            paragraph.runsOf(line.span.begin, line.span.contentEnd);
        std::vector<int> levels;
        for (const ShapedRun& run : runs)
            levels.push_back(run.level);
        // Runs are stored in reading order; their levels give the left-to-right order on screen.
        // Glyphs inside a run are already in display order.
        for (const std::size_t index : visualOrder(levels)) {
            const ShapedRun& run = runs[index];
            const float ppu = run.pixelsPerUnit(scale);
            const auto glyphs = run.glyphsOf(line.span.begin, line.span.contentEnd);
            out_.glyphsLookedAt += glyphs.size();
            for (const ShapedGlyph& glyph : glyphs) {
                // Font units have y upwards and the layout has it downwards, hence the minus. The
                // offset shifts this glyph alone; the pen moves by the advance.
                place(run, glyph, paragraph.offset + glyph.cluster,
                      {pen.x + glyph.xOffset * ppu, pen.y - glyph.yOffset * ppu}, scale);
                pen.x += glyph.advance * ppu;
            }
        }
    }

  private:
    void place(const ShapedRun& run, const ShapedGlyph& glyph, std::size_t source, Vec2 origin,
               float scale) {
        // Glyph 0 is counted as missing but still drawn, as the face's missing-glyph box.
        if (glyph.glyph == 0)
            ++out_.missingGlyphs;
        const GlyphKey key{run.face->id(), glyph.glyph, run.pixelSize(scale)};
        const AtlasGlyph* cached = atlas_.find(key);
        if (!cached)
            cached = atlas_.insert(key, run.face->rasterize(glyph.glyph, key.pixelSize));
        // Blank glyphs such as spaces have no bitmap and need no quad.
        if (!cached || cached->width == 0)
            return;
        GlyphQuad quad;
        // The origin is rounded to whole pixels so that bitmap texels line up with the screen. The
        // pen itself stays fractional, so rounding errors do not add up along the line.
        quad.min = {std::round(origin.x) + static_cast<float>(cached->left),
                    std::round(origin.y) - static_cast<float>(cached->top)};
        quad.max =
            quad.min + Vec2{static_cast<float>(cached->width), static_cast<float>(cached->height)};
        quad.uvMin = atlas_.uv(cached->x, cached->y);
        quad.uvMax = atlas_.uv(cached->x + cached->width, cached->y + cached->height);
        // The source is the first character of the cluster, so a ligature across a colour change
        // takes its first letter's colour.
        quad.color = styled_.styles[source].color;
        quad.sourceIndex = static_cast<std::uint32_t>(source);
        quad.glyphId = glyph.glyph;
        out_.quads.push_back(quad);
    }

    const StyledText& styled_;
    GlyphAtlas& atlas_;
    TextLayout& out_;
};

void placeLines(const ShapedText& shaped, const TextLines& lines, const StyledText& styled,
                const TextStyle& style, const TextBox& box, float scale, GlyphAtlas& atlas,
                TextLayout& out) {
    // Everything accumulated is reset, since layout may run this twice on the same object.
    out.quads.clear();
    out.missingGlyphs = 0;
    out.glyphsLookedAt = 0;
    GlyphPlacer placer(styled, atlas, out);
    float top = box.position.y + (box.size.y - lines.height) * alignmentFactor(style.vertical);
    const float horizontal = alignmentFactor(style.horizontal);
    out.boundsMin = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    out.boundsMax = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const TextLine& line : lines.lines) {
        const float left = box.position.x + (box.size.x - line.span.width) * horizontal;
        // The pen starts on the baseline, one ascent below the line's top.
        placer.placeLine(shaped.paragraphs[line.paragraph], line, scale, {left, top + line.ascent});
        out.boundsMin = {std::min(out.boundsMin.x, left), std::min(out.boundsMin.y, top)};
        out.boundsMax = {std::max(out.boundsMax.x, left + line.span.width),
                         std::max(out.boundsMax.y, top + line.ascent + line.descent)};
        top += lineAdvance(line, style.lineSpacing);
    }
}

}  // namespace

TextEngine::TextEngine(int atlasSide, int atlasMaxSide)
    : fonts_(std::make_unique<Fonts>()), atlas_(atlasSide, atlasMaxSide) {}

// Defaulted here because destroying the unique_ptr needs the complete Fonts type.
TextEngine::~TextEngine() = default;

void TextEngine::registerStandardFonts(const std::filesystem::path& fontRoot) {
    fonts_->library.registerStandardFonts(fontRoot);
}

void TextEngine::registerFont(const std::string& name, FontSource source) {
    fonts_->library.registerFont(name, std::move(source));
}

void TextEngine::setFallbacks(ScriptGroup group, std::vector<std::string> fontNames) {
    fonts_->library.setFallbacks(group, std::move(fontNames));
}

Vec2 TextEngine::measure(std::string_view text, const TextStyle& style, float maxWidth) {
    const StyledText styled = parseMarkup(decodeUtf8(text), style.color, style.richText);
    const float baseSize = std::max(1.0f, std::round(style.size));
    const ShapedText shaped = shapeText(styled, style, baseSize, fonts_->library);
    // An infinite width stands for no wrapping.
    const float width =
        style.wrap && maxWidth > 0 ? maxWidth : std::numeric_limits<float>::infinity();
    const TextLines lines = breakLines(shaped, styled.text, 1, width, style.lineSpacing);
    return {lines.width, lines.height};
}

TextLayout TextEngine::layout(std::string_view text, const TextStyle& style, const TextBox& box) {
    const StyledText styled = parseMarkup(decodeUtf8(text), style.color, style.richText);
    // Shaping is tied to a whole size of at least 1, so 23.6 becomes 24. Other sizes are reached
    // through `scale`, which also scales <size> tags in proportion.
    const float baseSize = std::max(1.0f, std::round(style.size));
    const ShapedText shaped = shapeText(styled, style, baseSize, fonts_->library);
    const float maxWidth =
        style.wrap && box.size.x > 0 ? box.size.x : std::numeric_limits<float>::infinity();
    const float size =
        style.bestFit ? bestFitSize(shaped, styled.text, style, box, maxWidth) : baseSize;
    const float scale = size / baseSize;
    const TextLines lines = breakLines(shaped, styled.text, scale, maxWidth, style.lineSpacing);

    TextLayout out;
    out.fontSize = size;
    out.lineCount = static_cast<int>(lines.lines.size());
    out.fits = fitsBox(lines, box);
    out.cutsWord = lines.cutsWord;
    // A reset of the atlas in the middle invalidates the quads placed before it; the second
    // pass starts with room to spare.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before placing. If the atlas resets during the second pass too, the layout carries
        // the older epoch and isStale reports it.
        const std::uint64_t epoch = atlas_.epoch();
        placeLines(shaped, lines, styled, style, box, scale, atlas_, out);
        out.atlasEpoch = epoch;
        if (atlas_.epoch() == epoch)
            break;
    }
    return out;
}

}  // namespace tl
