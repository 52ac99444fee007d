/*
 * Routes the reuse question to the component that can answer it. Decide tries a barrier, then a
 * collectible, then the direct children. ShowSubstitute activates an object and calls Decide, and
 * a barrier that loses its draw calls ShowSubstitute in turn, so substitutes can chain.
 */
#include "track/BlockDisplays.h"

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "track/BarrierController.h"
#include "track/ItemInformation.h"

namespace BlockDisplays {

ItemInformation* FindItem(const tl::GameObject& object) {
    return object.getComponent<ItemInformation>();
}

bool IsBarrier(const tl::GameObject& object) {
    return object.getComponent<BarrierController>() != nullptr;
}

void Decide(tl::GameObject& display) {
    if (auto* barrier = display.getComponent<BarrierController>()) {
        barrier->CallStart();
        return;
    }
    if (ItemInformation* item = FindItem(display)) {
        item->CallStart();
        return;
    }
    for (int i = 0; i < display.childCount(); ++i) {
        tl::GameObject& child = display.child(i);
        ItemInformation* item = FindItem(child);
        if (!item)
            continue;
        // Shown first, so that the collectible's own decision comes last and stands.
        child.setActive(true);
        item->CallStart();
    }
}

void ShowSubstitute(tl::GameObject& other) {
    other.setActive(true);
    Decide(other);
}

bool MayStandAt(float front) {
    if (Modules::gameGuide == "YES")
        return false;
    // Strictly beyond: with rangeTakeOff at 60, a front at 60 is refused and one at 61 is allowed.
    const bool clearOfTakeOff = front > Modules::rangeTakeOff;
    switch (Modules::statusGame) {
        case StatusGame::play:
            return true;
        case StatusGame::menu:
        case StatusGame::start:
        case StatusGame::flyScene:
            return clearOfTakeOff;
        case StatusGame::bonusEffect:
            return Modules::useBonus || clearOfTakeOff;
        default:
            return false;
    }
}

}  // namespace BlockDisplays
