/*
 * Resolves a model field from content: null empties it, and a non-empty text path is looked up in
 * the model library of the world's render system. Other values are reported through the node.
 */
#include "platform/render/model_field.h"

#include <string>

#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace tl {

void FieldTraits<std::shared_ptr<const Model>>::read(const ContentNode& value,
                                                     std::shared_ptr<const Model>& target,
                                                     FieldReader& reader) {
    if (value.isNull()) {
        target.reset();
        return;
    }
    if (!value.isText() || value.text().empty())
        value.expected("the content path of a model file");
    RenderSystem* render = reader.world().system<RenderSystem>();
    if (!render)
        value.fail("expected a world with a render system for models");
    // Fields naming the same path share one model.
    target = render->models().model(reader.world(), value.text());
}

}  // namespace tl
