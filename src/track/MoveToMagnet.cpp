#include "track/MoveToMagnet.h"

#include <algorithm>
#include <string>

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/MenuLabel.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"

void MoveToMagnet::describe(tl::TypeBuilder<MoveToMagnet>& type) {
    type.field("myMagnet", &MoveToMagnet::myMagnet)
        .field("speedMove", &MoveToMagnet::speedMove)
        .field("radiusEnd", &MoveToMagnet::radiusEnd)
        .field("oldParent", &MoveToMagnet::oldParent);
}

void MoveToMagnet::Begin(tl::GameObject& magnet, float speed, float arrival) {
    myMagnet = &magnet;
    speedMove = speed;
    radiusEnd = arrival;
    tl::GameObject& coin = gameObject();
    oldParent = coin.parent();
    // Free of its block, the coin stays where the magnet caught it while the track moves on.
    coin.setParent(nullptr, true);
    SetCollidersEnabled(false);
}

void MoveToMagnet::onPhysicsStep() {
    const tl::GameObject* magnet = myMagnet.get();
    if (!magnet || Modules::statusGame == StatusGame::over) {
        UndoPull();
        return;
    }
    tl::Transform& placement = transform();
    const tl::Vec3 target = magnet->transform().position();
    const float left = tl::distance(placement.position(), target);
    if (left > radiusEnd) {
        // Straight at the target, never past it: a step longer than the arrival distance would
        // swing round it. The coin keeps its own turn, which its block's next use relies on.
        placement.setPosition(
            tl::moveTowards(placement.position(), target, std::min(speedMove, left)));
        return;
    }
    if (HighItemsController* effects = HighItemsController::Instance())
        effects->PlayEffectEatCoins(placement.position());
    Modules::coinPlayer += 1;
    MenuLabel::SetText(Modules::textCoinPlay, std::to_string(Modules::coinPlayer));
    UndoPull();
}

void MoveToMagnet::UndoPull() {
    tl::GameObject& coin = gameObject();
    coin.setParent(oldParent.get(), true);
    SetCollidersEnabled(true);
    if (auto* item = coin.getComponent<ItemInformation>())
        item->ResetItem();
    coin.setActive(false);
    world().destroy(*this);
}

void MoveToMagnet::SetCollidersEnabled(bool enabled) const {
    for (const auto& component : gameObject().components()) {
        if (auto* collider = dynamic_cast<tl::Collider*>(component.get()))
            collider->setEnabled(enabled);
    }
}
