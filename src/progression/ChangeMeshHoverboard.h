#pragma once
// Dresses a hoverboard model in the look of the board the player has chosen: whenever its
// object becomes active, the entry of `listHoverboard` with the chosen code gives its model
// to the parent's mesh renderer, and its material with it. AddChangeMesh puts such an object
// onto a model when the model starts (the spare board a runner carries on its back).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/render/material_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {
struct Model;
}

// One board's look: its code, its model and its material.
struct SetupMeshHoverboard {
    static void describe(tl::TypeBuilder<SetupMeshHoverboard>& type);

    std::string id;
    std::shared_ptr<const tl::Model> mesh;
    tl::MaterialSettings material;
};

class ChangeMeshHoverboard : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ChangeMeshHoverboard";
    static void describe(tl::TypeBuilder<ChangeMeshHoverboard>& type);

    // ---- editor values --------------------------------------------------------------------
    std::vector<SetupMeshHoverboard> listHoverboard;

  protected:
    void onEnable() override;
};

class AddChangeMesh : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "AddChangeMesh";
    static void describe(tl::TypeBuilder<AddChangeMesh>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef objectCheck;  // the template copied as a child

  protected:
    void onStart() override;
};
