/*
 * Gives a parent's mesh renderer the look listed under the chosen board code, and puts a copy of a
 * template under an object at its start. The two meet through the hierarchy: a
 * ChangeMeshHoverboard on the root of the copied template finds the object holding AddChangeMesh
 * as its parent.
 */
#include "progression/ChangeMeshHoverboard.h"

#include "core/Modules.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_field.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

void SetupMeshHoverboard::describe(tl::TypeBuilder<SetupMeshHoverboard>& type) {
    type.field("id", &SetupMeshHoverboard::id)
        .field("mesh", &SetupMeshHoverboard::mesh)
        .field("material", &SetupMeshHoverboard::material);
}

void ChangeMeshHoverboard::describe(tl::TypeBuilder<ChangeMeshHoverboard>& type) {
    type.field("listHoverboard", &ChangeMeshHoverboard::listHoverboard);
}

void ChangeMeshHoverboard::onEnable() {
    tl::GameObject* parent = gameObject().parent();
    auto* shown = parent ? parent->getComponent<tl::MeshRenderer>() : nullptr;
    if (!shown)
        return;
    // The loop runs on after a match, so of two entries with the same code the later one wins.
    // Without a match the renderer keeps its look.
    for (const SetupMeshHoverboard& look : listHoverboard) {
        if (look.id != Modules::codeSkisUse)
            continue;
        shown->model = look.mesh;
        shown->material = look.material;
    }
}

void AddChangeMesh::describe(tl::TypeBuilder<AddChangeMesh>& type) {
    type.field("objectCheck", &AddChangeMesh::objectCheck);
}

void AddChangeMesh::onStart() {
    if (!objectCheck)
        return;
    tl::GameObject& copy = world().instantiate(*objectCheck, &gameObject(), tl::Placement::local);
    copy.setActive(true);
}
