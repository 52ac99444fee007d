#pragma once
// The one error type for bad content: its message names the file and the field.

#include <stdexcept>
#include <string>

namespace tl {

class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem),
          file_(file),
          field_(field) {}
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    std::string field_;
};

}  // namespace tl
