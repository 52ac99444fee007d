#pragma once
// Writing pictures to disk (PNG), for screenshots.

#include <string>

#include "platform/render/render_types.h"

namespace tl {

// False (and `error` says why) when the picture is empty or the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace tl
