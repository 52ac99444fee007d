#pragma once
// Shows a procedural model at its object's placement, tinted by `color`, with a material. It is
// drawn while the component is enabled and its object active; equal models with equal
// materials are drawn together in one batch.

#include <memory>
#include <string_view>

#include "platform/render/material_settings.h"
#include "platform/render/model_library.h"
#include "platform/render/render_member.h"
#include "platform/render/render_types.h"

namespace tl {

class MeshRenderer : public RenderMember<MeshRenderer> {
  public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void describe(TypeBuilder<MeshRenderer>& type);

    // ---- content fields -------------------------------------------------------------------
    std::shared_ptr<const Model> model;
    Color color;  // tint over the model's vertex colours and the material's colour
    MaterialSettings material;

    // ---- run-time pictures ----------------------------------------------------------------
    // A picture made while running (a render target's, a downloaded one) shown in place of the
    // material's texture; none goes back to the material's.
    void setTexture(TextureHandle texture) { runtimeTexture_ = texture; }
    TextureHandle runtimeTexture() const { return runtimeTexture_; }

    bool isVisible() const { return model != nullptr && isActiveAndEnabled(); }

  private:
    TextureHandle runtimeTexture_;
};

}  // namespace tl
