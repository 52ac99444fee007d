#include "platform/web/web_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/web/picture_structure.h"

namespace tl {

// The decoder's own consistency checks end the decode of a broken picture instead of the game
// (and stay on in release builds), and its memory is taken through the functions below.
struct PictureFault {};
void* pictureAlloc(size_t size);
void* pictureRealloc(void* block, size_t size);
void pictureFree(void* block);

}  // namespace tl

// Kept private to this file, as the render area keeps its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ASSERT(x) ((x) ? (void)0 : throw tl::PictureFault{})
#define STBI_MALLOC(size) tl::pictureAlloc(size)
#define STBI_REALLOC(block, size) tl::pictureRealloc(block, size)
#define STBI_FREE(block) tl::pictureFree(block)
#include <stb/stb_image.h>

namespace tl {
namespace {

// Every block the decoder takes during one decode, freed when the decode ends: also when it is
// given up half-way on a PictureFault.
struct DecodeBlocks {
    std::vector<void*> blocks;
    ~DecodeBlocks() {
        for (void* block : blocks)
            std::free(block);
    }
};
thread_local DecodeBlocks* currentBlocks = nullptr;

}  // namespace

// Zeroed: the decoder reads Huffman tables a picture never defines, which would otherwise hold
// whatever an earlier decode left in that memory.
void* pictureAlloc(size_t size) {
    void* block = std::calloc(1, size);
    if (block && currentBlocks)
        currentBlocks->blocks.push_back(block);
    return block;
}

void* pictureRealloc(void* block, size_t size) {
    void* moved = std::realloc(block, size);
    if (moved && currentBlocks) {
        auto& blocks = currentBlocks->blocks;
        const auto it = std::find(blocks.begin(), blocks.end(), block);
        if (block && it != blocks.end())
            *it = moved;
        else
            blocks.push_back(moved);
    }
    return moved;
}

void pictureFree(void* block) {
    if (!block)
        return;
    if (currentBlocks) {
        auto& blocks = currentBlocks->blocks;
        blocks.erase(std::remove(blocks.begin(), blocks.end(), block), blocks.end());
    }
    std::free(block);
}

std::optional<Image> decodeWebPicture(std::string_view bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !pictureStructureFits(bytes))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    DecodeBlocks blocks;
    currentBlocks = &blocks;
    struct Done {
        ~Done() { currentBlocks = nullptr; }
    } done;
    try {
        // The header first, so a picture claiming huge sides is refused before it is unpacked.
        if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 ||
            height <= 0 || width > maxSide || height > maxSide) {
            return std::nullopt;
        }
        const stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
        if (!pixels)
            return std::nullopt;
        const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        // The pixels are freed with every other block of the decode.
        return Image{width, height, std::vector<std::uint8_t>(pixels, pixels + size)};
    } catch (const PictureFault&) {
        return std::nullopt;
    }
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
