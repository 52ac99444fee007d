/*
 * Builds a JSON snapshot of the active runner from four sources: the hero component, its clip
 * player, the Modules statics and the main camera. They are read anew on each call, so the result
 * describes the moment of the call. A missing hero or camera gives null, while a missing clip
 * player or collision object changes just the entries that depend on it.
 */
#include "app/hero_dump.h"

#include <nlohmann/json.hpp>

#include "app/content_json.h"
#include "core/Modules.h"
#include "platform/animation/clip_player.h"
#include "platform/scene/object.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "track/TrackEnumNames.h"

namespace tl {
namespace {

// Three bare numbers in braces become the array [x, y, z]; nlohmann builds an object from braces
// only when each element is a pair that starts with a string.
nlohmann::json vector3(Vec3 v) {
    return {v.x, v.y, v.z};
}

// The run camera's place and angles; null before the game scene has one.
nlohmann::json dumpCamera() {
    const CameraController* camera = CameraController::Main();
    if (!camera)
        return nullptr;
    const Transform& placement = camera->transform();
    // "following" folds three conditions into one boolean, so false does not tell which of them is
    // unmet.
    return {{"position", vector3(placement.position())},
            {"angles", vector3(placement.eulerAngles())},
            {"following", camera->mesStartFollow && camera->objectFollow && camera->allowFollow},
            {"timeFollow", camera->timeFollow}};
}

}  // namespace

nlohmann::json dumpHero() {
    const HeroController* hero = HeroController::Active();
    if (!hero)
        return nullptr;
    // May be null: "clip" is then an empty string and "clipPlaying" false.
    const ClipPlayer* clips = hero->aniHero.get();
    nlohmann::json out = {
        {"position", vector3(hero->transform().position())},
        {"numberLaneOld", hero->numberLaneOld},
        {"numberLaneNew", hero->numberLaneNew},
        {"statusHero", std::string(NameOf(hero->statusHero))},
        {"typeAniRun", std::string(NameOf(hero->typeAniRun))},
        {"mesAniRunNow", std::string(NameOf(hero->mesAniRunNow))},
        {"clip", clips ? std::string(clips->currentClipName()) : std::string()},
        {"clipPlaying", clips && clips->isPlaying()},
        {"addMoreMove", hero->addMoreMove},
        {"isDown", hero->isDown},
        {"stepGuide", Modules::stepGuide},
        {"gameGuide", Modules::gameGuide},
        {"typeCollider", std::string(NameOf(hero->typeCollider))},
        {"typeFalling", hero->typeFalling
                            ? nlohmann::json(FieldTraits<TypeFalling>::write(*hero->typeFalling))
                            : nlohmann::json(nullptr)},
        {"distanceEnemy", Modules::distanceEnemy},
        {"camera", dumpCamera()},
    };
    // Without a collision object the "collider" key is left out, not set to null, so a reader has
    // to test for it. Its values come from the local transform, unlike the hero's position above.
    if (const GameObject* volume = hero->colliderObject()) {
        out["collider"] = {{"scale", vector3(volume->transform().localScale())},
                           {"position", vector3(volume->transform().localPosition())}};
    }
    return out;
}

}  // namespace tl
