#include "platform/web/web_picture.h"

// Kept private to this file, as the render area keeps its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace tl {
namespace {

// The packaged decoder trusts the symbol counts of a JPEG Huffman table: more than the 256
// symbols a table can hold overrun its arrays. So the bytes of a JPEG are walked marker by
// marker first, as the decoder reads them (segments by their length, the data of a scan byte
// by byte up to its next marker), and a picture with such a table is refused.
bool huffmanTablesFit(std::string_view bytes) {
    const auto at = [&](size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    // A JPEG starts with its start marker, which the decoder takes after any fill bytes.
    size_t i = 1;
    while (at(0) == 0xFF && at(i) == 0xFF)
        ++i;
    if (at(0) != 0xFF || at(i) != 0xD8)
        return true;
    ++i;
    constexpr size_t kMostSymbols = 256;
    while (i + 1 < bytes.size()) {
        const unsigned marker = at(i + 1);
        if (at(i) != 0xFF || marker == 0xFF) {
            ++i;  // scan data, or a fill byte before a marker
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;  // a stuffed byte, or a marker without a length
            continue;
        }
        if (marker == 0xD9)
            return true;  // the end of the picture
        const size_t length = at(i + 2) << 8 | at(i + 3);
        if (length < 2)
            return false;
        const size_t end = i + 2 + length;
        if (marker == 0xC4) {
            // Tables one after the other: a class and number byte, 16 counts, the symbols.
            for (size_t table = i + 4; table < end;) {
                size_t symbols = 0;
                for (size_t k = 1; k <= 16; ++k)
                    symbols += at(table + k);
                if (symbols > kMostSymbols)
                    return false;
                table += 17 + symbols;
            }
        }
        i = end;
    }
    return true;
}

// The packaged decoder makes room for a PNG image chunk as long as the chunk claims to be
// before it reads it, so a few hostile bytes could ask for gigabytes. Every chunk up to the end
// chunk must lie within the bytes.
bool pngChunksFit(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature))
        return true;
    const auto word = [&](size_t i) {
        std::uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k)
            value = value << 8 | static_cast<unsigned char>(bytes[i + k]);
        return value;
    };
    constexpr size_t kHeader = 8, kFrame = 12;  // length and type; and the checksum after
    for (size_t i = kSignature.size(); bytes.size() - i >= kHeader;) {
        if (bytes.substr(i + 4, 4) == "IEND")
            return true;
        const std::uint32_t length = word(i);
        if (bytes.size() - i < kFrame || length > bytes.size() - i - kFrame)
            return false;
        i += kFrame + length;
    }
    return true;
}

}  // namespace

std::optional<Image> decodeWebPicture(std::string_view bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !huffmanTablesFit(bytes) || !pngChunksFit(bytes))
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
