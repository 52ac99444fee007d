#pragma once
// Reading content files from disk into checked documents (see content_document.h). Only a
// regular file of at most content_limits::kFileBytes is read: a folder, a FIFO, a device or a
// socket is a ContentError at once, never a hang.

#include <filesystem>
#include <string>

#include "platform/content/content_document.h"

namespace tl {

// The file at `relativePath` within `folder`, named in errors by `relativePath`. The path stays
// inside the folder: absolute paths and ".." are refused.
ContentDocument readContentFile(const std::filesystem::path& folder,
                                const std::string& relativePath);
// The file at `file`, named in errors by its path.
ContentDocument readContentFile(const std::filesystem::path& file);

// The bytes of a regular file, for content that is not JSON (pictures); errors name `name`.
std::string readContentBytes(const std::filesystem::path& file, const std::string& name);

}  // namespace tl
