/*
 * Turns one paragraph of styled text into shaped runs. Bidi levels, scripts and faces are worked
 * out per character first, then a single pass cuts a run wherever one of them or the size changes.
 * Runs that have a face go through HarfBuzz, and their glyph advances are summed back onto
 * characters for line breaking. Clusters and the per-character tables count from the paragraph's
 * start, so glyphsOf and runsOf can slice a line out of the result without shaping again.
 */
#include "platform/text/paragraph_shaper.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/text/bidi.h"

namespace tl {
namespace {

struct HarfBuzzBufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
using HarfBuzzBuffer = std::unique_ptr<hb_buffer_t, HarfBuzzBufferDeleter>;

bool isNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

// Scripts per character; neutral characters (spaces, digits, marks) take their neighbour's.
std::vector<hb_script_t> resolveScripts(std::u32string_view text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size());
    // HB_SCRIPT_INVALID marks neutrals that come before the first real script; the backward pass
    // below replaces it.
    hb_script_t previous = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const hb_script_t own = hb_unicode_script(unicode, text[i]);
        if (!isNeutralScript(own))
            previous = own;
        scripts[i] = isNeutralScript(own) ? previous : own;
    }
    // Leading neutrals take the script that follows them, so "(" before an Arabic word becomes
    // Arabic. A paragraph of neutrals alone ends up Latin.
    hb_script_t next = HB_SCRIPT_LATIN;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (scripts[i] == HB_SCRIPT_INVALID) {
            scripts[i] = next;
        } else {
            next = scripts[i];
        }
    }
    return scripts;
}

// Characters that should stay in the face of what they follow when it can draw them.
bool followsNeighbour(char32_t c) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    return isNeutralScript(script);
}

bool isInvisibleControl(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c) ==
           HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// Picks a face per character, left to right. The result is indexed from `begin`, while `text` is
// indexed from the start of the whole text.
std::vector<FontFace*> resolveFaces(const StyledText& text, std::size_t begin, std::size_t end,
                                    const RequestedFaces& requested, FontLibrary& library) {
    std::vector<FontFace*> faces(end - begin, nullptr);
    FontFace* previous = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = text.text[i];
        FontFace* wanted = text.styles[i].bold ? requested.bold : requested.regular;
        FontFace* chosen = nullptr;
        // A change of face cuts a run and stops shaping across it. Format characters such as
        // joiners therefore keep the previous face without a glyph check, and neutral characters
        // keep it when it has their glyph.
        if (previous && (isInvisibleControl(c) || (followsNeighbour(c) && previous->hasGlyph(c)))) {
            chosen = previous;
        } else {
            chosen = library.faceFor(c, wanted);
        }
        faces[i - begin] = chosen;
        previous = chosen;
    }
    return faces;
}

// Shapes characters [run.begin, run.end) and appends the glyphs to `run`. The face must not be
// null. The buffer is shared between runs, so it is emptied first.
void shapeRun(std::u32string_view paragraph, ShapedRun& run, hb_script_t script,
              hb_buffer_t* buffer) {
    hb_buffer_clear_contents(buffer);
    // The whole paragraph is passed with the run as a window into it. HarfBuzz then sees the
    // letters around the run, which Arabic joining needs at its edges, and numbers clusters from
    // the paragraph's start.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(paragraph.data()),
                        static_cast<int>(paragraph.size()), static_cast<unsigned>(run.begin),
                        static_cast<int>(run.end - run.begin));
    // Odd bidi levels are right to left, even ones left to right.
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    // Direction and script are already set, so this fills in only the language.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(run.face->shapingFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        run.glyphs.push_back(
            {infos[g].codepoint, infos[g].cluster, static_cast<float>(positions[g].x_advance),
             static_cast<float>(positions[g].x_offset), static_cast<float>(positions[g].y_offset)});
    }
}

}  // namespace

