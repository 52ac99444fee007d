/*
 * Keeps handles to the enabled animated components and advances them once per animate() call.
 * Components join and leave through add() and remove(), which may happen in the middle of a frame,
 * so the loop runs over a copy of the list.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"

namespace tl {

void AnimationSystem::animate(World& world) {
    const Time& time = world.time();
    // Events may start or stop other players; those changes count from the next frame.
    advancing_.assign(members_.begin(), members_.end());
    for (const Handle<AnimatedComponent>& handle : advancing_) {
        // Looked up again right before its turn: an event earlier in this loop may have destroyed
        // or disabled the component.
        AnimatedComponent* component = handle.get();
        if (component && component->isActiveAndEnabled())
            component->advance(component->realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    advancing_.clear();
    std::erase_if(members_, [](const Handle<AnimatedComponent>& h) { return !h; });
}

void AnimationSystem::add(AnimatedComponent& component) {
    // A second entry would advance the component twice a frame.
    if (std::find(members_.begin(), members_.end(), &component) == members_.end())
        members_.emplace_back(&component);
}

void AnimationSystem::remove(const AnimatedComponent& component) {
    std::erase_if(members_,
                  [&](const Handle<AnimatedComponent>& h) { return h.get() == &component; });
}

void registerAnimationComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<ClipPlayer>();
    registry.add<StateAnimator>();
}

}  // namespace tl
