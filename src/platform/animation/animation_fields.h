#pragma once
// Animation fields of components: content names a clip file or an animator file by content path
// ("animation/runner_clips.json") and the field holds it, loaded through the world's animation
// system; null leaves the field empty. Read in a scene, every event operation of the file must
// be offered by a component of the object (its events call them there): an operation no
// component has is a content error naming the event. Include this where such a component type
// is described.

#include <memory>

#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_set.h"
#include "platform/scene/field_traits.h"

namespace tl {

template <>
struct FieldTraits<std::shared_ptr<const ClipSet>> {
    static void read(const ContentNode& value, std::shared_ptr<const ClipSet>& target,
                     FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<std::shared_ptr<const ClipSet>>;
    static ContentValue write(const std::shared_ptr<const ClipSet>& set) {
        return set ? ContentValue(set->file()) : ContentValue();
    }
};

template <>
struct FieldTraits<std::shared_ptr<const AnimatorController>> {
    static void read(const ContentNode& value, std::shared_ptr<const AnimatorController>& target,
                     FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<std::shared_ptr<const AnimatorController>>;
    static ContentValue write(const std::shared_ptr<const AnimatorController>& controller) {
        return controller ? ContentValue(controller->file()) : ContentValue();
    }
};

}  // namespace tl
