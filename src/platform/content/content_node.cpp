/*
 * Reads typed values out of a document while keeping track of where each one sits, so that a
 * failure can name its file and field. A node refers to a value, or to nothing for a missing
 * field, and its steps link back towards the root; indexing and listing make child nodes. Failed
 * checks end in expected() or fail(), which throw, so the code after such a call can rely on the
 * check. Overloads with a fallback use it for a missing field and still check a present one. The
 * document must outlive its nodes, as they point into it.
 */
#include "platform/content/content_node.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/content/content_error.h"

namespace tl {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr std::size_t kShownTextBytes = 40;

// A stream shows six significant digits without trailing zeros: 0.5 rather than 0.500000, and
// 1e+07 for ten million.
std::string formatNumber(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

// A short text of a value, for "expected ..., not <this>".
std::string describe(const ContentValue& value) {
    using Kind = ContentValue::Kind;
    switch (value.kind()) {
        case Kind::null:
            return "null";
        case Kind::flag:
            return value.flag() ? "true" : "false";
        case Kind::whole:
            return std::to_string(value.whole());
        case Kind::number:
            return formatNumber(value.number());
        case Kind::text: {
            std::string shown = value.text();
            if (shown.size() > kShownTextBytes) {
                std::size_t cut = kShownTextBytes;
                // shown[cut] is the first byte to be dropped. With a two-byte character at 39 and
                // 40, the cut moves back to 39 and the character goes as a whole.
                while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
                    --cut;  // not inside a UTF-8 sequence
                shown = shown.substr(0, cut) + "...";
            }
            return "\"" + shown + "\"";
        }
        case Kind::list:
            return "a list of " + std::to_string(value.items().size()) + " entries";
        case Kind::object:
            return "an object";
    }
    return "a value";
}

std::string numberRange(double low, double high) {
    // Limits at the float extremes, as in kAnyFloat, restrict nothing a reader would care about,
    // so the message leaves them out.
    if (low <= -kFloatMax && high >= kFloatMax)
        return "a number";
    return "a number from " + formatNumber(low) + " to " + formatNumber(high);
}

// 2 and 2 give "a list of 2 entries", 3 and 4 give "a list of 3 to 4 entries", and 1 with no upper
// limit gives "a non-empty list".
std::string listSize(std::size_t least, std::size_t most) {
    if (least == most)
        return "a list of " + std::to_string(least) + " entries";
    if (most != std::numeric_limits<std::size_t>::max())
        return "a list of " + std::to_string(least) + " to " + std::to_string(most) + " entries";
    if (least == 1)
        return "a non-empty list";
    if (least > 1)
        return "a list of at least " + std::to_string(least) + " entries";
    return "a list";
}

}  // namespace

std::string ContentNode::path() const {
    // The steps run from this node up to the root, so they are gathered first and joined in
    // reverse. ".objects", "[2]" and ".size" become "objects[2].size" once the leading dot is
    // dropped.
    std::vector<const std::string*> suffixes;
    for (const Step* step = step_.get(); step; step = step->parent.get())
        suffixes.push_back(&step->suffix);
    std::string path;
    for (auto it = suffixes.rbegin(); it != suffixes.rend(); ++it)
        path += **it;
    return path.starts_with('.') ? path.substr(1) : path;
}

// The same value seen at another place: errors show the parent's path plus the suffix instead of
// this node's own path.
ContentNode ContentNode::under(const ContentNode& parent, std::string suffix) const {
    return ContentNode(value_, parent, std::move(suffix));
}

void ContentNode::expected(std::string_view wanted) const {
    const std::string found =
        present() ? ", not " + describe(*value_) : ", but the field is missing";
    fail("expected " + std::string(wanted) + found);
}

void ContentNode::fail(std::string_view problem) const {
    throw ContentError(*file_, path(), std::string(problem));
}

const ContentValue& ContentNode::value() const {
    if (!present())
        expected("a value");
    return *value_;
}

bool ContentNode::flag() const {
    if (!isFlag())
        expected("true or false");
    return value_->flag();
}

bool ContentNode::flag(bool fallback) const {
    return present() ? flag() : fallback;
}

std::string ContentNode::text() const {
    if (!isText())
        expected("a text");
    return value_->text();
}

std::string ContentNode::text(std::string_view fallback) const {
    return present() ? text() : std::string(fallback);
}

std::string ContentNode::name() const {
    if (!isText() || value_->text().empty())
        expected("a non-empty text");
    return value_->text();
}

// The range test is negated as a whole so that NaN, for which both comparisons are false, is
// refused. The limits are floats themselves, so a value between them stays between them after
// rounding.
float ContentNode::number(float low, float high) const {
    // Compared in double before the conversion, so a huge number cannot overflow the float.
    if (!isNumber() || !(value_->number() >= low && value_->number() <= high))
        expected(numberRange(low, high));
    return static_cast<float>(value_->number());
}

float ContentNode::number(float low, float high, float fallback) const {
    return present() ? number(low, high) : fallback;
}

// Lets the caller tell a missing field from every possible number, which a fallback value cannot
// do.
std::optional<float> ContentNode::optionalNumber(float low, float high) const {
    if (!present())
        return std::nullopt;
    return number(low, high);
}

std::int64_t ContentNode::whole(std::int64_t low, std::int64_t high) const {
    // A value of Kind::number is refused even when it has no fraction. The order matters:
    // presence, then kind, then the value itself.
    if (!present() || !value_->is(ContentValue::Kind::whole) || value_->whole() < low ||
        value_->whole() > high) {
        // Limits at least as wide as a 32-bit integer are left out of the message, while 0 to 10
        // is spelled out.
        const bool anyInt = low <= std::numeric_limits<std::int32_t>::min() &&
                            high >= std::numeric_limits<std::int32_t>::max();
        expected(anyInt ? "a whole number"
                        : "a whole number from " + std::to_string(low) + " to " +
                              std::to_string(high));
    }
    return value_->whole();
}

std::int64_t ContentNode::whole(std::int64_t low, std::int64_t high, std::int64_t fallback) const {
    return present() ? whole(low, high) : fallback;
}

// The choices go into the message as they stand; expected() adds the value that was found.
void ContentNode::unknownChoice(std::string_view known) const {
    expected("one of " + std::string(known));
}

std::vector<ContentNode> ContentNode::items(std::size_t least, std::size_t most) const {
    if (!isList() || value_->items().size() < least || value_->items().size() > most)
        expected(listSize(least, most));
    const ContentValue::List& list = value_->items();
    std::vector<ContentNode> nodes;
    nodes.reserve(list.size());
    // Each child points at the item inside the document and adds its index as a step, "[0]" for
    // the first.
    for (std::size_t i = 0; i < list.size(); ++i)
        nodes.push_back(ContentNode(&list[i], *this, "[" + std::to_string(i) + "]"));
    return nodes;
}

std::vector<ContentNode> ContentNode::optionalItems() const {
    return present() ? items() : std::vector<ContentNode>{};
}

void ContentNode::requireObject() const {
    if (!isObject())
        expected("an object");
}

// A missing key is no error here: the child holds no value but knows its path, so a later read can
// use a fallback or name the missing field. Indexing anything but an object throws.
ContentNode ContentNode::operator[](std::string_view key) const {
    requireObject();
    return ContentNode(value_->find(key), *this, "." + std::string(key));
}

bool ContentNode::has(std::string_view key) const {
    requireObject();
    return value_->find(key) != nullptr;
}

void ContentNode::allowFields(std::initializer_list<std::string_view> known) const {
    allowFields(std::vector<std::string_view>(known));
}

// Members are tested in stored order, and the first unknown one is reported under its own path. An
// empty list of known names refuses any member.
void ContentNode::allowFields(const std::vector<std::string_view>& known) const {
    requireObject();
    for (const ContentValue::Member& member : value_->members()) {
        if (std::find(known.begin(), known.end(), member.key) == known.end())
            (*this)[member.key].unknownField(known);
    }
}

// Goes through fail() rather than expected() because the name is at fault, so the value found
// there would not help.
void ContentNode::unknownField(const std::vector<std::string_view>& known) const {
    std::string names;
    for (const std::string_view name : known)
        names += (names.empty() ? "" : ", ") + std::string(name);
    fail(names.empty() ? "unknown field; expected none here"
                       : "unknown field; expected one of " + names);
}

// The names are views into the document's own keys, so like the nodes they are valid while the
// document lives.
std::vector<std::pair<std::string_view, ContentNode>> ContentNode::members() const {
    requireObject();
    std::vector<std::pair<std::string_view, ContentNode>> result;
    for (const ContentValue::Member& member : value_->members())
        result.emplace_back(member.key, ContentNode(&member.value, *this, "." + member.key));
    return result;
}

}  // namespace tl
