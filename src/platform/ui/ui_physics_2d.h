#pragma once
// One fixed step of the UI's 2D bodies (see ui_body_2d.h) under the given canvas roots,
// container by container.

#include <span>

#include "platform/scene/handle.h"

namespace tl {

class GameObject;

void stepUiBodies(std::span<const Handle<GameObject>> canvasRoots, float seconds);

}  // namespace tl
