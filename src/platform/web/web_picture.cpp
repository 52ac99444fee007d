#include "platform/web/web_picture.h"

// Kept private to this file, as the render area keeps its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <algorithm>
#include <memory>

namespace tl {

std::optional<Image> decodeWebPicture(std::string_view bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header first, so a picture claiming huge sides is refused before it is unpacked.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > maxSide || height > maxSide) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels)
        return std::nullopt;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return Image{width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)};
}

Image cropLowerLeft(const Image& picture, int width, int height) {
    const int w = std::clamp(width, 0, picture.width);
    const int h = std::clamp(height, 0, picture.height);
    Image piece{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
    // Rows are stored from the top: the lowest h rows, the first w pixels of each.
    for (int row = 0; row < h; ++row) {
        const size_t from = (static_cast<size_t>(picture.height - h + row) * picture.width) * 4;
        std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), w * 4,
                    piece.rgba.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
    }
    return piece;
}

}  // namespace tl