int ShapedRun::pixelSize(float scale) const {
    // Rounded to a whole size and never below 1: a size of 24 at scale 0.02 gives 0.48, which
    // becomes 1.
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

float ShapedRun::pixelsPerUnit(float scale) const {
    // Uses the rounded size, so advances match the glyphs as rasterized. At 24 pixels and 1000
    // units per em this is 0.024. A run without a face gives 0.
    return face ? static_cast<float>(pixelSize(scale)) / face->unitsPerEm() : 0.0f;
}

std::span<const ShapedGlyph> ShapedRun::glyphsOf(std::size_t from, std::size_t to) const {
    const bool rightToLeft = level % 2 != 0;
    // Glyphs before the stretch in display order, then glyphs inside it.
    const auto before = [&](const ShapedGlyph& g) {
        return rightToLeft ? g.cluster >= to : g.cluster < from;
    };
    const auto inside = [&](const ShapedGlyph& g) {
        return rightToLeft ? g.cluster >= from : g.cluster < to;
    };
    // Two binary searches, valid because clusters are sorted in display order. In a right-to-left
    // run with clusters 5, 4, 3, 2, the stretch [3, 5) skips 5 and yields 4 and 3.
    const auto first = std::partition_point(glyphs.begin(), glyphs.end(), before);
    const auto last = std::partition_point(first, glyphs.end(), inside);
    return {first, last};
}

std::span<const ShapedRun> ShapedParagraph::runsOf(std::size_t from, std::size_t to) const {
    if (to <= from || from >= length)
        return {};
    const std::size_t first = runOf[from];
    // The run of the last character included, hence the -1; `to` may lie past the paragraph's end
    // and is clipped.
    const std::size_t last = runOf[std::min(to, length) - 1];
    return std::span<const ShapedRun>(runs).subspan(first, last - first + 1);
}

ShapedParagraph shapeParagraph(const StyledText& text, std::size_t begin, std::size_t end,
                               float baseSize, TextDirection direction,
                               const RequestedFaces& requested, FontLibrary& library) {
    ShapedParagraph out;
    out.offset = begin;
    out.length = end - begin;
    const std::u32string_view paragraph = std::u32string_view(text.text).substr(begin, out.length);
    const std::vector<int> levels = bidiLevels(paragraph, direction);
    const std::vector<hb_script_t> scripts = resolveScripts(paragraph);
    const std::vector<FontFace*> faces = resolveFaces(text, begin, end, requested, library);
    const auto sizeOf = [&](std::size_t i) {
        const float tagged = text.styles[begin + i].size;
        return tagged > 0 ? tagged : baseSize;
    };

    out.runOf.resize(out.length);
    out.advance.assign(out.length, 0.0f);
    out.clusterStart.assign(out.length, false);
    const HarfBuzzBuffer buffer(hb_buffer_create());
    std::size_t runBegin = 0;
    // The loop goes one step past the last character to close the final run; the end test comes
    // first, so the tables are not read out of range. An empty paragraph gets no runs.
    for (std::size_t i = 1; i <= out.length; ++i) {
        const bool cut = i == out.length || levels[i] != levels[runBegin] ||
                         scripts[i] != scripts[runBegin] || faces[i] != faces[runBegin] ||
                         sizeOf(i) != sizeOf(runBegin);
        if (!cut)
            continue;
        ShapedRun run;
        run.begin = runBegin;
        run.end = i;
        run.face = faces[runBegin];
        run.level = levels[runBegin];
        run.size = sizeOf(runBegin);
        // A run no face can draw stays without glyphs: its characters keep zero advance and start
        // no cluster.
        if (run.face)
            shapeRun(paragraph, run, scripts[runBegin], buffer.get());
        for (const ShapedGlyph& glyph : run.glyphs) {
            // Glyphs of one cluster add up on its first character. When "fi" becomes one ligature,
            // "f" carries the full advance, while "i" keeps 0 and is not a cluster start.
            out.advance[glyph.cluster] += glyph.advance;
            out.clusterStart[glyph.cluster] = true;
        }
        // The run is not stored yet, so runs.size() is the index it is about to get.
        std::fill(out.runOf.begin() + static_cast<std::ptrdiff_t>(runBegin),
                  out.runOf.begin() + static_cast<std::ptrdiff_t>(i), out.runs.size());
        out.runs.push_back(std::move(run));
        runBegin = i;
    }
    return out;
}

}  // namespace tl
