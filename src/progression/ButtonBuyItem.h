#pragma once
// The buy button of one single-use item: checks the coins, then the item's limit, and buys one
// unit (a mystery box is opened at once on its own page). A refusal shows in the row's note in
// red for a second.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ButtonBuyItem : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ButtonBuyItem";
    static void describe(tl::TypeBuilder<ButtonBuyItem>& type);

    // ---- editor values --------------------------------------------------------------------
    int codeItem = 0;
    // The price in coins, set in the layout and shown on textCost.
    int costItem = 0;
    ObjectRef textCost, textNote, textCoin;
    tl::Color colorNotCoin{1, 0, 0, 1};
    tl::Color originColorNote{1, 1, 1, 1};

    // ---- operations -----------------------------------------------------------------------
    void ButtonClick();
    void ReturnValueTotal();

  protected:
    void onStart() override;

  private:
    // Shows `message` in the note in colorNotCoin until ReturnValueTotal, a second later.
    void Refuse(const std::string& message);
};
