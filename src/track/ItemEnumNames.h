#pragma once
// The names content and state dumps give the item kinds and the magnet kinds.

#include <array>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/field_traits.h"
#include "track/MagnetController.h"

namespace tl {

template <>
struct EnumNames<TypeItems> {
    static constexpr std::array<std::string_view, 20> names{
        "coin",       "key",       "sneaker",    "magnet",       "jetpack",
        "trampoline", "xpoint",    "hoverboard", "scoreBooster", "headStart",
        "mysteryBox", "hoverbike", "balloon",    "missions",     "challenge",
        "nextGate",   "roadBonus", "boxBonus",   "startTunner",  "endTunner"};
};

template <>
struct EnumNames<TypeMagnet> {
    static constexpr std::array<std::string_view, 3> names{"magnet", "sneaker", "hoverboard"};
};

}  // namespace tl
