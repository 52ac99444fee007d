#pragma once
// A booster button of the run: the head start (a hoverbike flight from where the runner is) or
// the score booster (one more on the multiplier), with the number owned. A tap uses one while
// the run is in play; the last one used closes the button, and the buttons above it fall into
// its place. The head start refuses while it is locked (under a ceiling, in a tunnel, during the
// first-run guide until the guide asks for it).

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ButtonItemBuy : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ButtonItemBuy";
    static void describe(tl::TypeBuilder<ButtonItemBuy>& type);

    // The two kinds of button.
    static constexpr std::string_view kHeadStart = "headStart";
    static constexpr std::string_view kScoreBooster = "scoreBooster";

    // ---- state ----------------------------------------------------------------------------
    std::string codeItem;

    // ---- operations -----------------------------------------------------------------------
    void ClickButton();
    // From the closing animation: the other buttons fall into the freed place.
    void AddForeDown();
    void RemoveGuide();

    // Shows the lock of a head-start button exactly when the head start is not allowed.
    void ShowLock(bool locked) const;

  private:
    void UseHeadStart();
    void UseScoreBooster();
    // One booster used: the count shown, the button closed at 0.
    void ShowCount(int& total);
};
