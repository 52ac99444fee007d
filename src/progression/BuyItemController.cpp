/*
 * Builds the ownership text for an item code and puts it on a label in the current language's
 * font; the static methods also serve callers that have no controller.
 */
#include "progression/BuyItemController.h"

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/field_traits.h"
#include "progression/ShopItems.h"
#include "run/MenuLabel.h"

void BuyItemController::describe(tl::TypeBuilder<BuyItemController>& type) {
    type.field("codeItem", &BuyItemController::codeItem)
        .field("textTotal", &BuyItemController::textTotal);
    type.operation("LoadDataNow", &BuyItemController::LoadDataNow);
}

std::string BuyItemController::TotalText(int codeItem) {
    const AllLanguages& tables = AllLanguages::get();
    const int* count = ShopItems::Count(codeItem);
    // Codes without a count get the same text as the mystery box, which also keeps the null
    // pointer from being read below.
    if (codeItem == ShopItems::kMysteryBox || !count)
        return AllLanguages::Text(tables.shopUseRight);
    return AllLanguages::Text(tables.shopTotal) + " " + std::to_string(*count);
}

void BuyItemController::ShowTotal(const ObjectRef& label, int codeItem) {
    MenuLabel::SetFont(label, AllLanguages::FontB(Modules::indexLanguage));
    MenuLabel::SetText(label, TotalText(codeItem));
}

void BuyItemController::LoadDataNow() {
    ShowTotal(textTotal, codeItem);
}
