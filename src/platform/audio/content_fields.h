#pragma once
// Reads the fields of one JSON object of a content file. Every fault (missing, mistyped, out of
// range or unknown field) throws a ContentError naming the file and the field's full path, such
// as "layers[1].envelope.attack".

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl {

class ContentFields {
  public:
    ContentFields(const nlohmann::json& object, std::string file, std::string path = {});

    // ---- numbers (within low..high, both included) ----------------------------------------
    float number(std::string_view key, float low, float high) const;
    float number(std::string_view key, float low, float high, float fallback) const;
    std::optional<float> optionalNumber(std::string_view key, float low, float high) const;
    int integer(std::string_view key, int low, int high) const;
    int integer(std::string_view key, int low, int high, int fallback) const;

    // ---- text -----------------------------------------------------------------------------
    std::string text(std::string_view key) const;
    // One of the named choices; `fallback` when the field is absent.
    template <class E>
    E choice(std::string_view key,
             std::initializer_list<std::pair<std::string_view, E>> choices) const;
    template <class E>
    E choice(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> choices,
             E fallback) const;

    // ---- nested objects -------------------------------------------------------------------
    bool has(std::string_view key) const;
    ContentFields object(std::string_view key) const;
    // A non-empty array of objects.
    std::vector<ContentFields> objects(std::string_view key) const;
    // Every member of an object field, by name, in name order.
    std::vector<std::pair<std::string, ContentFields>> members(std::string_view key) const;

    // ---- errors ---------------------------------------------------------------------------
    // Fails on any field of this object that no read asked for (a misspelt name, usually).
    void rejectUnknownFields() const;
    [[noreturn]] void fail(std::string_view key, const std::string& problem) const;
    std::string fieldPath(std::string_view key) const;
    const std::string& file() const { return file_; }

  private:
    const nlohmann::json* find(std::string_view key) const;
    const nlohmann::json& require(std::string_view key) const;
    float toNumber(std::string_view key, const nlohmann::json& value, float low, float high) const;

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    mutable std::set<std::string, std::less<>> asked_;
};

template <class E>
E ContentFields::choice(std::string_view key,
                        std::initializer_list<std::pair<std::string_view, E>> choices) const {
    const std::string name = text(key);
    std::string known;
    for (const auto& [label, value] : choices) {
        if (label == name)
            return value;
        known += (known.empty() ? "" : ", ") + std::string(label);
    }
    fail(key, "\"" + name + "\" is not one of " + known);
}

template <class E>
E ContentFields::choice(std::string_view key,
                        std::initializer_list<std::pair<std::string_view, E>> choices,
                        E fallback) const {
    return has(key) ? choice(key, choices) : fallback;
}

}  // namespace tl
