// Object-tree presentation: the depth-first child search, worn item models on the runner's
// bones, the floating "+N" effect and layer changes of a whole tree.

#include <string>

#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "runner/ItemAddHero.h"

// A null `obj` gives nullptr, so the callers below can pass on an object they may not have and
// test only the result.
tl::GameObject* Modules::GetChildGameObject(const tl::GameObject* obj, std::string_view name) {
    return obj ? obj->findDescendant(name) : nullptr;
}

// The record for `codeBody` on the template names the bone and gives the place on it. A missing
// object, component, record or bone gives nullptr before anything is created, so a failed call
// leaves the tree unchanged.
tl::GameObject* Modules::SetModelUseItem(tl::GameObject* tran, const std::string& codeBody,
                                         const tl::GameObject* itemAdd, const std::string& nameItem,
                                         bool autoScale) {
    if (!tran || !itemAdd)
        return nullptr;
    const ItemAddHero* item = itemAdd->getComponent<ItemAddHero>();
    const SetupItemBody* setup = item ? item->FindSetup(codeBody) : nullptr;
    if (!setup)
        return nullptr;
    tl::GameObject* bone = GetChildGameObject(tran, setup->nameBoneAdd);
    if (!bone)
        return nullptr;

    // Made under the bone at once (so it is activated only there), keeping the template's world
    // size whatever the bone's scale; its place on the bone comes from the record.
    tl::GameObject& copy = tran->world().instantiate(*itemAdd, bone, tl::Placement::world);
    // The name is the only handle kept on the copy: RemoveModelUseItem and HideModelUseItem find
    // it again by this name, so it must differ from the names of the runner's own objects.
    copy.setName(nameItem);
    tl::Transform& placement = copy.transform();
    placement.setLocalPosition(setup->localPoint);
    placement.setLocalEulerAngles(setup->localAngle);
    // The record's scale is combined with the scale that the world placement worked out, not
    // written over it; otherwise the bone's own scale would show in the item's size.
    if (autoScale)
        placement.setLocalScale(tl::scale(placement.localScale(), setup->localScale));
    return &copy;
}

// Takes one match for each call, and does nothing when no object under `tran` has the name.
void Modules::RemoveModelUseItem(tl::GameObject* tran, std::string_view nameItem) {
    if (tl::GameObject* worn = GetChildGameObject(tran, nameItem))
        worn->world().destroy(*worn);
}

// The model stays in the tree, and the caller gets it back to show it again later; nullptr means
// that nothing was hidden.
tl::GameObject* Modules::HideModelUseItem(tl::GameObject* tran, std::string_view nameItem) {
    tl::GameObject* worn = GetChildGameObject(tran, nameItem);
    if (worn)
        worn->setActive(false);
    return worn;
}

// `location` is relative to `parent`, as the copy is placed locally. The template itself is left
// as it is, and each call makes a separate copy, so several effects can be on screen together.
void Modules::ShowPanelEffectAddPoint(int pointAdd, tl::Vec3 location, tl::GameObject* parent,
                                      float timeDestroy) {
    const tl::GameObject* effect = panelEffectAddPoint.get();
    if (!effect)
        return;
    tl::World& world = effect->world();
    tl::GameObject& copy = world.instantiate(*effect, parent, tl::Placement::local);
    copy.transform().setLocalPosition(location);
    copy.transform().setLocalRotation(tl::Quat::identity());
    const tl::GameObject* label = GetChildGameObject(&copy, "TextXPoint");
    if (tl::Text* text = label ? label->getComponent<tl::Text>() : nullptr) {
        text->setText("+" + std::to_string(pointAdd));
    } else {
        tl::Log::warning("The add-point effect has no text \"TextXPoint\"");
    }
    // The removal is scheduled whether or not the text was found, so a copy without its label does
    // not stay in the scene.
    world.destroy(copy, timeDestroy);
}

// The name is looked up once, before the walk, so an unknown layer leaves the whole tree unchanged
// instead of half moved.
void Modules::SetLayer(tl::GameObject* parent, std::string_view layerName, bool includeChildren) {
    if (!parent)
        return;
    const std::optional<int> layer = parent->world().layers().index(layerName);
    if (!layer) {
        tl::Log::warning("No layer named \"" + std::string(layerName) + "\"; " + parent->path() +
                         " keeps its layer");
        return;
    }
    // The lambda receives itself as `self` because it has no name to call itself by. An object is
    // set before its children, and without `includeChildren` the walk ends at the parent.
    const auto apply = [&](auto&& self, tl::GameObject& object) -> void {
        object.setLayer(*layer);
        if (!includeChildren)
            return;
        for (int i = 0; i < object.childCount(); ++i)
            self(self, object.child(i));
    };
    apply(apply, *parent);
}
