// Web pictures: decoding within a size limit, and the avatar's piece from the lower left.

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/web/web_picture.h"

namespace tl::test {
namespace {

// A picture whose pixel (x, y from the top) holds red x and green y.
Image Gradient(int width, int height) {
    Image picture{width, height,
                  std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[3] = 255;
        }
    }
    return picture;
}

TEST(WebPicture, TheAvatarIsCutFromTheLowerLeftCorner) {
    const Image wide = cropLowerLeft(Gradient(256, 64), 128, 128);
    ASSERT_EQ(wide.width, 128);
    ASSERT_EQ(wide.height, 64);
    EXPECT_EQ(wide.rgba, cropLowerLeft(Gradient(128, 64), 128, 128).rgba);

    const Image tall = cropLowerLeft(Gradient(100, 200), 128, 128);
    ASSERT_EQ(tall.width, 100);
    ASSERT_EQ(tall.height, 128);
    // Its top row is row 72 of the source and its bottom row the source's last.
    EXPECT_EQ(tall.rgba[1], 72);
    EXPECT_EQ(tall.rgba[(127 * 100 + 99) * 4 + 0], 99);
    EXPECT_EQ(tall.rgba[(127 * 100 + 99) * 4 + 1], 199);
}

// What an image writer hands over, appended to a string.
void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

std::string Png(const Image& picture) {
    std::string bytes;
    stbi_write_png_to_func(AppendTo, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                           picture.width * 4);
    return bytes;
}

std::string Jpeg(const Image& picture) {
    std::string bytes;
    stbi_write_jpg_to_func(AppendTo, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                           90);
    return bytes;
}

TEST(WebPicture, OnlyReadablePicturesWithinTheSizeLimitAreDecoded) {
    const Image source = Gradient(256, 64);
    const std::optional<Image> decoded = decodeWebPicture(Png(source));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 256);
    EXPECT_EQ(decoded->rgba, source.rgba);
    EXPECT_EQ(decodeWebPicture(Png(source), 255), std::nullopt);

    EXPECT_EQ(decodeWebPicture(""), std::nullopt);
    EXPECT_EQ(decodeWebPicture("<html>not a picture</html>"), std::nullopt);
    // A PNG whose header claims 100000 x 100000 pixels is refused before it is unpacked.
    std::string huge = Png(Gradient(4, 4));
    const std::string side("\0\x01\x86\xa0", 4);
    huge.replace(16, 4, side);  // the width and height fields of the IHDR chunk
    huge.replace(20, 4, side);
    EXPECT_EQ(decodeWebPicture(huge), std::nullopt);
}

// A Huffman table claiming more symbols than a table holds (the decoder would write past its
// arrays) is refused, wherever the table stands; sound JPEGs still decode.
TEST(WebPicture, AJpegWithAnOverfullHuffmanTableIsRefused) {
    const std::string sound = Jpeg(Gradient(16, 8));
    const std::optional<Image> decoded = decodeWebPicture(sound);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);

    const size_t table = sound.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    // The first table's 16 counts follow the length and the class byte.
    std::string overfull = sound;
    overfull.replace(table + 5, 16, std::string(16, '\x20'));  // 512 symbols
    EXPECT_EQ(decodeWebPicture(overfull), std::nullopt);

    // The same table moved behind fill bytes and a comment, just before the scan.
    const std::string comment(
        "\xFF\xFF\xFF\xFE\x00\x05"
        "abc",
        9);
    const size_t length = static_cast<unsigned char>(overfull[table + 2]) * 256u +
                          static_cast<unsigned char>(overfull[table + 3]);
    const std::string segment = overfull.substr(table, 2 + length);
    std::string late = overfull;
    late.erase(table, segment.size());
    late.insert(late.find("\xFF\xDA"), comment + segment);
    EXPECT_EQ(decodeWebPicture(late), std::nullopt);
}

}  // namespace
}  // namespace tl::test
