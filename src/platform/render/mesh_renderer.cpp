/*
 * Registers the model, tint and material as content fields, leaving the run-time texture out of
 * content.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/model_field.h"

namespace tl {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
    type.field("model", &MeshRenderer::model)
        .field("color", &MeshRenderer::color)
        .field("material", &MeshRenderer::material);
}

}  // namespace tl
