#pragma once
// The world's animation: advances every active clip player and animator once a frame in the
// animate phase (after delayed calls and routines, before late updates), and holds the animation
// content loaded for the world. Added to the world once by the front end.

#include <vector>

#include "platform/animation/animation_library.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

namespace tl {

class AnimatedComponent;

class AnimationSystem : public WorldSystem {
  public:
    // ---- content --------------------------------------------------------------------------
    AnimationLibrary& library() { return library_; }

    // ---- frame ----------------------------------------------------------------------------
    void animate(World& world) override;

    // ---- membership (players and animators join while active and enabled) -----------------
    void add(AnimatedComponent& component);
    void remove(const AnimatedComponent& component);

  private:
    AnimationLibrary library_;
    std::vector<Handle<AnimatedComponent>> members_;
    // The members a frame advances, kept between frames so that the copy allocates nothing.
    std::vector<Handle<AnimatedComponent>> advancing_;
};

// Makes the animation component types known to content.
void registerAnimationComponents();

}  // namespace tl
