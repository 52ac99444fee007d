#pragma once
// The sparks of a hoverboard riding along a wall: one effect at each side of the board, started
// afresh on the side that touches the wall.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PlaySparksSkis : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PlaySparksSkis";
    static void describe(tl::TypeBuilder<PlaySparksSkis>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef particleLeft;
    ObjectRef particleRight;

    // Stops and restarts the effect of that side.
    void PlayParticle(bool leftSide);
};
