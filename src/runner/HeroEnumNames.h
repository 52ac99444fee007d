#pragma once
// The names content and state dumps give the runner's enums.

#include "platform/scene/field_traits.h"
#include "runner/HeroTypes.h"

namespace tl {

template <>
struct EnumNames<TypeAniRun> {
    static constexpr auto names = kTypeAniRunNames;
};
template <>
struct EnumNames<StatusHero> {
    static constexpr auto names = kStatusHeroNames;
};
template <>
struct EnumNames<TypeCollider> {
    static constexpr auto names = kTypeColliderNames;
};

}  // namespace tl
