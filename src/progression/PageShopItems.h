#pragma once
// The shop page: single-use items (hoverboards, head starts, score boosters, a mystery box to
// open at once) and upgrades that lengthen the power-ups, on two tabs. The page fills its
// labels in the current language, shows the player's coins, keys and best score, switches the
// tabs and leads back to the menu, into a run or to the rankings. The rows do the buying
// (ButtonBuyItem, ButtonUpgradesItem) and unfold (ButtonDownItem).

#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PageShopItems : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PageShopItems";
    static void describe(tl::TypeBuilder<PageShopItems>& type);

    // ---- editor values: counters and tabs -------------------------------------------------
    ObjectRef textCoin, textKey, textHighScore;
    ObjectRef panelBuyItem, panelUpgrades;

    // ---- editor values: labels ------------------------------------------------------------
    ObjectRef textTitle, textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB, textSingleUse,
        textPlay;
    std::vector<ObjectRef> textBuy;
    ObjectRef textHoverboard, textHoverboardNote, textChestBox, textChestBoxNote, textHeadStart,
        textHeadStartNote, textScoreBooster, textScoreBoosterNote;
    ObjectRef textJetpack, textJetpackNote, textSuperSneaker, textSuperSneakerNote, textMagnet,
        textMagnetNote, textMultiplier, textMultiplierNote, textHoverbike, textHoverbikeNote,
        textHoverboardU, textHoverboardUNote;
    // The single-use rows, each with a BuyItemController.
    std::vector<ObjectRef> listSingleItems;

    // ---- opening and labels ---------------------------------------------------------------
    // What the page openers call: labels, counters, the single-use tab.
    void CallStart();
    void ChangeAllLanguage();
    void UpdateCoins();
    void UpdateKeys();

    // ---- buttons --------------------------------------------------------------------------
    void ButtonBuyItemClick();
    void ButtonUpgradesClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();

  private:
    void ShowTab(bool buyItems) const;
};
