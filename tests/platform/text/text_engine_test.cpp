/*
 * Lays out short strings with the Noto fonts and checks the quads that come back: which glyph was
 * chosen, where it sits, its colour, and the line count and fit flags. Most tests set fields of a
 * shared base style, call a helper that lays text out with a copy of it, and then find quads by
 * the character they came from, since bidirectional text breaks the link between reading order and
 * position. Coordinates grow rightwards and downwards, so a smaller y is higher up. The later
 * tests cover font fallback and its logging, the cost of long texts, and layouts that go stale
 * when the glyph atlas moves its contents.
 */
#include "platform/text/text_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace tl {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kLime{0, 1, 0, 1};
// Starts at x 0, so boundsMax.x of a left-aligned line laid out here can be used as its width.
const TextBox kWide{{0, 0}, {2000, 400}};

// Each test gets a new engine and base style, so it may change base freely without affecting the
// others.
class TextEngineTest : public ::testing::Test {
  protected:
    // A skip raised here also keeps the test body from running, so no test works with an engine
    // whose fonts were not registered.
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf")) {
            GTEST_SKIP() << "the Noto fonts (fonts-noto-core, fonts-noto-cjk) are not installed";
        }
        engine.registerStandardFonts();
    }

    // Copies base at the time of the call. A test changes wrapping, direction or size by setting
    // base first, while the font given here does not stick for the next call.
    TextLayout layout(std::string_view text, const std::string& font = "NotoSans-Regular",
                      const TextBox& box = kWide) {
        TextStyle style = base;
        style.font = font;
        return engine.layout(text, style, box);
    }

    // Finds the first quad made from character `source`. Indices count characters rather than
    // bytes, include spaces and newlines, and leave out recognised markup tags. When none matches,
    // the test fails but goes on with the first quad, so the layout must hold at least one.
    static const GlyphQuad& quadOf(const TextLayout& laid, std::uint32_t source) {
        const auto it = std::find_if(laid.quads.begin(), laid.quads.end(),
                                     [&](const GlyphQuad& q) { return q.sourceIndex == source; });
        EXPECT_NE(it, laid.quads.end()) << "no glyph for character " << source;
        return it == laid.quads.end() ? laid.quads.front() : *it;
    }
    static float centreX(const GlyphQuad& q) { return (q.min.x + q.max.x) / 2; }
    static float centreY(const GlyphQuad& q) { return (q.min.y + q.max.y) / 2; }

    TextEngine engine;
    TextStyle base{.size = 24, .color = kWhite};
};

TEST_F(TextEngineTest, EveryLanguageNameShapesWithoutMissingGlyphs) {
    const struct {
        const char* name;
        const char* font;
        std::uint32_t letters;  // characters other than spaces
    } languages[] = {
        {"English", "NotoSans-Regular", 7},     {"Русский", "NotoSans-Regular", 7},
        {"Français", "NotoSans-Regular", 8},    {"Deutsche", "NotoSans-Regular", 8},
        {"Español", "NotoSans-Regular", 7},     {"Português", "NotoSans-Regular", 9},
        {"عربى", "NotoSansArabic-Regular", 4},  {"日本語", "NotoSansCJKjp-Regular", 3},
        {"한국어", "NotoSansCJKkr-Regular", 3}, {"中文", "NotoSansCJKsc-Regular", 2},
        {"Tiếng Việt", "NotoSans-Regular", 9},
    };
    // Laying out each name in NotoSans-Bold as well means the Arabic, Japanese, Korean and Chinese
    // names have to find their glyphs through fallback.
    for (const auto& language : languages) {
        // Each in its own font, and all in one Latin font through the fallback chains.
        for (const std::string& font : {std::string(language.font), std::string("NotoSans-Bold")}) {
            SCOPED_TRACE(std::string(language.name) + " in " + font);
            const TextLayout laid = layout(language.name, font);
            EXPECT_EQ(laid.missingGlyphs, 0);
            // Glyph 0 is the font's "not defined" box, so an id of 0 would mean a letter was not
            // found.
            for (const GlyphQuad& quad : laid.quads)
                EXPECT_NE(quad.glyphId, 0u);
            std::vector<std::uint32_t> sources;
            for (const GlyphQuad& quad : laid.quads)
                sources.push_back(quad.sourceIndex);
            // Counts distinct source characters rather than quads, because one character may be
            // drawn with several glyphs. std::unique removes only neighbouring duplicates, hence
            // the sort. Spaces yield no quad, so "Tiếng Việt" gives 9.
            std::sort(sources.begin(), sources.end());
            sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
            EXPECT_EQ(sources.size(), language.letters);
        }
    }
}

