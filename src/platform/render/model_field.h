#pragma once
// Model fields of components: content names a model file by content path
// ("models/runner_001/torso.json") and the field holds it, loaded once through the world's
// render system; null leaves the field empty. Include this where such a type is described.

#include <memory>

#include "platform/render/model_library.h"
#include "platform/scene/field_traits.h"

namespace tl {

template <>
struct FieldTraits<std::shared_ptr<const Model>> {
    static void read(const ContentNode& value, std::shared_ptr<const Model>& target,
                     FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<std::shared_ptr<const Model>>;
    static ContentValue write(const std::shared_ptr<const Model>& model) {
        return model ? ContentValue(model->file) : ContentValue();
    }
};

}  // namespace tl
