#include "track/BlockDisplays.h"

#include "platform/scene/object.h"
#include "track/BarrierController.h"

namespace BlockDisplays {

tl::Component* FindItem(const tl::GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->destroyed() && component->type().name() == kItemType)
            return component.get();
    }
    return nullptr;
}

bool IsBarrier(const tl::GameObject& object) {
    return object.getComponent<BarrierController>() != nullptr;
}

bool Decide(tl::GameObject& display) {
    if (auto* barrier = display.getComponent<BarrierController>()) {
        barrier->CallStart();
        return true;
    }
    if (tl::Component* item = FindItem(display))
        return item->call(kDecide);
    return false;
}

void ShowSubstitute(tl::GameObject& other) {
    other.setActive(true);
    if (Decide(other))
        return;
    for (int i = 0; i < other.childCount(); ++i) {
        tl::GameObject& child = other.child(i);
        if (!FindItem(child))
            continue;
        child.setActive(true);
        Decide(child);
    }
}

}  // namespace BlockDisplays