TEST_F(TextEngineTest, ArabicRunsRightToLeftInJoinedForms) {
    const TextLayout word = layout("عربى", "NotoSansArabic-Regular");
    ASSERT_EQ(word.quads.size(), 4u);
    // Character 0 is the first one read and must lie furthest right, so centres decrease as the
    // index grows.
    for (std::uint32_t i = 0; i + 1 < 4; ++i) {
        EXPECT_GT(centreX(quadOf(word, i)), centreX(quadOf(word, i + 1)));
    }
    // Each of these four letters takes a joining form that differs from its isolated form.
    const char* letters[] = {"ع", "ر", "ب", "ى"};
    // A letter laid out alone has no neighbours to join and gives the isolated form. A different
    // glyph id inside the word therefore shows that joining took place.
    for (std::uint32_t i = 0; i < 4; ++i) {
        const TextLayout alone = layout(letters[i], "NotoSansArabic-Regular");
        ASSERT_EQ(alone.quads.size(), 1u);
        EXPECT_NE(quadOf(word, i).glyphId, alone.quads[0].glyphId) << letters[i];
    }
}

TEST_F(TextEngineTest, StackedVietnameseMarksSitAboveTheirBase) {
    // Decomposed text composes to the font's own letter, as the precomposed form does.
    EXPECT_EQ(layout("Vi\u1EC7t").quads[2].glyphId, layout("Vie\u0323\u0302t").quads[2].glyphId);
    // With no precomposed letter the marks are positioned: circumflex on the base, acute on top.
    const TextLayout stacked = layout("x\u0302\u0301");
    // Three quads mean that x and its two marks stayed separate glyphs. The indices used below
    // rely on this.
    ASSERT_EQ(stacked.quads.size(), 3u);
    const GlyphQuad& letter = stacked.quads[0];
    const GlyphQuad& circumflex = stacked.quads[1];
    const GlyphQuad& acute = stacked.quads[2];
    // The lower edge of the circumflex may reach at most 2 units below the top of the letter.
    EXPECT_LE(circumflex.max.y, letter.min.y + 2);
    EXPECT_LT(acute.max.y, circumflex.max.y);
    // The marks must also be centred somewhere over the letter's width, not placed after it as
    // ordinary characters would be.
    for (const GlyphQuad* mark : {&circumflex, &acute}) {
        EXPECT_GT(centreX(*mark), letter.min.x);
        EXPECT_LT(centreX(*mark), letter.max.x);
    }
}

TEST_F(TextEngineTest, ColourSurvivesBidiReorderingAndKeepsArabicJoined) {
    // Left-to-right paragraph: the Latin word first, the Arabic word after it, reversed.
    const TextLayout ltr = layout("<color=red>abc</color> <color=lime>عربى</color>");
    // Tags do not count as characters: abc is 0 to 2, the space is 3 and the Arabic word is 4 to
    // 7.
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(quadOf(ltr, i).color, kRed);
    for (std::uint32_t i = 4; i < 8; ++i) {
        EXPECT_EQ(quadOf(ltr, i).color, kLime);
        // Compares with the right edge of c, so the whole Arabic word has to lie to the right of
        // the Latin one.
        EXPECT_GT(quadOf(ltr, i).min.x, quadOf(ltr, 2).max.x);
    }
    EXPECT_GT(centreX(quadOf(ltr, 4)), centreX(quadOf(ltr, 7)));

    // Right-to-left paragraph: the Arabic word is at the right, the Latin word keeps its order.
    base.direction = TextDirection::rightToLeft;
    const TextLayout rtl = layout("<color=lime>عربى</color> <color=red>abc</color>");
    // Here the Arabic word is 0 to 3, the space is 4 and abc is 5 to 7. Each Arabic letter has to
    // start to the right of c.
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quadOf(rtl, i).color, kLime);
        EXPECT_GT(quadOf(rtl, i).min.x, quadOf(rtl, 7).max.x);
    }
    for (std::uint32_t i = 5; i < 8; ++i)
        EXPECT_EQ(quadOf(rtl, i).color, kRed);
    EXPECT_LT(centreX(quadOf(rtl, 5)), centreX(quadOf(rtl, 7)));

    // A colour change inside a word does not break its joining.
    base.direction = TextDirection::automatic;
    const TextLayout plain = layout("عربى");
    const TextLayout tinted = layout("ع<color=red>ر</color>بى");
    // Equal counts come first, since a word split at the colour change could otherwise shape into
    // a different number of glyphs.
    ASSERT_EQ(tinted.quads.size(), plain.quads.size());
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quadOf(tinted, i).glyphId, quadOf(plain, i).glyphId);
        // Only the second letter stands inside the tag; the others keep the colour of the base
        // style.
        EXPECT_EQ(quadOf(tinted, i).color, i == 1 ? kRed : kWhite);
    }
}

