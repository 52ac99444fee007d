/*
 * Holds three independent components that share no state. The stretching label measures its margin
 * once at start and then resizes itself and its background each frame, while the other two only
 * switch their own object off.
 */
#include "run/UiBehaviours.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

void AutoScaleUILabel::describe(tl::TypeBuilder<AutoScaleUILabel>& type) {
    type.field("widthStart", &AutoScaleUILabel::widthStart)
        .field("widthPerUnit", &AutoScaleUILabel::widthPerUnit)
        .field("background", &AutoScaleUILabel::background)
        .field("deltaWidth", &AutoScaleUILabel::deltaWidth);
}

void AutoScaleUILabel::onStart() {
    const auto* own = gameObject().getComponent<tl::UiRect>();
    const auto* back = background ? background->getComponent<tl::UiRect>() : nullptr;
    // Keeps the margin laid out in the scene, replacing any value from content: a background 120
    // wide behind a label 100 wide gives 20.
    if (own && back)
        deltaWidth = back->sizeDelta.x - own->sizeDelta.x;
}

void AutoScaleUILabel::onFrame() {
    auto* own = gameObject().getComponent<tl::UiRect>();
    const auto* text = gameObject().getComponent<tl::Text>();
    auto* back = background ? background->getComponent<tl::UiRect>() : nullptr;
    if (!own || !text || !back)
        return;
    // With the default values, five characters make the background 100 + 5 * 7 = 135 wide, and a
    // margin of 20 leaves the label 115.
    back->sizeDelta.x = widthStart + static_cast<float>(text->characterCount()) * widthPerUnit;
    own->sizeDelta.x = back->sizeDelta.x - deltaWidth;
}

void AutoDisableMe::describe(tl::TypeBuilder<AutoDisableMe>& type) {
    type.field("imageCheck", &AutoDisableMe::imageCheck);
}

void AutoDisableMe::onPhysicsStep() {
    const auto* image = imageCheck ? imageCheck->getComponent<tl::UiImage>() : nullptr;
    // Checked on physics steps because the picture may arrive later; nothing here shows the object
    // again.
    if (image && image->hasPicture())
        gameObject().setActive(false);
}

void DisableMe::describe(tl::TypeBuilder<DisableMe>& type) {
    type.operation("DisableObjects", &DisableMe::DisableObjects);
}

void DisableMe::DisableObjects() {
    gameObject().setActive(false);
}
