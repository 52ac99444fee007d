/*
 * Sells one unit of a shop item per press. ButtonClick compares the coin total with the price,
 * sends a mystery box to its own page, and otherwise checks the owned count against its limit
 * before it pays and saves. A failed check ends in Refuse, which writes the reason and schedules
 * ReturnValueTotal to bring the usual note back. Coins and counts are shared state in Modules and
 * ShopItems, so each purchase writes there and then refreshes the labels.
 */
#include "progression/ButtonBuyItem.h"

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "progression/BuyItemController.h"
#include "progression/PageOpenMysteryBox.h"
#include "progression/ShopItems.h"
#include "run/MenuLabel.h"

namespace {

// Matches the operation name registered in describe; Refuse uses it both to schedule and to
// cancel.
constexpr const char* kReturnValueTotal = "ReturnValueTotal";
constexpr float kRefusalSeconds = 1;

void SetColor(const ObjectRef& label, tl::Color color) {
    if (tl::Text* text = label ? label->getComponent<tl::Text>() : nullptr)
        text->color = color;
}

}  // namespace

void ButtonBuyItem::describe(tl::TypeBuilder<ButtonBuyItem>& type) {
    type.field("codeItem", &ButtonBuyItem::codeItem)
        .field("costItem", &ButtonBuyItem::costItem)
        .field("textCost", &ButtonBuyItem::textCost)
        .field("textNote", &ButtonBuyItem::textNote)
        .field("textCoin", &ButtonBuyItem::textCoin)
        .field("colorNotCoin", &ButtonBuyItem::colorNotCoin)
        .field("originColorNote", &ButtonBuyItem::originColorNote);
    type.operation("ButtonClick", &ButtonBuyItem::ButtonClick)
        .operation("ReturnValueTotal", &ButtonBuyItem::ReturnValueTotal);
}

void ButtonBuyItem::onStart() {
    // Keeps the label's own colour for ReturnValueTotal; without a text the field's value stays.
    if (const tl::Text* note = textNote ? textNote->getComponent<tl::Text>() : nullptr)
        originColorNote = note->color;
    MenuLabel::SetText(textCost, std::to_string(costItem));
}

void ButtonBuyItem::ButtonClick() {
    MenuLabel::SetFont(textNote, AllLanguages::FontB(Modules::indexLanguage));
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const AllLanguages& tables = AllLanguages::get();
    const int price = costItem;
    // An exact match is enough: 100 coins buy an item costing 100 and leave 0.
    if (Modules::totalCoin < price) {
        Refuse(AllLanguages::Text(tables.shopNotEnough));
        return;
    }

    if (codeItem == ShopItems::kMysteryBox) {
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
        Modules::nextPageOpenBox = "ShopItems";
        PageOpenMysteryBox::Open(Modules::containShopItem);
        return;
    }

    // Points at the stored count, so the increment below changes it directly and SaveCount needs
    // only the code.
    int* count = ShopItems::Count(codeItem);
    const std::optional<int> limit = ShopItems::Limit(codeItem);
    if (!count || !limit)
        return;  // coins and keys are only shown here; they are not for sale
    // With a limit of 5, owning 4 still allows a purchase; the next press is refused and costs
    // nothing.
    if (*count >= *limit) {
        Refuse(AllLanguages::Text(tables.shopMaxNumber));
        return;
    }
    *count += 1;
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    ShopItems::SaveCount(codeItem);
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    MenuLabel::SetText(textNote, BuyItemController::TotalText(codeItem));
}

void ButtonBuyItem::Refuse(const std::string& message) {
    MenuLabel::SetText(textNote, message);
    SetColor(textNote, colorNotCoin);
    // Each refusal shows for its full second.
    cancelInvoke(kReturnValueTotal);
    invoke(kReturnValueTotal, kRefusalSeconds);
}

void ButtonBuyItem::ReturnValueTotal() {
    BuyItemController::ShowTotal(textNote, codeItem);
    SetColor(textNote, originColorNote);
}
