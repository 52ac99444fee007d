/*
 * Each physics step works out whether the spare should show, which takes a bone without children
 * and a stock above zero, and calls setActive only when that differs from its present state.
 */
#include "runner/CheckUseSkis.h"

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

void CheckUseSkis::describe(tl::TypeBuilder<CheckUseSkis>& type) {
    type.field("boneControllSkis", &CheckUseSkis::boneControllSkis)
        .field("meshShowSkis", &CheckUseSkis::meshShowSkis);
}

void CheckUseSkis::onPhysicsStep() {
    tl::GameObject* spare = meshShowSkis.get();
    const tl::GameObject* bone = boneControllSkis.get();
    if (!spare || !bone)
        return;
    const bool show = bone->childCount() == 0 && Modules::totalSkis > 0;
    if (spare->activeSelf() != show)
        spare->setActive(show);
}
