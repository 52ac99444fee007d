#pragma once
// Clip fields of components: content names a clip ("EatCoin") and the field holds the clip from
// the world's sound library; null (or an absent field) leaves it empty. An unknown name is a
// content error. Include this where a component type with a clip field is described.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/field_traits.h"

namespace tl {

template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static void read(const ContentNode& value, std::shared_ptr<const AudioClip>& target,
                     FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<std::shared_ptr<const AudioClip>>;
};

}  // namespace tl
