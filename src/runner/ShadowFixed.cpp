/*
 * Keeps a blob shadow on the ground below its object by casting a ray straight down each frame.
 * The first hit creates the shadow from a template, later hits move it, and a miss or the bonus
 * effect only hides it. The same shadow object is reused until RemoveShadow destroys it, after
 * which the next hit makes a new one.
 */
#include "runner/ShadowFixed.h"

#include "core/Modules.h"
#include "platform/physics/physics_world.h"
#include "platform/render/blob_shadow.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

constexpr float kRayLength = 50;
// The shadow lies this far above what it falls on.
constexpr float kAboveGround = 0.1f;

bool Shown(const ObjectRef& page) {
    return page && page->activeInHierarchy();
}

}  // namespace

void ShadowFixed::describe(tl::TypeBuilder<ShadowFixed>& type) {
    type.field("fakeShadow", &ShadowFixed::fakeShadow)
        .field("pointRaycast", &ShadowFixed::pointRaycast)
        .field("colliderAllow", &ShadowFixed::colliderAllow)
        .operation("RemoveShadow", &ShadowFixed::RemoveShadow);
}

void ShadowFixed::onFrame() {
    // With neither page shown the whole frame is skipped, so an existing shadow keeps its last
    // place and visibility.
    if (!Shown(Modules::containMainGame) && !Shown(Modules::containHighScore))
        return;
    if (Modules::statusGame == StatusGame::bonusEffect) {
        SetActiveShadow(false);
        return;
    }
    const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
    const tl::Vec3 origin =
        pointRaycast ? pointRaycast->transform().position() : transform().position();
    // Only layers named in colliderAllow count, and ground more than 50 units below the origin is
    // a miss.
    const auto ray = physics ? physics->raycast(origin, {0, -1, 0}, kRayLength,
                                                world().layers().mask(colliderAllow))
                             : std::nullopt;
    if (!ray) {
        hit.reset();
        SetActiveShadow(false);
        return;
    }
    hit = ray->point;
    if (!shadowShow) {
        if (!fakeShadow)
            return;
        // The high score page wins when both are shown. The parent is picked once, at creation.
        tl::GameObject* page = Shown(Modules::containHighScore) ? Modules::containHighScore.get()
                                                                : Modules::containMainGame.get();
        tl::GameObject& made =
            world().instantiate(*fakeShadow, ray->point, tl::Quat::identity(), page);
        made.setActive(true);
        shadowShow = &made;
    } else if (!shadowShow->activeSelf()) {
        // Back from hiding: shown this frame, placed from the next.
        shadowShow->setActive(true);
        return;
    }
    PlaceShadow(ray->point);
}

// Needs a live shadowShow, which onFrame ensures. Ground at y 2 puts both the object and the
// blob's groundHeight at 2.1.
void ShadowFixed::PlaceShadow(tl::Vec3 ground) {
    const tl::Vec3 at = ground + tl::Vec3{0, kAboveGround, 0};
    shadowShow->transform().setPosition(at);
    if (auto* blob = shadowShow->getComponent<tl::BlobShadow>())
        blob->groundHeight = at.y;
}

void ShadowFixed::RemoveShadow() {
    if (shadowShow)
        world().destroy(*shadowShow);
    shadowShow.reset();
}

void ShadowFixed::SetActiveShadow(bool value) {
    if (shadowShow && shadowShow->activeSelf() != value)
        shadowShow->setActive(value);
}

void ShadowFixed::onDestroy() {
    // The shadow lives on a page, not under the runner: it goes with its runner.
    RemoveShadow();
}
