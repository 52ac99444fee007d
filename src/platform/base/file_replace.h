#pragma once
// Writing a whole output file (a state dump, a screenshot) so that a failed or interrupted write
// never leaves half a file: the bytes go to a temporary file beside the target, are flushed to
// disk and renamed into place, so the target holds its old contents or all of the new ones.
//
// A symbolic link is followed and the file it names is replaced. A target that exists and is not
// a regular file (a terminal, a pipe, /dev/null) cannot be replaced and is written directly.

#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

// False (and `error` says why) when the file could not be written; the target is then unchanged.
bool replaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error);

}  // namespace tl
