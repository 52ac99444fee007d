#pragma once
// A value of a content file seen with its file name and field path: every typed read checks the
// value and, on a fault, throws a ContentError in the one wording of every content file:
// "file: field.path: expected what was wanted, not what was found".
//
// A member that the file leaves out is a node too (absent): reading it without a fallback is
// a fault ("... expected a number, but the field is missing"), reading it with one gives the
// fallback. Null is a value of its own, not an absence.
//
//   const ContentNode part = document.root()["parts"].items()[2];
//   part.allowFields({"shape", "size", "radius"});
//   const float radius = part["radius"].number(0, 100, 0.5f);

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/content_value.h"

namespace tl {

class ContentNode {
  public:
    // The whole of `value`, read from `file` (both must outlive the node).
    ContentNode(const ContentValue& value, const std::string& file)
        : value_(&value), file_(&file) {}

    // ---- where ----------------------------------------------------------------------------
    const std::string& file() const { return *file_; }
    // The field path ("objects[2].components.Text.size"; empty for the whole file). It is put
    // together only when asked for, which is when something is wrong.
    std::string path() const;
    // The same value named as `suffix` below `parent` (".time" for the first entry of a key
    // [time, value], ".Text" for a component named by its type).
    ContentNode under(const ContentNode& parent, std::string suffix) const;

    // ---- faults ---------------------------------------------------------------------------
    // "expected `wanted`, not <what the value is>" (or "but the field is missing").
    [[noreturn]] void expected(std::string_view wanted) const;
    // Any other problem, in words of its own.
    [[noreturn]] void fail(std::string_view problem) const;

    // ---- what it is -----------------------------------------------------------------------
    bool present() const { return value_ != nullptr; }
    bool isNull() const { return present() && value_->is(ContentValue::Kind::null); }
    bool isFlag() const { return present() && value_->is(ContentValue::Kind::flag); }
    bool isNumber() const { return present() && value_->isNumber(); }
    bool isText() const { return present() && value_->is(ContentValue::Kind::text); }
    bool isList() const { return present() && value_->is(ContentValue::Kind::list); }
    bool isObject() const { return present() && value_->is(ContentValue::Kind::object); }
    // The value itself (present nodes only).
    const ContentValue& value() const;

    // ---- single values (the second form gives `fallback` for an absent field) --------------
    bool flag() const;
    bool flag(bool fallback) const;
    std::string text() const;
    std::string text(std::string_view fallback) const;
    // A text that is not empty.
    std::string name() const;
    // A finite number from `low` to `high` (whole numbers are numbers too).
    float number(float low, float high) const;
    float number(float low, float high, float fallback) const;
    std::optional<float> optionalNumber(float low, float high) const;
    // A whole number (written without a fraction or exponent) from `low` to `high`.
    std::int64_t whole(std::int64_t low, std::int64_t high) const;
    std::int64_t whole(std::int64_t low, std::int64_t high, std::int64_t fallback) const;
    // One of the named choices.
    template <class E>
    E choice(std::initializer_list<std::pair<std::string_view, E>> choices) const;
    template <class E>
    E choice(std::initializer_list<std::pair<std::string_view, E>> choices, E fallback) const;

    // ---- lists ----------------------------------------------------------------------------
    // The entries, each named "path[i]"; a list of `least` to `most` entries.
    std::vector<ContentNode> items(
        std::size_t least = 0, std::size_t most = std::numeric_limits<std::size_t>::max()) const;
    // The entries of a list that the file may leave out (none then).
    std::vector<ContentNode> optionalItems() const;

    // ---- objects --------------------------------------------------------------------------
    // The member `key`, named "path.key"; absent when the object has none. Fails when this is
    // not an object.
    ContentNode operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    // Fails on a member not among `known` (a misspelt name, usually), and when this is not an
    // object.
    void allowFields(std::initializer_list<std::string_view> known) const;
    void allowFields(const std::vector<std::string_view>& known) const;
    // Fails on this member: its name is not among `known`.
    [[noreturn]] void unknownField(const std::vector<std::string_view>& known) const;
    // Every member in file order, with its name.
    std::vector<std::pair<std::string_view, ContentNode>> members() const;

  private:
    // One step of the path from the whole file: ".key" or "[i]" after the parent's path.
    struct Step {
        std::shared_ptr<const Step> parent;
        std::string suffix;
    };
    ContentNode(const ContentValue* value, const ContentNode& parent, std::string suffix)
        : value_(value),
          file_(parent.file_),
          step_(std::make_shared<const Step>(Step{parent.step_, std::move(suffix)})) {}
    void requireObject() const;
    [[noreturn]] void unknownChoice(std::string_view known) const;

    const ContentValue* value_;  // nullptr: a member the file leaves out
    const std::string* file_;
    std::shared_ptr<const Step> step_;  // none for the whole file
};

template <class E>
E ContentNode::choice(std::initializer_list<std::pair<std::string_view, E>> choices) const {
    if (isText()) {
        for (const auto& [label, choice] : choices) {
            if (label == value_->text())
                return choice;
        }
    }
    std::string known;
    for (const auto& [label, choice] : choices)
        known += (known.empty() ? "" : ", ") + std::string(label);
    unknownChoice(known);
}

template <class E>
E ContentNode::choice(std::initializer_list<std::pair<std::string_view, E>> choices,
                      E fallback) const {
    return present() ? choice(choices) : fallback;
}

}  // namespace tl
