/*
 * Decides whether a collectible appears, gives it the right model, then turns it and reveals it
 * when due. CallStart goes through MayAppear, the chance draw and TakeGoalModel, and sets startNow
 * only if all of them pass; the physics step does nothing until then. Coins and height items start
 * with their children hidden and wait, marked by checkShowItems, for ShowItemsAt. ResetItem stops
 * the stepping and restores the mesh's rest rotation.
 */
#include "track/ItemInformation.h"

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/BlockDisplays.h"
#include "track/HighItemsController.h"
#include "track/ItemEnumNames.h"
#include "track/MoveToMagnet.h"

namespace {

// The effects levels at which a coin's appearance is shown with its effect.
constexpr int kMostEffectsForCoinAppear = 1;

bool Flying() {
    return Modules::useRocket || Modules::useCable;
}

bool FlyingHigh() {
    return Modules::useJumper || Flying();
}

}  // namespace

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
    type.operation("CallStart", &I::CallStart).operation("ResetItem", &I::ResetItem);
}

void ItemInformation::onCreate() {
    if (const tl::GameObject* mesh = meshShow.get())
        restRotation_ = mesh->transform().localRotation();
}

// ---- deciding -----------------------------------------------------------------------------------

void ItemInformation::CallStart() {
    // CallStart can switch its object off but does not switch it on, so the caller must have
    // activated it. An item refused here goes without a substitute; only a lost chance draw shows
    // objectOther.
    if (!MayAppear()) {
        Hide();
        return;
    }
    // The draw is from 0 to 99: a percentShow of 30 passes for 0 to 29, 100 always passes and 0
    // never does.
    if (tl::Random::range(0, 100) >= percentShow) {
        if (objectOther)
            BlockDisplays::ShowSubstitute(*objectOther);
        Hide();
        return;
    }
    if (typeItem == TypeItems::coin || heightItem) {
        SetChildrenActive(false);
        checkShowItems = true;
    }
    if (!TakeGoalModel()) {
        Hide();
        return;
    }
    startNow = true;
}

bool ItemInformation::MayAppear() const {
    if (!BlockDisplays::MayStandAt(transform().position().z))
        return false;
    // Jumping alone does not count as Flying, so ground items still appear during a super jump.
    if (Flying() && !heightItem)
        return false;
    if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty())
        return false;
    if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty())
        return false;
    return true;
}

bool ItemInformation::TakeGoalModel() {
    if (typeItem == TypeItems::challenge) {
        // The next letter still needed; a record whose letters are all collected, or one that
        // names no letter here, leaves nothing to show.
        const size_t collected = Modules::listTextColect.size();
        // Letters are taken in order, so the number collected is the index of the next one: with
        // three required and one collected, index 1 is shown. This test also keeps the index in
        // range.
        if (collected >= Modules::listTextRequire.size())
            return false;
        indexText = static_cast<int>(collected);
        valueText = Modules::listTextRequire[collected];
        for (const ListChallengeClass& letter : Modules::listChallenge) {
            if (letter.value == valueText) {
                if (!letter.model)
                    return false;
                ReplaceMesh(*letter.model);
                return true;
            }
        }
        return false;
    }
    if (typeItem == TypeItems::missions) {
        // The index comes from the server's record.
        const int index = Modules::indexItemMissions;
        if (index < 0 || index >= static_cast<int>(Modules::listMissions.size()))
            return false;
        // A mission without a model hides the item, as a bad index does. Kinds other than
        // challenge and missions skip both branches and keep the mesh they have.
        const ObjectRef& model = Modules::listMissions[static_cast<size_t>(index)].model;
        if (!model)
            return false;
        ReplaceMesh(*model);
    }
    return true;
}

void ItemInformation::ReplaceMesh(const tl::GameObject& model) {
    tl::World& world = this->world();
    // The previous mesh goes first, so repeated calls to CallStart leave one goal model and not a
    // pile of them.
    if (tl::GameObject* old = meshShow.get())
        world.destroy(*old);
    tl::GameObject& copy = world.instantiate(model, &gameObject(), tl::Placement::local);
    copy.transform().setLocalPosition({0, 0, 0});
    copy.setActive(true);
    meshShow = &copy;
    // The rest rotation must be taken from the new copy, or ResetItem would give it the old mesh's
    // pose.
    restRotation_ = copy.transform().localRotation();
}

void ItemInformation::ResetItem() {
    startNow = false;
    if (tl::GameObject* mesh = meshShow.get())
        mesh->transform().setLocalRotation(restRotation_);
}

void ItemInformation::Hide() {
    gameObject().setActive(false);
}

// The item's own object is left alone, so a waiting coin shows nothing while its component can
// still watch the distance.
void ItemInformation::SetChildrenActive(bool active) const {
    const tl::GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i)
        self.child(i).setActive(active);
}

// The children are switched together, so the first one answers for them; an item without children
// counts as not shown.
bool ItemInformation::FirstChildShown() const {
    const tl::GameObject& self = gameObject();
    return self.childCount() > 0 && self.child(0).activeSelf();
}

// ---- each physics step --------------------------------------------------------------------------

void ItemInformation::onPhysicsStep() {
    if (!startNow)
        return;
    if (tl::GameObject* mesh = meshShow.get(); mesh && mesh->activeInHierarchy()) {
        const float degrees = speedRotate * world().time().fixedDeltaTime;
        // The turn is rebuilt only when speedRotate or the time step changes. A speed of 100 with
        // a step of 0.02 s gives 2 degrees each time.
        if (degrees != stepDegrees_) {
            stepDegrees_ = degrees;
            stepTurn_ = tl::Quat::euler({0, degrees, 0});
        }
        tl::Transform& turning = mesh->transform();
        turning.setLocalRotation(turning.localRotation() * stepTurn_);
    }
    // One world position a step: hundreds of collectibles run this.
    const float z = transform().position().z;
    // Only a run in play retires items that have passed behind; the return keeps a retired item
    // from being revealed in the same step.
    if (Modules::statusGame == StatusGame::play && z <= -Modules::rangeHireBack) {
        Hide();
        return;
    }
    if (typeItem == TypeItems::coin || heightItem)
        ShowItemsAt(z);
}

// Lets a caller make the reveal check at once instead of waiting for the next physics step.
void ItemInformation::UpdateShowItems() {
    ShowItemsAt(transform().position().z);
}

void ItemInformation::ShowItemsAt(float z) {
    if (!startNow || !checkShowItems)
        return;
    // Height items wait for a jump, rocket or cable, while ground coins are held back during
    // rocket and cable only.
    if (heightItem ? !FlyingHigh() : Flying())
        return;
    const tl::GameObject* runner = Modules::mainCharacter.get();
    const float runnerZ = runner ? runner->transform().position().z : 0;
    // The component lookup last: most waiting coins are still far ahead.
    if (z > Modules::rangeShowCoin || z <= runnerZ || gameObject().getComponent<MoveToMagnet>())
        return;
    // The effect is optional: with reduced effects, outside play or without a pool object, the
    // coin is still revealed below.
    if (Modules::reducedEffect <= kMostEffectsForCoinAppear &&
        Modules::statusGame == StatusGame::play) {
        if (HighItemsController* effects = HighItemsController::Instance())
            effects->PlayEffectCoin(gameObject());
    }
    SetChildrenActive(true);
    // Clearing the flag makes the reveal, and its effect, happen once for each CallStart.
    checkShowItems = false;
}