TEST_F(TextEngineTest, WrapsAtSpacesBreaksLongWordsAndCjkBetweenCharacters) {
    // The word's own width sets the box, so the test does not depend on exact font metrics. At 2.5
    // widths, two words and a space fit on a line and a third word does not.
    const float word = layout("aaaa").boundsMax.x;
    const TextBox box{{10, 0}, {word * 2.5f, 400}};
    // The box begins at x 10, so a layout that ignored the box position would fail here. One unit
    // of slack is left on each side.
    const auto withinWidth = [&](const TextLayout& laid) {
        for (const GlyphQuad& q : laid.quads) {
            EXPECT_LE(q.max.x, box.position.x + box.size.x + 1);
            EXPECT_GE(q.min.x, box.position.x - 1);
        }
    };

    const TextLayout words = layout("aaaa aaaa aaaa aaaa", "NotoSans-Regular", box);
    EXPECT_EQ(words.lineCount, 2);
    EXPECT_TRUE(words.fits);
    // The words start at characters 0, 5, 10 and 15. The second shares a line with the first, and
    // the third begins the next line.
    EXPECT_FLOAT_EQ(centreY(quadOf(words, 5)), centreY(quadOf(words, 0)));
    EXPECT_GT(centreY(quadOf(words, 10)), centreY(quadOf(words, 5)));
    withinWidth(words);

    const TextLayout longWord = layout("aaaaaaaaaaaaaaaaaaaaaaaa", "NotoSans-Regular", box);
    // 24 letters are six times the measured word, and 6 / 2.5 = 2.4, so at least three lines are
    // needed. With no space to break at, the word has to be cut, and cutsWord reports it.
    EXPECT_GE(longWord.lineCount, 3);
    EXPECT_EQ(longWord.quads.size(), 24u);
    EXPECT_TRUE(longWord.cutsWord);
    EXPECT_FALSE(words.cutsWord);
    withinWidth(longWord);

    // The empty line between two newlines counts as a line of its own.
    EXPECT_EQ(layout("a\n\nb", "NotoSans-Regular", box).lineCount, 3);

    // A compound word breaks after its hyphen, not inside a part.
    const TextLayout compound = layout("aaaaaaa-aaaaaaa", "NotoSans-Regular", box);
    EXPECT_EQ(compound.lineCount, 2);
    EXPECT_FALSE(compound.cutsWord);
    // The hyphen is character 7 and stays on the first line; character 8 starts the second.
    EXPECT_GT(centreY(quadOf(compound, 8)), centreY(quadOf(compound, 7)));

    const float ideograph = layout("日", "NotoSansCJKjp-Regular").boundsMax.x;
    const TextBox narrow{{10, 0}, {ideograph * 3.5f, 400}};
    const TextLayout cjk = layout("日本語、日本語", "NotoSansCJKjp-Regular", narrow);
    // Three ideographs fit in a width of 3.5. Plain filling would put the comma, character 3, at
    // the start of line two, so the lines become 日本, 語、日 and 本語.
    EXPECT_EQ(cjk.lineCount, 3);
    // The comma may not begin a line, so it takes the ideograph before it along.
    EXPECT_NEAR(centreY(quadOf(cjk, 2)), centreY(quadOf(cjk, 4)), 2);
    EXPECT_GT(centreY(quadOf(cjk, 2)), centreY(quadOf(cjk, 0)) + 20);

    // Without wrapping the four words stay on one line, which is wider than the box, and fits
    // turns false.
    base.wrap = false;
    EXPECT_EQ(layout("aaaa aaaa aaaa aaaa", "NotoSans-Regular", box).lineCount, 1);
    EXPECT_FALSE(layout("aaaa aaaa aaaa aaaa", "NotoSans-Regular", box).fits);
}

