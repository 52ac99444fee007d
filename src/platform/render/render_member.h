#pragma once
// The base of the components the render system draws or reads each frame: they join its roster
// while active and enabled, and leave it otherwise.

#include "platform/render/render_system.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace tl {

template <class Self>
class RenderMember : public Component {
  protected:
    // "template": clang takes world() for a dependent name inside this class template.
    void onEnable() override {
        if (RenderSystem* system = world().template system<RenderSystem>())
            system->join(static_cast<Self&>(*this));
    }
    void onDisable() override { leave(); }
    void onDestroy() override { leave(); }

  private:
    void leave() {
        if (RenderSystem* system = world().template system<RenderSystem>())
            system->leave(static_cast<const Self&>(*this));
    }
};

}  // namespace tl
