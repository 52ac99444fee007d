/*
 * Checks the two fonts that the tables give each language, first the lookup alone and then against
 * the real text code. One test replaces the resource lists to see the default font returned; the
 * others walk every language index, asking a font library for each face and laying out every table
 * entry in both fonts. Those two need the Noto font files and skip themselves where the files are
 * absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "languages_fixture.h"
#include "platform/text/font_library.h"
#include "platform/text/text_engine.h"

namespace {

// Both files must exist, since the tests that ask need the Latin and the CJK faces together; one
// alone counts as not installed.
bool notoFontsInstalled() {
    return std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf") &&
           std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
}

using FontsTest = LanguagesFixture;

TEST_F(FontsTest, ShortFontListsFallBackToTheDefaultFont) {
    AllLanguages::SetResources({}, {"FontA0", "FontA1", "FontA2"}, {});
    EXPECT_EQ(AllLanguages::FontA(2), "FontA2");
    // Three names fill indexes 0 to 2, so 3 is the first past the end, 10 is far past it and -1
    // lies before the start.
    for (const int index : {3, 10, -1})
        EXPECT_EQ(AllLanguages::FontA(index), AllLanguages::kDefaultFont) << index;
    // Only FontA's list was filled, so for FontB even index 0 is out of range.
    EXPECT_EQ(AllLanguages::FontB(0), AllLanguages::kDefaultFont);
}

TEST_F(FontsTest, EveryLanguagesFontsAreKnownToTheTextEngine) {
    if (!notoFontsInstalled())
        GTEST_SKIP() << "the Noto fonts (fonts-noto-core, fonts-noto-cjk) are not installed";
    tl::FontLibrary fonts;
    fonts.registerStandardFonts();
    for (int language = 0; language < AllLanguages::kLanguageCount; ++language) {
        for (const std::string& font :
             {AllLanguages::FontA(language), AllLanguages::FontB(language)})
            EXPECT_NE(fonts.face(font), nullptr) << font;
    }
}

// Each language's texts, shaped in its own two fonts with only those fonts (and the Latin faces,
// for names and digits) to fall back on: nothing is drawn as the missing-glyph box.
TEST_F(FontsTest, EveryTextShapesInItsLanguagesFontsWithoutMissingGlyphs) {
    if (!notoFontsInstalled())
        GTEST_SKIP() << "the Noto fonts (fonts-noto-core, fonts-noto-cjk) are not installed";
    const auto entries = everyEntry();
    for (int language = 0; language < AllLanguages::kLanguageCount; ++language) {
        const std::string fontA = AllLanguages::FontA(language);
        const std::string fontB = AllLanguages::FontB(language);
        // A new engine for each language keeps the fallbacks set for one language from supplying
        // glyphs to the next.
        tl::TextEngine engine;
        engine.registerStandardFonts();
        for (const auto group :
             {tl::ScriptGroup::arabic, tl::ScriptGroup::cjk, tl::ScriptGroup::hangul})
            engine.setFallbacks(group, {fontA, fontB});
        engine.setFallbacks(tl::ScriptGroup::latin,
                            {fontA, fontB, "NotoSans-Regular", "NotoSans-Bold"});

        for (const std::string& font : {fontA, fontB}) {
            tl::TextStyle style;
            style.font = font;
            style.size = 12;
            for (const auto& entry : entries) {
                const std::string& text = (*entry.texts)[language];
                const tl::TextLayout laid = engine.layout(text, style, {{0, 0}, {400, 200}});
                EXPECT_EQ(laid.missingGlyphs, 0)
                    << entry.name << " in " << tables().listLangShort[language] << " (" << font
                    << "): " << text;
            }
        }
    }
}

}  // namespace
