/*
 * Encodes RGBA pictures to PNG and decodes picture files to RGBA through the stb libraries. Both
 * directions report failure by returning false with a message that names the path, and reading
 * changes `image` only on success.
 */
#include "platform/render/image_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
// Kept private to this file, so another area may build its own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <memory>

#include "platform/base/file_replace.h"

namespace tl {

bool writePng(const std::string& path, const Image& image, std::string& error) {
    // Widened before multiplying, so a large picture does not overflow int. A 2 by 2 picture must
    // hold exactly 16 bytes, since the encoder reads that many without knowing the buffer's
    // length.
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        error = "png " + path + ": no picture to write";
        return false;
    }
    // The whole PNG is built in memory first, so a failed encoding leaves the file at `path`
    // untouched.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        error = "png " + path + ": cannot encode the picture";
        return false;
    }
    std::string why;
    if (!replaceFileContents(path, png, why)) {
        error = "png " + path + ": cannot write the file (" + why + ")";
        return false;
    }
    return true;
}

bool readImageFile(const std::string& path, Image& image, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The 4 makes the decoder expand grey or RGB pictures to RGBA, so the size below uses 4 and
    // not `channels`, which holds the file's own count. The pointer frees the pixels on every way
    // out.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        error = "picture " + path + ": " + stbi_failure_reason();
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    image = Image{width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)};
    return true;
}

}  // namespace tl
