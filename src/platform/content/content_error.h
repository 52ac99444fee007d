#pragma once
// The one error type for bad content. Its message is always "file: field: problem", where the
// field is the path within the file ("objects[2].components.Text.size",
// "texts.heroInfoHoverboard[3].VN"; empty for faults of the whole file) and the problem says
// what was wanted ("expected a number from 0 to 1, not 3").

#include <stdexcept>
#include <string>

namespace tl {

class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem),
          file_(file),
          field_(field),
          problem_(problem) {}
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_;
    std::string field_;
    std::string problem_;
};

}  // namespace tl
