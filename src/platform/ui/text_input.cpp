/*
 * Edits a UTF-8 string from clicks, typed characters and keys, and draws it with a placeholder and
 * a blinking caret. A click sets editing_; while it is set, keyboard passes typed characters
 * through type and then applies the keys, until Enter or focusLost clears it and hands the text to
 * onEndEdit. refreshLook stores the flag that draw reads for dimming.
 */
#include "platform/ui/text_input.h"

#include <cmath>

#include "platform/base/utf8.h"
#include "platform/scene/field_traits.h"
#include "platform/ui/ui_paint.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

constexpr float kPadding = 10;

// Bytes of the last UTF-8 character of `text` (continuation bytes are 10xxxxxx).
size_t lastCharacterStart(const std::string& text) {
    // Steps back over continuation bytes to a lead byte, so backspace never leaves half a
    // character: for 61 C3 A9 it skips A9 and returns 1. An empty string gives 0.
    size_t i = text.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            break;
    }
    return i;
}

void appendUtf8(std::string& out, char32_t c) {
    // The value picks a length of one to four bytes; the lead byte takes the top bits and each
    // following byte six more. U+00E9 becomes C3 A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void TextInput::describe(TypeBuilder<TextInput>& type) {
    type.field("text", &TextInput::text)
        .field("placeholder", &TextInput::placeholder)
        .field("characterLimit", &TextInput::characterLimit)
        .field("onEndEdit", &TextInput::onEndEdit)
        .field("interactable", &TextInput::interactable)
        .field("placeholderColor", &TextInput::placeholderColor)
        .field("backgroundColor", &TextInput::backgroundColor);
    describeTextFields(type);
}

void TextInput::refreshLook(bool usable) {
    usable_ = usable;
}

void TextInput::click() {
    if (interactable)
        editing_ = true;
}

void TextInput::type(std::string_view typed) {
    const std::u32string incoming = decodeUtf8(typed);
    // Counted in characters, not bytes, to match characterLimit; the loop then keeps the count
    // itself instead of decoding again.
    size_t count = decodeUtf8(text).size();
    for (const char32_t c : incoming) {
        if (c < 0x20 || c == 0x7F)
            continue;  // control characters are not text
        // With a limit of 5, "abcd" plus a typed "xy" becomes "abcdx". Text already over the limit
        // is kept, not cut.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit))
            break;
        appendUtf8(text, c);
        ++count;
    }
}

bool TextInput::keyboard(std::string_view typed, std::span<const Key> keys) {
    if (!editing_)
        return false;
    // Characters go in before the keys are applied, so a backspace in the same call can remove one
    // just typed.
    type(typed);
    for (const Key key : keys) {
        if (key == Key::backspace && !text.empty())
            text.erase(lastCharacterStart(text));
        if (key == Key::enter) {
            // Keys after Enter in the same call are dropped, because the edit is over.
            focusLost();
            return false;
        }
    }
    return true;
}

void TextInput::focusLost() {
    if (!editing_)
        return;
    // Cleared before the bindings run, so a second focusLost, even from inside a binding, does not
    // report the same edit again.
    editing_ = false;
    callAll(onEndEdit, text);
}

void TextInput::draw(UiDrawContext& context, const UiRect& rect) {
    const auto& placed = rect.placement();
    const Affine2D& m = placed.toScreen;
    const float dim = usable_ ? 1.0f : 0.5f;
    paintBox(context, m, placed.min, placed.min + placed.size, withAlphaTimes(backgroundColor, dim),
             "shape:rounded");
    const bool showPlaceholder = text.empty() && !editing_;
    const Vec2 lo = placed.min + Vec2{kPadding, 0};
    const Vec2 size = placed.size - Vec2{2 * kPadding, 0};
    shown_.draw(context, m, lo, size, showPlaceholder ? placeholder : text,
                lineStyle(showPlaceholder ? placeholderColor : textColor), {1, 1, 1, dim});
    // The caret shows for the first half of each second: at 3.2 s it is drawn, at 3.7 s it is not.
    if (!editing_ || std::fmod(context.seconds, 1.0) >= 0.5)
        return;
    const float unit = m.unitLength();
    // The layout's bounds are divided by the transform's unit length to get back to the
    // rectangle's own units; a zero unit would divide by zero.
    const float end = text.empty() || unit <= 0 ? 0 : shown_.layout().boundsMax.x / unit;
    // Text wider than the field leaves the caret at the right padding edge.
    const float caretX = lo.x + std::min(end, size.x);
    const float middle = placed.min.y + placed.size.y / 2, half = fontSize * 0.6f;
    paintBox(context, m, {caretX, middle - half}, {caretX + 2, middle + half}, textColor);
}

}  // namespace tl
