// The menu's icons are pictures of their own: every icon of the menu is a sprite file (not a
// built-in dot or ring), the gear, share, invite, key, hoverboard, coin and star are among them,
// and any two differ (in shape or colour) over at least a third of what they cover. A sheet of
// them is kept for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/render/image_file.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_library.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

using MenuIcons = BootedGame;

void CollectIcons(const GameObject& object, std::set<std::string>& sprites) {
    if (object.name() == "Icon") {
        if (const auto* image = object.getComponent<UiImage>())
            sprites.insert(image->sprite.name);
    }
    for (int i = 0; i < object.childCount(); ++i)
        CollectIcons(object.child(i), sprites);
}

// Of the pixels either picture covers (at the size of the first), the share where the two
// show clearly different colours (or only one shows anything).
float Difference(const Image& a, const Image& b) {
    int differ = 0, covered = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const int bx = x * b.width / a.width, by = y * b.height / a.height;
            const std::uint8_t* pa = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
            const std::uint8_t* pb = &b.rgba[(static_cast<size_t>(by) * b.width + bx) * 4];
            if (pa[3] <= 127 && pb[3] <= 127)
                continue;
            ++covered;
            int distance = std::abs(pa[3] - pb[3]);
            for (int k = 0; k < 3; ++k)
                distance += std::abs(pa[k] * pa[3] - pb[k] * pb[3]) / 255;
            differ += distance > 160;
        }
    }
    return covered > 0 ? static_cast<float>(differ) / static_cast<float>(covered) : 0;
}

TEST_F(MenuIcons, EveryIconIsAPictureOfItsOwn) {
    std::set<std::string> sprites;
    CollectIcons(*world.find(std::string(kMenu).substr(0, std::string(kMenu).size() - 1)), sprites);
    for (const char* wanted : {"icon_gear", "icon_share", "icon_invite", "icon_key",
                               "icon_hoverboard", "icon_coin", "icon_star"}) {
        EXPECT_TRUE(sprites.contains(std::string("sprites/") + wanted + ".json")) << wanted;
    }
    std::map<std::string, Image> pictures;
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(sprite.starts_with("sprites/")) << sprite << " is a built-in shape";
        if (sprite.starts_with("sprites/"))
            pictures[sprite] = SpriteLibrary::load(world, sprite);
    }
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(Difference(a->second, b->second), 0.33f) << a->first << " and " << b->first;
    }

    // The sheet: the icons side by side on the menu's blue.
    const int side = 96;
    Image sheet{side * static_cast<int>(pictures.size()), side,
                std::vector<std::uint8_t>(static_cast<size_t>(side) * side * 4 * pictures.size())};
    int column = 0;
    for (const auto& [name, picture] : pictures) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int px = x * picture.width / side, py = y * picture.height / side;
                const std::uint8_t* from =
                    &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
                std::uint8_t* to =
                    &sheet.rgba[(static_cast<size_t>(y) * sheet.width + column * side + x) * 4];
                const int back[3] = {0x33, 0x60, 0x9E};
                for (int k = 0; k < 3; ++k)
                    to[k] = static_cast<std::uint8_t>(
                        (from[k] * from[3] + back[k] * (255 - from[3])) / 255);
                to[3] = 255;
            }
        }
        ++column;
    }
    std::string error;
    EXPECT_TRUE(writePng((std::filesystem::path(TRAMLOOP_PICTURE_DIR) / "menu_icons.png").string(),
                         sheet, error))
        << error;
}

}  // namespace
}  // namespace tl::test
