/*
 * Checks a parser that turns tagged UTF-32 text into plain text with a style for each kept
 * character, along with colour values and UTF-8 decoding. Styles are looked up by index in the
 * resulting text, not in the source, and the base colour passed in applies where no colour tag is
 * open.
 */
#include "platform/text/markup.h"

#include <gtest/gtest.h>

#include "platform/base/utf8.h"

namespace tl {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kLime{0, 1, 0, 1};

std::u32string plain(std::u32string_view source) {
    return parseMarkup(source, kWhite).text;
}

TEST(Markup, ColoursApplyPerCharacterAndNest) {
    const StyledText styled =
        parseMarkup(U"a<color=red>b<color=#00FF00>c</color>d</color>e", kWhite);
    ASSERT_EQ(styled.text, U"abcde");
    // Closing a tag returns to the enclosing colour, not to the base: d, after the lime c, is red
    // again.
    const Color expected[] = {kWhite, kRed, kLime, kRed, kWhite};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(styled.styles[i].color, expected[i]) << i;
}

TEST(Markup, ColourValues) {
    EXPECT_EQ(parseColor(U"LIME"), kLime);
    EXPECT_EQ(parseColor(U"orange"), (Color{1, 165.0f / 255, 0, 1}));
    EXPECT_EQ(parseColor(U"#ff000080"), (Color{1, 0, 0, 128.0f / 255}));
    // The short form doubles each digit, so #f00 reads as #ff0000.
    EXPECT_EQ(parseColor(U"#f00"), kRed);
    // Five hex digits fit no accepted length, and the trailing space in "red " is not trimmed
    // away.
    for (const std::u32string_view bad : {U"", U"#", U"#12345", U"#ggg", U"nosuch", U"red "}) {
        EXPECT_FALSE(parseColor(bad));
    }
}

TEST(Markup, BaseAlphaFadesTaggedText) {
    const StyledText styled = parseMarkup(U"<color=red>x</color>", Color{1, 1, 1, 0.5f});
    // The tag names an opaque red; the alpha of 0.5 comes from the base colour.
    EXPECT_EQ(styled.styles[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST(Markup, BoldAndSizeTags) {
    const StyledText styled = parseMarkup(U"<b>a<size=30>b</size></b>c", kWhite);
    ASSERT_EQ(styled.text, U"abc");
    EXPECT_TRUE(styled.styles[0].bold);
    EXPECT_EQ(styled.styles[1].size, 30);
    EXPECT_TRUE(styled.styles[1].bold);
    EXPECT_FALSE(styled.styles[2].bold);
    // Size 0 marks text outside a size tag.
    EXPECT_EQ(styled.styles[2].size, 0);
}

TEST(Markup, MalformedTagsStayAsTextAndUnknownTagsAreDropped) {
    // A refused opening tag leaves its closing tag with nothing to close, so both stay as text.
    // Unknown tags vanish but keep their content, a tab becomes a space and a carriage return is
    // dropped.
    const struct {
        std::u32string_view source;
        std::u32string_view expected;
    } cases[] = {
        {U"<color=nosuch>x</color>", U"<color=nosuch>x</color>"},
        {U"<color=red", U"<color=red"},
        {U"</color>x", U"</color>x"},
        {U"</b>x", U"</b>x"},
        {U"<size=0>x</size>", U"<size=0>x</size>"},
        {U"<size=big>x", U"<size=big>x"},
        {U"a < b > c", U"a < b > c"},
        {U"<3 <>", U"<3 <>"},
        {U"<color=red\n>x", U"<color=red\n>x"},
        {U"<u>x</u><material=2>y", U"xy"},
        {U"a\tb\r\n", U"a b\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain(c.source), c.expected);
}

TEST(Markup, PlainTextKeepsTags) {
    EXPECT_EQ(parseMarkup(U"<color=red>x</color>", kWhite, false).text, U"<color=red>x</color>");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // The sequence cut off at the end gives one replacement for each of its two bytes.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82"), U"a\u00E9\uFFFD\uFFFD");
    // An overlong form of two bytes and an encoded surrogate of three are refused byte by byte,
    // giving five replacements.
    EXPECT_EQ(decodeUtf8("\xC0\xAF\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

}  // namespace
}  // namespace tl
