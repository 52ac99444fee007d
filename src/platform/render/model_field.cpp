#include "platform/render/model_field.h"

#include <string>

#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace tl {

void FieldTraits<std::shared_ptr<const Model>>::read(const nlohmann::json& value,
                                                     std::shared_ptr<const Model>& target,
                                                     FieldReader& reader) {
    if (value.is_null()) {
        target.reset();
        return;
    }
    if (!value.is_string() || value.get<std::string>().empty())
        reader.fail("expected the content path of a model file");
    RenderSystem* render = reader.world().system<RenderSystem>();
    if (!render)
        reader.fail("models need the world's render system");
    target = render->models().model(reader.world(), value.get<std::string>());
}

}  // namespace tl
