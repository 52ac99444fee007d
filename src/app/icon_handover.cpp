/*
 * Fills the icon slots of Modules from fixed sprite paths, each going through one helper that
 * checks the name before fetching the picture. The list keeps the order of the path table, because
 * its readers pick an icon by index.
 */
#include "app/icon_handover.h"

#include <string>

#include "core/Modules.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"

namespace tl {
namespace {

// The timer panels' icons by their index in Modules::listIconItem: hoverboard, sneakers,
// magnet, jetpack, multiplier, hoverbike.
const char* const kItemIcons[] = {
    "sprites/shop/hoverboard.json", "sprites/shop/sneakers.json",   "sprites/shop/magnet.json",
    "sprites/shop/jetpack.json",    "sprites/shop/multiplier.json", "sprites/shop/hoverbike.json",
};
constexpr const char* kHeadStartIcon = "sprites/shop/headstart.json";
constexpr const char* kScoreBoosterIcon = "sprites/shop/scorebooster.json";

Picture Checked(World& world, const char* name) {
    SpriteLibrary::check(world, name);
    return Sprite::named(name);
}

}  // namespace

void handOverIcons(World& world) {
    // Without this a second call would append: the old six would keep indexes 0 to 5 and the new
    // hoverboard icon would land at 6.
    Modules::listIconItem.clear();
    for (const char* name : kItemIcons)
        Modules::listIconItem.push_back(Checked(world, name));
    Modules::iconHeadStart = Checked(world, kHeadStartIcon);
    Modules::iconScoreBooster = Checked(world, kScoreBoosterIcon);
}

}  // namespace tl