TEST_F(TextEngineTest, AlignsEachLineInTheBox) {
    const TextBox box{{10, 20}, {300, 200}};
    const struct {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        // The share of the free space that goes before the text: 0 for left or top, 0.5 for the
        // middle, 1 for right or bottom.
        float fx, fy;
    } cases[] = {
        {HorizontalAlignment::left, VerticalAlignment::top, 0, 0},
        {HorizontalAlignment::center, VerticalAlignment::middle, 0.5f, 0.5f},
        {HorizontalAlignment::right, VerticalAlignment::bottom, 1, 1},
    };
    for (const auto& c : cases) {
        base.horizontal = c.horizontal;
        base.vertical = c.vertical;
        const TextLayout laid = layout("Wide line\nab", "NotoSans-Regular", box);
        const Vec2 size = laid.boundsMax - laid.boundsMin;
        // For example, a text 100 wide, centred in this box, starts at 10 + (300 - 100) * 0.5 =
        // 110.
        EXPECT_NEAR(laid.boundsMin.x, 10 + (300 - size.x) * c.fx, 0.01f);
        EXPECT_NEAR(laid.boundsMin.y, 20 + (200 - size.y) * c.fy, 0.01f);
        // The short second line sits against the same edge as the first.
        const GlyphQuad& firstStart = quadOf(laid, 0);
        // "Wide line" is characters 0 to 8 and the newline is 9, so a and b are 10 and 11.
        const GlyphQuad& firstEnd = quadOf(laid, 8);
        const GlyphQuad& secondStart = quadOf(laid, 10);
        const GlyphQuad& secondEnd = quadOf(laid, 11);
        // Blends the two ends of the line by fx: 0 compares left edges, 1 compares right edges and
        // 0.5 compares midpoints.
        const float firstEdge = firstStart.min.x * (1 - c.fx) + firstEnd.max.x * c.fx;
        const float secondEdge = secondStart.min.x * (1 - c.fx) + secondEnd.max.x * c.fx;
        // Looser than the check of the bounds, because different letters start and end at slightly
        // different distances from their pen positions.
        EXPECT_NEAR(firstEdge, secondEdge, 3);
    }
}

TEST_F(TextEngineTest, BestFitTakesTheLargestSizeThatFits) {
    base.bestFit = true;
    base.minSize = 8;
    base.maxSize = 60;
    const TextBox box{{0, 0}, {200, 60}};
    const char* text = "Send out invitations to your friends and earn coins for each one";
    const TextLayout fitted = layout(text, "NotoSans-Regular", box);
    EXPECT_TRUE(fitted.fits);
    EXPECT_GT(fitted.fontSize, 8);
    EXPECT_LT(fitted.fontSize, 60);

    // Laying out the same text one unit larger without best fit must overflow. This shows that the
    // size found was the largest to within one unit, not merely one that fits.
    base.bestFit = false;
    base.size = fitted.fontSize + 1;
    EXPECT_FALSE(layout(text, "NotoSans-Regular", box).fits);

    base.bestFit = true;
    // A short text in a roomy box stops at maxSize rather than growing to fill it.
    EXPECT_EQ(layout("Hi", "NotoSans-Regular", {{0, 0}, {400, 200}}).fontSize, 60);

    // A long word is not cut over two lines to stay large: it shrinks until it fits one.
    const TextBox tall{{0, 0}, {120, 200}};
    const TextLayout word = layout("HERAUSFORDERUNG", "NotoSans-Regular", tall);
    // The box is 200 high and would have room for a second line, so only the rule against cutting
    // words makes the size go down.
    EXPECT_EQ(word.lineCount, 1);
    EXPECT_FALSE(word.cutsWord);
    EXPECT_LE(word.boundsMax.x - word.boundsMin.x, 120.01f);
}

TEST_F(TextEngineTest, MalformedMarkupIsDrawnAsText) {
    const std::string text = "<color=nosuch>x</color>";
    const TextLayout laid = layout(text);
    // The string is plain ASCII without spaces, so each byte gives one quad: 14 for the opening
    // tag, 1 for x and 8 for the closing tag, 23 in all.
    EXPECT_EQ(laid.quads.size(), text.size());
    EXPECT_EQ(laid.missingGlyphs, 0);
    for (const GlyphQuad& quad : laid.quads)
        EXPECT_EQ(quad.color, kWhite);
}

