#pragma once
// One fixed step of the UI's 2D bodies (see ui_body_2d.h), container by container.

namespace tl {

class World;

void stepUiBodies(World& world, float seconds);

}  // namespace tl
