// What the runner passes through: collectibles are eaten (their effect, reset, hidden, handed to
// RunFunctionItem), the trampoline and the bonus road put the runner on their spot, a balloon is
// taken along, a gate turns the camera on a fixed point for a moment, and a tunnel's start and
// end lock and free the head start.

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/MoveToMagnet.h"

namespace {

constexpr float kFollowGate = 0.5f;
constexpr float kGateCameraStays = 2.0f;

}  // namespace

void HeroController::onTriggerEnter(tl::Collider& other) {
    if (Modules::statusGame != StatusGame::play)
        return;
    auto* item = other.gameObject().getComponent<ItemInformation>();
    if (!item)
        return;
    switch (item->typeItem) {
        case TypeItems::coin:
            // A coin the magnet is pulling counts when it arrives; a hidden first child is a
            // coin already taken.
            if (other.gameObject().getComponent<MoveToMagnet>() || !item->FirstChildShown())
                return;
            if (HighItemsController* effects = HighItemsController::Instance())
                effects->PlayEffectEatCoins(item->transform().position());
            EatItem(*item, false, true);
            return;
        case TypeItems::trampoline:
        case TypeItems::roadBonus:
            PlaceOnItem(*item);
            EatItem(*item, true, false);
            return;
        case TypeItems::balloon:
            TakeBalloon(*item);
            return;
        case TypeItems::challenge:
            valueChallenge = item->valueText;
            indexChallenge = item->indexText;
            EatItem(*item, true, true);
            return;
        case TypeItems::nextGate:
            if (item->pointFllow)
                FollowGate(*item);
            else
                RunFunctionItem(TypeItems::nextGate, item->transform().position().x, false);
            return;
        case TypeItems::startTunner:
            Modules::SetAllowHoverbike(false);
            return;
        case TypeItems::endTunner:
            Modules::SetAllowHoverbike(true);
            return;
        default:
            EatItem(*item, true, true);
            return;
    }
}

void HeroController::EatItem(ItemInformation& item, bool withEffect, bool hide) {
    const tl::Vec3 at = item.transform().position();
    if (withEffect) {
        if (HighItemsController* effects = HighItemsController::Instance())
            effects->PlayEffectEatItems(at);
    }
    item.ResetItem();
    if (hide)
        item.gameObject().setActive(false);
    RunFunctionItem(item.typeItem, at.x, false);
}

void HeroController::PlaceOnItem(const ItemInformation& item) {
    const tl::Vec3 at = item.transform().position();
    transform().setPosition(at);
}

void HeroController::TakeBalloon(ItemInformation& item) {
    PlaceOnItem(item);
    if (tl::GameObject* old = myHotAirBalloon.get())
        world().destroy(*old);
    tl::GameObject& source = item.gameObject();
    tl::GameObject& balloon = world().instantiate(source, &gameObject(), tl::Placement::world);
    // The copy rides along: it must neither trigger nor decide like a track item.
    for (const auto& component : balloon.components()) {
        if (auto* collider = dynamic_cast<tl::Collider*>(component.get()))
            collider->setEnabled(false);
    }
    if (auto* copy = balloon.getComponent<ItemInformation>())
        world().destroy(*copy);
    balloon.setActive(true);
    myHotAirBalloon = &balloon;
    item.ResetItem();
    source.setActive(false);
    RunFunctionItem(TypeItems::balloon, source.transform().position().x, false);
}

void HeroController::FollowGate(const ItemInformation& gate) {
    const tl::GameObject* target = gate.pointFllow.get();
    CameraController* camera = CameraController::Main();
    if (!target || !camera)
        return;
    // The camera looks from where the target is now; the gate itself rides on with its block.
    if (tl::GameObject* old = itemCamera.get())
        world().destroy(*old);
    tl::GameObject& marker = world().createObject("GateCamera");
    marker.transform().setPosition(target->transform().position());
    marker.transform().setRotation(target->transform().rotation());
    itemCamera = &marker;
    camera->SetObjectFollow(&marker);
    camera->timeFollow = kFollowGate;
    invoke("SetBackObjectFollow", kGateCameraStays);
}
