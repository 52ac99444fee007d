#pragma once
// Pictures that come from the web (avatars): decoded from PNG or JPEG bytes with limits on
// their size, and cut to the piece the game shows.

#include <optional>
#include <string_view>

#include "platform/render/render_types.h"

namespace tl {

// Nullopt when the bytes are no picture the decoder reads, or the picture is wider or higher
// than `maxSide` pixels.
std::optional<Image> decodeWebPicture(std::string_view bytes, int maxSide = 1024);

// The piece of `picture` at most `width` x `height` pixels large from its lower-left corner.
Image cropLowerLeft(const Image& picture, int width, int height);

}  // namespace tl
