#pragma once
// Animation fields of components: content names a clip file or an animator file by content path
// ("animation/runner_clips.json") and the field holds it, loaded through the world's animation
// system; null leaves the field empty. Include this where such a component type is described.

#include <memory>

#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_set.h"
#include "platform/scene/field_traits.h"

namespace tl {

template <>
struct FieldTraits<std::shared_ptr<const ClipSet>> {
    static void read(const nlohmann::json& value, std::shared_ptr<const ClipSet>& target,
                     FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<std::shared_ptr<const ClipSet>>;
    static nlohmann::json write(const std::shared_ptr<const ClipSet>& set) {
        return set ? nlohmann::json(set->file()) : nlohmann::json(nullptr);
    }
};

template <>
struct FieldTraits<std::shared_ptr<const AnimatorController>> {
    static void read(const nlohmann::json& value, std::shared_ptr<const AnimatorController>& target,
                     FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<std::shared_ptr<const AnimatorController>>;
    static nlohmann::json write(const std::shared_ptr<const AnimatorController>& controller) {
        return controller ? nlohmann::json(controller->file()) : nlohmann::json(nullptr);
    }
};

}  // namespace tl
