/*
 * Cycles a fence light through its looks with a delayed call that schedules itself again. onStart
 * applies no look but takes the mesh to be red, so the first change is to green. Each delay is
 * drawn anew from timeChange, and the yellow look is optional: the field traits here let content
 * leave it null.
 */
#include "track/ChangeLightFence.h"

#include "platform/base/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

// A look that may be left out of content.
template <>
struct tl::FieldTraits<std::optional<tl::MaterialSettings>> {
    static void read(const ContentNode& value, std::optional<tl::MaterialSettings>& target,
                     FieldReader& reader) {
        if (value.isNull()) {
            target.reset();
            return;
        }
        // emplace gives the optional a fresh look to read into, so nothing of an earlier value
        // remains.
        FieldTraits<tl::MaterialSettings>::read(value, target.emplace(), reader);
    }
    static void copy(const std::optional<tl::MaterialSettings>& source,
                     std::optional<tl::MaterialSettings>& target, CopyContext&) {
        target = source;
    }
};

void ChangeLightFence::describe(tl::TypeBuilder<ChangeLightFence>& type) {
    type.field("lightRed", &ChangeLightFence::lightRed)
        .field("lightGreen", &ChangeLightFence::lightGreen)
        .field("lightYellow", &ChangeLightFence::lightYellow)
        .field("timeChange", &ChangeLightFence::timeChange);
    type.operation("UpdateNewLight", &ChangeLightFence::UpdateNewLight);
}

void ChangeLightFence::onStart() {
    lightRedNow = true;
    myMesh = gameObject().getComponent<tl::MeshRenderer>();
    invoke("UpdateNewLight", tl::Random::range(timeChange.x, timeChange.y));
}

void ChangeLightFence::UpdateNewLight() {
    // With a yellow look the order is red, green, yellow, red; without one it is red, green, red.
    if (lightRedNow) {
        Show(lightGreen);
        lightRedNow = false;
        // Cleared on green, so that yellow gets its turn again in this round.
        lightYellowNow = false;
    } else if (lightYellow && !lightYellowNow) {
        Show(*lightYellow);
        lightYellowNow = true;
    } else {
        Show(lightRed);
        lightRedNow = true;
    }
    invoke("UpdateNewLight", tl::Random::range(timeChange.x, timeChange.y));
}

void ChangeLightFence::Show(const tl::MaterialSettings& look) const {
    if (myMesh)
        myMesh->material = look;
}
