#pragma once
// What clip players and animators share: they join the world's animation system while they are
// active and enabled, advance once a frame in its animate phase, on scaled game time or, when
// `realTime` is set, on real time (a countdown must run while the time scale is 0), and send
// their events as operations by name to every component of their object.

#include <string_view>

#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"

namespace tl {

class AnimatedComponent : public Component {
  public:
    // ---- content --------------------------------------------------------------------------
    bool realTime = false;

  protected:
    friend class AnimationSystem;

    void onEnable() override;
    void onDisable() override;

    // One frame of `seconds` (scaled or real, as `realTime` says).
    virtual void advance(float seconds) = 0;
    // Calls the event's operation on this object; `source` ("clip", "state") and `name` name
    // where it comes from in the log line when no component takes it.
    void fireEvent(const AnimationEvent& event, std::string_view source, std::string_view name);
};

}  // namespace tl
