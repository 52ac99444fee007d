/*
 * Shows one upgrade's price and progress, both worked out from the level that ShopItems finds for
 * codeItem. Nothing is cached: Level and CurrentCost read the live value on each call. The text
 * and bar, however, change only when LoadDataNow runs, at the start or through its registered
 * operation, so it has to be called again after a level changes.
 */
#include "progression/UpgradesController.h"

#include <algorithm>
#include <string>

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "progression/ShopItems.h"
#include "run/MenuLabel.h"

void UpgradesController::describe(tl::TypeBuilder<UpgradesController>& type) {
    type.field("codeItem", &UpgradesController::codeItem)
        .field("progressBox", &UpgradesController::progressBox)
        .field("textCost", &UpgradesController::textCost)
        .field("textNote", &UpgradesController::textNote)
        .field("maxCost", &UpgradesController::maxCost);
    type.operation("LoadDataNow", &UpgradesController::LoadDataNow);
}

void UpgradesController::onStart() {
    if (textNote)
        textNote->setActive(false);
    LoadDataNow();
}

// An unknown code counts as level 0, so its row shows the first price and an empty bar.
int UpgradesController::Level() const {
    const int* level = ShopItems::UpgradeLevel(codeItem);
    return level ? *level : 0;
}

int UpgradesController::CurrentCost() const {
    return ShopItems::UpgradePrice(Level(), maxCost);
}

void UpgradesController::LoadDataNow() {
    MenuLabel::SetText(textCost, std::to_string(CurrentCost()));
    if (tl::UiImage* bar = progressBox ? progressBox->getComponent<tl::UiImage>() : nullptr) {
        // At least 1, so a maximum of 0 cannot divide by zero.
        const float most = static_cast<float>(std::max(Modules::maxLevelItem, 1));
        // Level 4 of 10 fills 0.4 of the bar; a level above the maximum is held at a full bar.
        bar->fillAmount = std::clamp(static_cast<float>(Level()) / most, 0.0f, 1.0f);
    }
}
