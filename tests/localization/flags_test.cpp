#include <gtest/gtest.h>

#include <string>

#include "languages_fixture.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_library.h"

namespace {

struct Rgb {
    int r, g, b;
};

// The pixel at (x, y), counted from the top-left as the picture's rows are stored.
Rgb pixelAt(const tl::Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

using FlagsTest = LanguagesFixture;

// Each language's flag paints from its shapes, and a few telling points have their colours
// (which also pins the stripe order: sprite space has y up, the picture's rows go down).
TEST_F(FlagsTest, EveryLanguageHasAFlagPaintedFromItsShapes) {
    tl::World world;
    world.setContentDirectory(AllLanguages::defaultFile().parent_path().parent_path());
    const struct {
        const char* code;
        int x, y;
        Rgb color;
    } points[] = {
        {"RU", 30, 2, {255, 255, 255}},     {"RU", 30, 37, {0xD5, 0x2B, 0x1E}},
        {"DE", 30, 2, {0, 0, 0}},           {"DE", 30, 37, {0xFF, 0xCE, 0x00}},
        {"FR", 5, 20, {0, 0x23, 0x95}},     {"FR", 55, 20, {0xED, 0x29, 0x39}},
        {"JP", 30, 20, {0xBC, 0, 0x2D}},    {"JP", 2, 2, {255, 255, 255}},
        {"VN", 30, 20, {255, 255, 0}},      {"VN", 2, 2, {0xDA, 0x25, 0x1D}},
        {"EN", 30, 20, {0xC8, 0x10, 0x2E}},
    };
    for (const std::string& code : tables().listLangShort) {
        SCOPED_TRACE(code);
        const tl::Image flag = tl::SpriteLibrary::load(world, "sprites/flags/" + code + ".json");
        EXPECT_EQ(flag.width, 60);
        EXPECT_EQ(flag.height, 40);
        for (const auto& point : points) {
            if (code != point.code)
                continue;
            const Rgb actual = pixelAt(flag, point.x, point.y);
            EXPECT_EQ(actual.r, point.color.r) << point.x << "," << point.y;
            EXPECT_EQ(actual.g, point.color.g) << point.x << "," << point.y;
            EXPECT_EQ(actual.b, point.color.b) << point.x << "," << point.y;
        }
    }
}

}  // namespace
