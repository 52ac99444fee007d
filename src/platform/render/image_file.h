#pragma once
// Pictures on disk: PNG screenshots written, PNG and JPEG pictures read for textures.

#include <string>

#include "platform/render/render_types.h"

namespace tl {

// False (and `error` says why) when the picture is empty or the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string& error);
// RGBA8, rows from the top; false (and `error` says why) when the file is missing or unreadable.
bool readImageFile(const std::string& path, Image& image, std::string& error);

}  // namespace tl
