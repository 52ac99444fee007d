#include "track/ItemInformation.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

namespace tl {
template <>
struct EnumNames<TypeItems> {
    static constexpr auto names = kTypeItemsNames;
};
}  // namespace tl

void ItemInformation::describe(tl::TypeBuilder<ItemInformation>& type) {
    using I = ItemInformation;
    type.field("typeItem", &I::typeItem)
        .field("percentShow", &I::percentShow)
        .field("objectOther", &I::objectOther)
        .field("pointFllow", &I::pointFllow)
        .field("meshShow", &I::meshShow)
        .field("speedRotate", &I::speedRotate)
        .field("heightItem", &I::heightItem)
        .field("valueText", &I::valueText)
        .field("indexText", &I::indexText)
        .field("checkShowItems", &I::checkShowItems)
        .field("startNow", &I::startNow);
}

void ItemInformation::onStart() {
    if (const tl::GameObject* mesh = meshShow.get())
        restRotation_ = mesh->transform().localRotation();
}

void ItemInformation::ResetItem() {
    startNow = false;
    if (tl::GameObject* mesh = meshShow.get())
        mesh->transform().setLocalRotation(restRotation_);
}
