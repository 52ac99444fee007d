#include "track/TrackSweep.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/BlockDisplays.h"

namespace {

// The collectibles' record is reached by its type's name (BlockDisplays) until it is built;
// its kind is read from its field as content writes it, a name or a number.
constexpr std::array<std::string_view, 20> kItemNames{
    "coin",       "key",       "sneaker",    "magnet",       "jetpack",
    "trampoline", "xpoint",    "hoverboard", "scoreBooster", "headStart",
    "mysteryBox", "hoverbike", "balloon",    "missions",     "challenge",
    "nextGate",   "roadBonus", "boxBonus",   "startTunner",  "endTunner"};

std::optional<TypeItems> KindOf(const tl::Component& item) {
    const tl::ComponentType& type = item.type();
    const tl::FieldInfo* field = type.fields().find("typeItem");
    if (!field)
        return std::nullopt;
    const tl::ContentValue value = field->write(type.owner(item));
    if (value.is(tl::ContentValue::Kind::whole))
        return static_cast<TypeItems>(value.whole());
    if (!value.is(tl::ContentValue::Kind::text))
        return std::nullopt;
    const auto* named = std::find(kItemNames.begin(), kItemNames.end(), value.text());
    if (named == kItemNames.end())
        return std::nullopt;
    return static_cast<TypeItems>(named - kItemNames.begin());
}

}  // namespace

namespace TrackSweep {

void ClearAround(const tl::PhysicsWorld& physics, tl::Vec3 centre, float radius,
                 std::initializer_list<TypeItems> keep) {
    // Collected first: hiding a barrier ends contacts, whose hooks run at once.
    std::vector<ObjectRef> groups;
    std::vector<tl::Handle<tl::Component>> items;
    for (const tl::Collider* collider : physics.overlapSphere(centre, radius)) {
        tl::GameObject& object = collider->gameObject();
        const auto* barrier = object.getComponent<BarrierInformation>();
        if (barrier && barrier->parentBarrier && !barrier->neverDestroy)
            groups.emplace_back(barrier->parentBarrier);
        if (tl::Component* item = BlockDisplays::FindItem(object)) {
            const std::optional<TypeItems> kind = KindOf(*item);
            if (!kind || std::find(keep.begin(), keep.end(), *kind) == keep.end())
                items.emplace_back(item);
        }
    }
    for (const ObjectRef& group : groups) {
        if (!group)
            continue;
        if (auto* controller = group->getComponent<BarrierController>())
            controller->ResetBarrier();
        group->setActive(false);
    }
    for (const tl::Handle<tl::Component>& item : items) {
        if (tl::Component* record = item.get()) {
            record->call("ResetItem");
            record->gameObject().setActive(false);
        }
    }
}

}  // namespace TrackSweep
