/*
 * Forwards a press to the target object as a named operation carrying this entry's code, then
 * shows the entry as selected. Both looks go through Light, which switches the button's sprite and
 * colour together with the thumbnail's layer and rotation, so they cannot drift apart.
 */
#include "progression/ChangeImageClick.h"

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "track/SceneryRotations.h"

void ChangeImageClick::describe(tl::TypeBuilder<ChangeImageClick>& type) {
    type.field("codeObject", &ChangeImageClick::codeObject)
        .field("spriteFrontButton", &ChangeImageClick::spriteFrontButton)
        .field("colorFontButton", &ChangeImageClick::colorFontButton)
        .field("spriteOriginButton", &ChangeImageClick::spriteOriginButton)
        .field("colorOriginButton", &ChangeImageClick::colorOriginButton)
        .field("target", &ChangeImageClick::target)
        .field("thumbnail", &ChangeImageClick::thumbnail);
    type.operation("ButtonClick", &ChangeImageClick::ButtonClick)
        .operation("OpenImageFront", &ChangeImageClick::OpenImageFront)
        .operation("CloseImageFront", &ChangeImageClick::CloseImageFront);
}

void ChangeImageClick::ButtonClick(std::string_view nameFunction) {
    // The call comes before the lighting, so this button ends up lit even if the operation dims
    // it.
    if (target)
        target->callOperation(nameFunction, codeObject);
    OpenImageFront();
}

void ChangeImageClick::OpenImageFront() {
    Light(true);
}

void ChangeImageClick::CloseImageFront() {
    Light(false);
}

void ChangeImageClick::Light(bool lit) {
    if (auto* image = gameObject().getComponent<tl::UiImage>()) {
        image->setSprite(lit ? spriteFrontButton : spriteOriginButton);
        image->color = lit ? colorFontButton : colorOriginButton;
    }
    // An entry without a thumbnail changes only its button image.
    if (!thumbnail)
        return;
    Modules::SetLayer(thumbnail.get(), lit ? "Default" : "MCG-Night", true);
    // The model turns only while its entry is lit; a thumbnail without a spinner just changes
    // layer.
    if (auto* spinner = thumbnail->getComponentInChildren<RotateZModels>(true)) {
        if (lit)
            spinner->StartRotate();
        else
            spinner->StopRotate();
    }
}
