#pragma once
// One JSON object of an animation content file, read strictly: only the listed keys, typed
// values, required values present. Every fault is a ContentError naming the file and the field
// through the reader's current field path.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/field_context.h"

namespace tl {

class ContentObject {
  public:
    ContentObject(const nlohmann::json& value, FieldReader& reader,
                  std::initializer_list<std::string_view> keys);

    // ---- values ---------------------------------------------------------------------------
    bool has(const char* key) const { return value_.contains(key); }
    std::string text(const char* key, std::string fallback) const;
    std::string requiredText(const char* key) const;
    float number(const char* key, float fallback) const;
    float requiredNumber(const char* key) const;
    bool flag(const char* key, bool fallback) const;
    // The list under `key` (empty when absent); anything else is a fault.
    const nlohmann::json& list(const char* key) const;

    FieldReader& reader() const { return reader_; }

  private:
    const nlohmann::json& value_;
    FieldReader& reader_;
};

}  // namespace tl
