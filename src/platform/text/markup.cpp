/*
 * Turns source text with angle-bracket tags into plain characters and a parallel list of styles,
 * one per character. parseMarkup finds a candidate tag, splitTag checks its syntax and
 * StyleStack::apply changes the style in force. A tag rejected by either step is kept as visible
 * text. Colour, size and bold are tracked separately, so tags of different kinds may overlap
 * without nesting.
 */
#include "platform/text/markup.h"

#include <array>
#include <charconv>

namespace tl {
namespace {

// Limits what a <size=N> tag can ask of the rasteriser and the atlas.
constexpr float kMaxTagSize = 512;

struct NamedColor {
    std::u32string_view name;
    std::uint32_t rgb;
};

// Keep the array size equal to the number of rows: a spare row would have an empty name and match
// an empty value.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {U"aqua", 0x00FFFF},    {U"black", 0x000000},     {U"blue", 0x0000FF},
    {U"brown", 0xA52A2A},   {U"cyan", 0x00FFFF},      {U"darkblue", 0x0000A0},
    {U"fuchsia", 0xFF00FF}, {U"gray", 0x808080},      {U"green", 0x008000},
    {U"grey", 0x808080},    {U"lightblue", 0xADD8E6}, {U"lime", 0x00FF00},
    {U"magenta", 0xFF00FF}, {U"maroon", 0x800000},    {U"navy", 0x000080},
    {U"olive", 0x808000},   {U"orange", 0xFFA500},    {U"pink", 0xFFC0CB},
    {U"purple", 0x800080},  {U"red", 0xFF0000},       {U"silver", 0xC0C0C0},
    {U"teal", 0x008080},    {U"white", 0xFFFFFF},     {U"yellow", 0xFFFF00},
}};

// Folds ASCII letters only, which is enough for tag names, colour names and hex digits.
char32_t lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

bool equalsIgnoringCase(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

int hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    c = lower(c);
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a' + 10);
    return -1;
}

