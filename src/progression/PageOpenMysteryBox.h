#pragma once
// The mystery-box page: a closed box waits for a tap, bursts open and shows one reward drawn
// at random, granted and saved; the next tap opens the next box while boxes remain, and
// otherwise leaves for the page named in nextPageOpenBox ("ShowAchievement", "ShopItems").
//
//   closed --tap--> opening (taps ignored) --0.5 s--> reward shown, locked --1.0 s after the
//   tap--> reward shown --tap--> next box / the next page

#include <functional>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PageOpenMysteryBox : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PageOpenMysteryBox";
    static void describe(tl::TypeBuilder<PageOpenMysteryBox>& type);

    // Shows the box page (containOpenBox), hides `callerPage` and prepares the first box.
    static void Open(const ObjectRef& callerPage);

    // ---- editor values --------------------------------------------------------------------
    std::vector<ObjectRef> listItemBonus;  // the five reward templates, in kind order
    ObjectRef containItemBonus;            // holder of the shown reward ("TriOpen")
    ObjectRef mysteryBox;                  // the closed box template ("TriOpen")
    ObjectRef effectExplosion;             // burst template, optional
    ObjectRef effectAura;                  // glow template ("TriOpen")
    ObjectRef textKey, textCoin, textBox;
    ObjectRef textStatus;
    ObjectRef textTitleItem, textNoteItem;
    float timeCreateItem = 0.5f;

    // ---- state ----------------------------------------------------------------------------
    bool openDone = false;
    bool allowTap = true;
    ObjectRef mysteryBoxUse;
    ObjectRef effectAuraUse;
    ObjectRef itemBonus;
    // Draws r (0..99) for the next reward; the game's random source when empty.
    std::function<int()> drawReward;

    // ---- operations -----------------------------------------------------------------------
    void CallStart();
    void TapScene();
    void CreateItemBonus();
    void AllowClickTap();

  protected:
    void onFrame() override;

  private:
    void LeavePage() const;
    void ShowReward(const class ItemBonusInformation* info, int kind, int amount);
};
