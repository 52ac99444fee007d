#pragma once
// The buy button of one upgrade: checks the coins first, then the level cap, and buys one
// level, saved with the coins. A refusal replaces the level bar with a red note for a second.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class UpgradesController;

class ButtonUpgradesItem : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ButtonUpgradesItem";
    static void describe(tl::TypeBuilder<ButtonUpgradesItem>& type);

    // ---- editor values --------------------------------------------------------------------
    int codeItem = 0;
    ObjectRef progressBox;  // the level bar object, hidden while a refusal shows
    ObjectRef textCost, textNote, textCoin;
    tl::Color colorError{1, 0, 0, 1};
    tl::Color originColorNote{1, 1, 1, 1};

    // ---- operations -----------------------------------------------------------------------
    void ButtonClick();
    void ShowError(const std::string& errorData);
    void ReturnValueTotal();

  protected:
    void onStart() override;

  private:
    // The row this button buys for: the UpgradesController on its grandparent.
    UpgradesController* Row() const;
};
