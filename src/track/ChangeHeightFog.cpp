/*
 * Turns the runner's height in the fly scene into a fraction of maxHeight, then shortens the fog
 * distances and fades the backdrop by it. Leaving that scene only stops the updates; the last
 * values stay until ResetValue is called.
 */
#include "track/ChangeHeightFog.h"

#include <algorithm>

#include "core/Modules.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

void ChangeHeightFog::describe(tl::TypeBuilder<ChangeHeightFog>& type) {
    type.field("maxHeight", &ChangeHeightFog::maxHeight)
        .field("fogOrigin", &ChangeHeightFog::fogOrigin)
        .field("fogMinValue", &ChangeHeightFog::fogMinValue)
        .field("matBGFakeCity", &ChangeHeightFog::matBGFakeCity)
        .field("colorOrigin", &ChangeHeightFog::colorOrigin);
    type.operation("ResetValue", &ChangeHeightFog::ResetValue);
}

void ChangeHeightFog::onPhysicsStep() {
    // The height is divided by maxHeight, so zero or less is refused.
    if (!Modules::mainCharacter || Modules::statusGame != StatusGame::flyScene || maxHeight <= 0)
        return;
    const float k = Modules::mainCharacter->transform().position().y / maxHeight;
    if (auto* camera = gameObject().getComponent<tl::Camera>()) {
        // At height 25 of 50, k is 0.5 and the fog runs from 35 to 65 instead of 70 to 130; at 50
        // it stops at the minimums, 0 and 30.
        camera->fogStart = std::max(fogOrigin.x * (1 - k), fogMinValue.x);
        camera->fogEnd = std::max(fogOrigin.y * (1 - k), fogMinValue.y);
    }
    if (matBGFakeCity) {
        tl::Color faded = colorOrigin;
        faded.a = std::clamp(1 - k, 0.0f, 1.0f);  // a runner below the ground must not overshoot
        matBGFakeCity->material.color = faded;
    }
}

void ChangeHeightFog::ResetValue() {
    if (auto* camera = gameObject().getComponent<tl::Camera>()) {
        camera->fogStart = fogOrigin.x;
        camera->fogEnd = fogOrigin.y;
    }
    if (matBGFakeCity)
        matBGFakeCity->material.color = colorOrigin;
}
