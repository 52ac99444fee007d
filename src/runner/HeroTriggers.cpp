// What the runner passes through: a gate turns the camera on a fixed point for a moment, a tunnel's
// start and end lock and free the head start.

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "track/ItemInformation.h"

namespace {

constexpr float kFollowGate = 0.5f;
constexpr float kGateCameraStays = 2.0f;

}  // namespace

void HeroController::onTriggerEnter(tl::Collider& other) {
    if (Modules::statusGame != StatusGame::play)
        return;
    const auto* item = other.gameObject().getComponent<ItemInformation>();
    if (!item)
        return;
    switch (item->typeItem) {
        case TypeItems::nextGate:
            FollowGate(*item);
            return;
        case TypeItems::startTunner:
            Modules::SetAllowHoverbike(false);
            return;
        case TypeItems::endTunner:
            Modules::SetAllowHoverbike(true);
            return;
        default:
            return;
    }
}

void HeroController::FollowGate(const ItemInformation& gate) {
    // A gate without a camera target changes nothing.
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
