/*
 * Buys one level of an upgrade per press. ButtonClick gets the price from the UpgradesController
 * found by Row and the level from ShopItems, and charges only when both checks pass; it then saves
 * coins and level and has the row reload. A refusal goes to ShowError, which swaps the level bar
 * for the note and schedules ReturnValueTotal to swap them back.
 */
#include "progression/ButtonUpgradesItem.h"

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "progression/ShopItems.h"
#include "progression/UpgradesController.h"
#include "run/MenuLabel.h"

namespace {

// Must stay equal to the name registered in describe, by which the delayed call is made and
// cancelled.
constexpr const char* kReturnValueTotal = "ReturnValueTotal";
constexpr float kRefusalSeconds = 1;

tl::Text* TextOn(const ObjectRef& label) {
    return label ? label->getComponent<tl::Text>() : nullptr;
}

}  // namespace

void ButtonUpgradesItem::describe(tl::TypeBuilder<ButtonUpgradesItem>& type) {
    type.field("codeItem", &ButtonUpgradesItem::codeItem)
        .field("progressBox", &ButtonUpgradesItem::progressBox)
        .field("textCost", &ButtonUpgradesItem::textCost)
        .field("textNote", &ButtonUpgradesItem::textNote)
        .field("textCoin", &ButtonUpgradesItem::textCoin)
        .field("colorError", &ButtonUpgradesItem::colorError)
        .field("originColorNote", &ButtonUpgradesItem::originColorNote);
    type.operation("ButtonClick", &ButtonUpgradesItem::ButtonClick)
        .operation("ShowError",
                   [](ButtonUpgradesItem& button, std::string_view errorData) {
                       button.ShowError(std::string(errorData));
                   })
        .operation("ReturnValueTotal", &ButtonUpgradesItem::ReturnValueTotal);
}

void ButtonUpgradesItem::onStart() {
    // Remembers the note's normal colour before a refusal can change it.
    if (const tl::Text* note = TextOn(textNote))
        originColorNote = note->color;
}

UpgradesController* ButtonUpgradesItem::Row() const {
    const tl::GameObject* parent = gameObject().parent();
    const tl::GameObject* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? grandparent->getComponent<UpgradesController>() : nullptr;
}

void ButtonUpgradesItem::ButtonClick() {
    MenuLabel::SetFont(textNote, AllLanguages::FontB(Modules::indexLanguage));
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    UpgradesController* row = Row();
    // Points at the stored level, so raising it below needs no write-back. A code without a level,
    // or a button without its row, buys nothing.
    int* level = ShopItems::UpgradeLevel(codeItem);
    if (!row || !level)
        return;
    const AllLanguages& tables = AllLanguages::get();
    // Read once, so the amount checked is the amount charged.
    const int price = row->CurrentCost();
    // Coins first: a player short of coins hears so even at the top level.
    if (Modules::totalCoin < price) {
        ShowError(AllLanguages::Text(tables.shopNotEnough));
        return;
    }
    // With a cap of 5, a level of 4 can still rise; at 5 the press is refused and the coins stay.
    if (*level >= Modules::maxLevelItem) {
        ShowError(AllLanguages::Text(tables.shopMaxLevel));
        return;
    }
    *level += 1;
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    ShopItems::SaveUpgradeLevel(codeItem);
    // Comes last, once the new level and coins are in place.
    row->LoadDataNow();
}

void ButtonUpgradesItem::ShowError(const std::string& errorData) {
    if (progressBox)
        progressBox->setActive(false);
    if (textNote)
        textNote->setActive(true);
    MenuLabel::SetText(textNote, errorData);
    if (tl::Text* note = TextOn(textNote))
        note->color = colorError;
    // Restarts the wait: a second refusal 0.6 seconds after the first stays until 1.6, not 1.0.
    cancelInvoke(kReturnValueTotal);
    invoke(kReturnValueTotal, kRefusalSeconds);
}

void ButtonUpgradesItem::ReturnValueTotal() {
    if (progressBox)
        progressBox->setActive(true);
    if (textNote) {
        // The note is emptied and hidden again because the level bar takes its place.
        MenuLabel::SetText(textNote, "");
        textNote->setActive(false);
    }
    if (tl::Text* note = TextOn(textNote))
        note->color = originColorNote;
}