// Takes the digits without '#', as RGB or RGBA with one or two digits per channel. Alpha stays 1
// when it is not given.
std::optional<Color> parseHexColor(std::u32string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    const bool shortForm = n <= 4;
    std::array<float, 4> channels{1, 1, 1, 1};
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t c = 0; c < count; ++c) {
        int value = 0;
        if (shortForm) {
            const int d = hexDigit(digits[c]);
            if (d < 0)
                return std::nullopt;
            // Repeats the digit: F becomes 15 * 17 = 255 and 8 becomes 136, the same as 88 in the
            // long form.
            value = d * 17;
        } else {
            const int hi = hexDigit(digits[2 * c]);
            const int lo = hexDigit(digits[2 * c + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            value = hi * 16 + lo;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Removes one pair of matching quotes; a lone or mismatched quote stays in the value.
std::u32string_view unquoted(std::u32string_view value) {
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> parseSize(std::u32string_view value) {
    std::string ascii;
    for (const char32_t c : value) {
        if (c > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    float size = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), size);
    // The whole value must be a number, so "24px" and "120%" are rejected.
    if (error != std::errc{} || end != ascii.data() + ascii.size())
        return std::nullopt;
    // Written as a negation so that NaN, which from_chars accepts, fails as well.
    if (!(size > 0 && size <= kMaxTagSize))
        return std::nullopt;
    return size;
}

bool isTagNameChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'-' || c == U'_';
}

// A tag's body as written between '<' and '>': an optional '/', a name, an optional "=value".
struct TagBody {
    bool closing = false;
    std::u32string_view name;
    std::optional<std::u32string_view> value;
};

// Accepts "b", "/color" and "size=24", but not " b ", "b " or "/b=1", so "a < b > c" keeps its
// brackets as text. The name and value are views into the source and must not outlive it.
std::optional<TagBody> splitTag(std::u32string_view body) {
    TagBody tag;
    if (!body.empty() && body.front() == U'/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::size_t nameEnd = 0;
    while (nameEnd < body.size() && isTagNameChar(body[nameEnd]))
        ++nameEnd;
    // The empty case is tested first because body[0] may not exist.
    if (nameEnd == 0 ||
        !((body[0] >= U'a' && body[0] <= U'z') || (body[0] >= U'A' && body[0] <= U'Z'))) {
        return std::nullopt;
    }
    tag.name = body.substr(0, nameEnd);
    if (nameEnd < body.size()) {
        if (body[nameEnd] != U'=' || tag.closing)
            return std::nullopt;
        tag.value = unquoted(body.substr(nameEnd + 1));
    }
    return tag;
}

// The open tags while walking the source; each stack's top is the style in force.
class StyleStack {
  public:
    explicit StyleStack(Color base) : base_(base) {}

    CharStyle current() const {
        CharStyle style;
        style.color = colors_.empty() ? base_ : colors_.back();
        // A tag's colour is scaled by the base alpha, so text fading at 0.5 fades its coloured
        // parts too. The base colour already carries that alpha; multiplying again would give
        // 0.25.
        style.color.a *= colors_.empty() ? 1.0f : base_.a;
        style.bold = boldDepth_ > 0;
        // Size 0 means that no size tag is in force.
        style.size = sizes_.empty() ? 0 : sizes_.back();
        return style;
    }

    // Applies one tag; false when it is malformed and must be shown as text.
    bool apply(const TagBody& tag) {
        if (equalsIgnoringCase(tag.name, U"color")) {
            if (tag.closing)
                return pop(colors_);
            if (!tag.value)
                return false;
            const std::optional<Color> color = parseColor(*tag.value);
            // An unknown colour pushes nothing, so with no other colour open its closing tag is
            // shown as text too.
            if (!color)
                return false;
            colors_.push_back(*color);
            return true;
        }
        if (equalsIgnoringCase(tag.name, U"size")) {
            if (tag.closing)
                return pop(sizes_);
            if (!tag.value)
                return false;
            const std::optional<float> size = parseSize(*tag.value);
            if (!size)
                return false;
            sizes_.push_back(*size);
            return true;
        }
        if (equalsIgnoringCase(tag.name, U"b"))
            return toggle(boldDepth_, tag);
        if (equalsIgnoringCase(tag.name, U"i"))
            return toggle(italicDepth_, tag);
        return true;  // a well-formed tag we do not draw: dropped
    }

  private:
    // A closing tag with nothing open returns false and stays visible.
    template <typename T>
    static bool pop(std::vector<T>& stack) {
        if (stack.empty())
            return false;
        stack.pop_back();
        return true;
    }
    // Counts nesting, so after two opening tags and one closing tag the style is still on. A
    // value, as in "b=1", makes the tag malformed.
    static bool toggle(int& depth, const TagBody& tag) {
        if (tag.value)
            return false;
        if (!tag.closing)
            return ++depth, true;
        if (depth == 0)
            return false;
        return --depth, true;
    }

    Color base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int boldDepth_ = 0;
    int italicDepth_ = 0;  // no italic faces are drawn; the tag is accepted and ignored
};

// Dropping '\r' turns CRLF into a single newline. Text and styles are pushed together so that
// their indices keep matching.
void append(StyledText& out, char32_t c, const CharStyle& style) {
    if (c == U'\r')
        return;
    out.text.push_back(c == U'\t' ? U' ' : c);
    out.styles.push_back(style);
}

}  // namespace

std::optional<Color> parseColor(std::u32string_view value) {
    if (!value.empty() && value.front() == U'#')
        return parseHexColor(value.substr(1));
    for (const NamedColor& named : kNamedColors) {
        if (equalsIgnoringCase(named.name, value)) {
            // Unpacks 0xRRGGBB: orange, 0xFFA500, gives 255, 165 and 0, each divided by 255.
            return Color{static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f};
        }
    }
    return std::nullopt;
}

StyledText parseMarkup(std::u32string_view source, Color baseColor, bool richText) {
    StyledText out;
    // Each source character yields at most one output character, so neither buffer has to grow.
    out.text.reserve(source.size());
    out.styles.reserve(source.size());
    StyleStack stack(baseColor);
    std::size_t i = 0;
    while (i < source.size()) {
        if (richText && source[i] == U'<') {
            // Stopping at another '<' or a newline keeps a stray '<' from swallowing a later tag:
            // in "1 < 2 <b>x</b>" the first one is text and the bold tag still works.
            const std::size_t close = source.find_first_of(U"<>\n", i + 1);
            if (close != std::u32string_view::npos && source[close] == U'>') {
                const std::optional<TagBody> tag = splitTag(source.substr(i + 1, close - i - 1));
                if (tag && stack.apply(*tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only the '<' is emitted here; the rest of it follows as ordinary
        // characters.
        append(out, source[i], stack.current());
        ++i;
    }
    return out;
}

}  // namespace tl
