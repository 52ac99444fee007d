#pragma once
// The names content and state dumps give the track's enums.

#include <array>
#include <string_view>

#include "platform/scene/field_traits.h"
#include "track/BarrierInformation.h"

namespace tl {

template <>
struct EnumNames<TypeBarrier> {
    static constexpr std::array<std::string_view, 4> names{"normal", "alwaysFall", "neverFall",
                                                           "slowSpeed"};
};

template <>
struct EnumNames<TypeFalling> {
    static constexpr std::array<std::string_view, 4> names{"front", "back", "backScene",
                                                           "policeCatch"};
};

}  // namespace tl