TEST_F(TextEngineTest, MissingFontsFallBackAndAreLoggedOnce) {
    std::vector<std::string> lines;
    // The sink refers to the local `lines`, so the previous sink has to be put back before this
    // test ends.
    const Log::Sink previous =
        Log::setSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine.registerFont("Broken", {"/nonexistent/Broken.ttf", ""});
    // Each name is used twice, yet only two lines are expected in total: one for the file that
    // cannot be opened and one for the name that was not registered.
    for (const char* font : {"Broken", "Broken", "NoSuchFont", "NoSuchFont"}) {
        const TextLayout laid = layout("Hello عربى", font);
        // Five Latin and four Arabic letters; the space has no quad.
        EXPECT_EQ(laid.quads.size(), 9u) << font;
        EXPECT_EQ(laid.missingGlyphs, 0) << font;
    }
    Log::setSink(previous);
    // Stops the test on a wrong count, because the next checks index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("/nonexistent/Broken.ttf"), std::string::npos);
    EXPECT_NE(lines[1].find("NoSuchFont"), std::string::npos);
}

TEST_F(TextEngineTest, WithNoFontAtAllNothingIsDrawnAndNothingBreaks) {
    TextEngine bare;
    // Discards whatever is logged while there is no font to draw with.
    const Log::Sink previous = Log::setSink([](LogLevel, std::string_view) {});
    const TextLayout laid = bare.layout("Hello", base, kWide);
    Log::setSink(previous);
    EXPECT_TRUE(laid.quads.empty());
    // The text still counts as one line although it has no quads.
    EXPECT_EQ(laid.lineCount, 1);
}

TEST_F(TextEngineTest, ALongTextCostsItsLengthNotItsLengthTimesItsLines) {
    // 320,000 characters wrapped into thousands of lines, Latin and Arabic words taking turns so
    // that every line crosses several runs.
    std::string text;
    std::size_t characters = 0;
    while (characters < 320'000) {
        text += "tramloop \u0639\u0631\u0628\u0649 ";
        // Counts characters, not bytes: 8 Latin letters, a space, 4 Arabic letters and a space
        // make 14, while the UTF-8 text grows by 18 bytes. The loop ends at 22,858 rounds, or
        // 320,012 characters.
        characters += 14;
    }
    TextStyle style = base;
    style.wrap = true;
    const TextLayout laid = engine.layout(text, style, {{0, 0}, {400, 0}});
    EXPECT_GT(laid.lineCount, 2000);
    EXPECT_EQ(laid.missingGlyphs, 0);
    // Each glyph is looked at once, whatever the number of lines.
    EXPECT_GT(laid.glyphsLookedAt, characters / 2);
    // Starting again from the beginning of the text for each of over 2000 lines would go far past
    // this limit. The lower bound above makes sure that the counter really counts.
    EXPECT_LE(laid.glyphsLookedAt, characters);
}

TEST_F(TextEngineTest, AnAtlasThatMovesItsGlyphsMakesEarlierLayoutsStale) {
    TextEngine small(64, 128);
    small.registerStandardFonts();
    const TextLayout first = small.layout("ab", base, kWide);
    EXPECT_FALSE(small.isStale(first));
    // More and more glyphs until the atlas has to grow.
    TextLayout crowded;
    // Stops at the first batch that makes the earlier layout stale, so `crowded` comes from the
    // very call that moved the glyphs and must itself be fresh.
    for (const char* more : {"cdefgh", "ijklmn", "opqrst", "uvwxyz", "ABCDEF", "GHIJKL"}) {
        crowded = small.layout(more, base, kWide);
        if (small.isStale(first))
            break;
    }
    EXPECT_TRUE(small.isStale(first));
    EXPECT_FALSE(small.isStale(crowded));
    // Every quad of the fresh layout points at pixels that are in the atlas now.
    const GlyphAtlas& atlas = small.atlas();
    for (const GlyphQuad& quad : crowded.quads) {
        // Turns texture coordinates, which run from 0 to 1, back into pixels: 0.25 of an atlas 128
        // wide is column 32.
        const int x = static_cast<int>(quad.uvMin.x * atlas.width());
        const int y = static_cast<int>(quad.uvMin.y * atlas.height());
        // Rounds because the difference of two floats may come out just under a whole number, and
        // truncating it would lose a column.
        const int w = static_cast<int>(std::lround((quad.uvMax.x - quad.uvMin.x) * atlas.width()));
        const int h = static_cast<int>(std::lround((quad.uvMax.y - quad.uvMin.y) * atlas.height()));
        // Adds up the glyph's pixels, one value each. A sum of 0 would mean that the quad points
        // at an empty part of the atlas.
        int ink = 0;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col)
                ink += atlas.pixels()[row * atlas.width() + col];
        }
        EXPECT_GT(ink, 0) << quad.sourceIndex;
    }
}

}  // namespace
}  // namespace tl
