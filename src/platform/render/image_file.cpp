#include "platform/render/image_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tl {

bool writePng(const std::string& path, const Image& image, std::string& error) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        error = "png " + path + ": no picture to write";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "png " + path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace tl
