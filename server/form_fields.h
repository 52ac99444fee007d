#pragma once
// The body of a form post (application/x-www-form-urlencoded), decoded strictly: "+" is a
// space, "%XX" a byte, and every name and value must be valid UTF-8. A body with a broken
// escape, invalid UTF-8, a name given twice or too many fields is refused as a whole.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl::score {

class FormFields {
  public:
    static constexpr size_t kMostFields = 32;

    static std::optional<FormFields> decode(std::string_view body);
    // The value of `name`; nullptr when the form has no such field.
    const std::string* find(std::string_view name) const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace tl::score
