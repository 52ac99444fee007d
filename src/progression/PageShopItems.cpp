/*
 * Fills the shop page with texts in the current language and with the player's totals, and
 * switches between its two panels. CallStart is the entry point and refreshes everything;
 * ChangeAllLanguage and the two counter updates can also be called alone as operations. Fixed
 * texts are driven by one table that pairs a label field with a language entry, so a single loop
 * serves them all. The totals live in Modules and are only read here, and the buttons that leave
 * the page hand over to PageNavigation.
 */
#include "progression/PageShopItems.h"

#include <array>
#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "progression/BuyItemController.h"
#include "progression/PageNavigation.h"
#include "run/MenuLabel.h"

namespace {

using Key = AllLanguages::Texts AllLanguages::*;

// A label of the page and its text; an upgrade's note reads shopDetailUpgrades, a space, and
// the upgrade's name.
struct ShopLabel {
    // Pointers to members rather than to objects, so the table can be built at compile time and
    // applied to whichever page instance runs the loop.
    ObjectRef PageShopItems::*label;
    Key text;
    // Defaults to false so that plain rows can leave it out.
    bool upgradeNote = false;
};

// A new fixed label needs a field in the class, its registration in describe and a row here;
// without the row its text is never set. An upgrade appears twice with the same language entry,
// once for its name and once for its note. The coin, key and best-score labels are absent because
// they show numbers, and the buy buttons because they form a list of variable length.
constexpr std::array kLabels{
    ShopLabel{&PageShopItems::textTitle, &AllLanguages::menuShop},
    ShopLabel{&PageShopItems::textBuyItemA, &AllLanguages::shopBuyItem},
    ShopLabel{&PageShopItems::textBuyItemB, &AllLanguages::shopBuyItem},
    ShopLabel{&PageShopItems::textUpgradeA, &AllLanguages::shopUpgrades},
    ShopLabel{&PageShopItems::textUpgradeB, &AllLanguages::shopUpgrades},
    ShopLabel{&PageShopItems::textSingleUse, &AllLanguages::shopSingleUse},
    ShopLabel{&PageShopItems::textPlay, &AllLanguages::menuPlay},
    ShopLabel{&PageShopItems::textHoverboard, &AllLanguages::shopHoverboard},
    ShopLabel{&PageShopItems::textHoverboardNote, &AllLanguages::shopDetailHoverboard},
    ShopLabel{&PageShopItems::textChestBox, &AllLanguages::shopChestBox},
    ShopLabel{&PageShopItems::textChestBoxNote, &AllLanguages::shopDetailChestbox},
    ShopLabel{&PageShopItems::textHeadStart, &AllLanguages::shopHeadStart},
    ShopLabel{&PageShopItems::textHeadStartNote, &AllLanguages::shopDetailHeadstart},
    ShopLabel{&PageShopItems::textScoreBooster, &AllLanguages::shopScoreBooster},
    ShopLabel{&PageShopItems::textScoreBoosterNote, &AllLanguages::shopDetailScoreBooster},
    ShopLabel{&PageShopItems::textJetpack, &AllLanguages::shopJetpack},
    ShopLabel{&PageShopItems::textJetpackNote, &AllLanguages::shopJetpack, true},
    ShopLabel{&PageShopItems::textSuperSneaker, &AllLanguages::shopSneaker},
    ShopLabel{&PageShopItems::textSuperSneakerNote, &AllLanguages::shopSneaker, true},
    ShopLabel{&PageShopItems::textMagnet, &AllLanguages::shopCoinMagnet},
    ShopLabel{&PageShopItems::textMagnetNote, &AllLanguages::shopCoinMagnet, true},
    ShopLabel{&PageShopItems::textMultiplier, &AllLanguages::shop2xMultiplier},
    ShopLabel{&PageShopItems::textMultiplierNote, &AllLanguages::shop2xMultiplier, true},
    ShopLabel{&PageShopItems::textHoverbike, &AllLanguages::shopHoverbike},
    ShopLabel{&PageShopItems::textHoverbikeNote, &AllLanguages::shopHoverbike, true},
    ShopLabel{&PageShopItems::textHoverboardU, &AllLanguages::shopHoverboard},
    ShopLabel{&PageShopItems::textHoverboardUNote, &AllLanguages::shopHoverboard, true},
};

// Sets the font along with the text, since the font depends on the language too and a switch must
// change both.
void Label(const ObjectRef& label, const std::string& text) {
    MenuLabel::SetFont(label, AllLanguages::FontA(Modules::indexLanguage));
    MenuLabel::SetText(label, text);
}

}  // namespace

void PageShopItems::describe(tl::TypeBuilder<PageShopItems>& type) {
    type.field("textCoin", &PageShopItems::textCoin)
        .field("textKey", &PageShopItems::textKey)
        .field("textHighScore", &PageShopItems::textHighScore)
        .field("panelBuyItem", &PageShopItems::panelBuyItem)
        .field("panelUpgrades", &PageShopItems::panelUpgrades)
        .field("textTitle", &PageShopItems::textTitle)
        .field("textBuyItemA", &PageShopItems::textBuyItemA)
        .field("textBuyItemB", &PageShopItems::textBuyItemB)
        .field("textUpgradeA", &PageShopItems::textUpgradeA)
        .field("textUpgradeB", &PageShopItems::textUpgradeB)
        .field("textSingleUse", &PageShopItems::textSingleUse)
        .field("textPlay", &PageShopItems::textPlay)
        .field("textBuy", &PageShopItems::textBuy)
        .field("textHoverboard", &PageShopItems::textHoverboard)
        .field("textHoverboardNote", &PageShopItems::textHoverboardNote)
        .field("textChestBox", &PageShopItems::textChestBox)
        .field("textChestBoxNote", &PageShopItems::textChestBoxNote)
        .field("textHeadStart", &PageShopItems::textHeadStart)
        .field("textHeadStartNote", &PageShopItems::textHeadStartNote)
        .field("textScoreBooster", &PageShopItems::textScoreBooster)
        .field("textScoreBoosterNote", &PageShopItems::textScoreBoosterNote)
        .field("textJetpack", &PageShopItems::textJetpack)
        .field("textJetpackNote", &PageShopItems::textJetpackNote)
        .field("textSuperSneaker", &PageShopItems::textSuperSneaker)
        .field("textSuperSneakerNote", &PageShopItems::textSuperSneakerNote)
        .field("textMagnet", &PageShopItems::textMagnet)
        .field("textMagnetNote", &PageShopItems::textMagnetNote)
        .field("textMultiplier", &PageShopItems::textMultiplier)
        .field("textMultiplierNote", &PageShopItems::textMultiplierNote)
        .field("textHoverbike", &PageShopItems::textHoverbike)
        .field("textHoverbikeNote", &PageShopItems::textHoverbikeNote)
        .field("textHoverboardU", &PageShopItems::textHoverboardU)
        .field("textHoverboardUNote", &PageShopItems::textHoverboardUNote)
        .field("listSingleItems", &PageShopItems::listSingleItems);
    // The names are the interface for callers that know the page only by string;
    // PageNavigation::OpenPage relies on "CallStart" to start a page.
    type.operation("CallStart", &PageShopItems::CallStart)
        .operation("ChangeAllLanguage", &PageShopItems::ChangeAllLanguage)
        .operation("UpdateCoins", &PageShopItems::UpdateCoins)
        .operation("UpdateKeys", &PageShopItems::UpdateKeys)
        .operation("ButtonBuyItemClick", &PageShopItems::ButtonBuyItemClick)
        .operation("ButtonUpgradesClick", &PageShopItems::ButtonUpgradesClick)
        .operation("ButtonPlayClick", &PageShopItems::ButtonPlayClick)
        .operation("ButtonGoHomeClick", &PageShopItems::ButtonGoHomeClick)
        .operation("ButtonRankClick", &PageShopItems::ButtonRankClick);
}

// ---- opening and labels -----------------------------------------------------------------------

void PageShopItems::CallStart() {
    // Everything is read afresh at each opening, so changes to the language or the totals made
    // while another page was showing appear here.
    ChangeAllLanguage();
    UpdateCoins();
    UpdateKeys();
    PageNavigation::ShowBestScore(textHighScore);
}

void PageShopItems::ChangeAllLanguage() {
    const AllLanguages& tables = AllLanguages::get();
    // Looked up once, ahead of the loop, because every upgrade note starts with the same words.
    const std::string& detail = AllLanguages::Text(tables.shopDetailUpgrades);
    for (const ShopLabel& entry : kLabels) {
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // tables.*(entry.text), and the label below as this->*(entry.label). If the detail text
        // were "Upgrade" and the name "Magnet", the note would read "Upgrade Magnet".
        const std::string& text = AllLanguages::Text(tables.*entry.text);
        Label(this->*entry.label, entry.upgradeNote ? detail + " " + text : text);
    }
    // All buy buttons share one text, so the list can grow in the editor without a change to the
    // table.
    for (const ObjectRef& buy : textBuy)
        Label(buy, AllLanguages::Text(tables.shopButtonBuy));
    // Each single-use row reloads through its own controller, so a language change refreshes the
    // rows as well. Empty entries and rows without a controller are skipped.
    for (const ObjectRef& row : listSingleItems) {
        if (auto* total = row ? row->getComponentInChildren<BuyItemController>(true) : nullptr)
            total->LoadDataNow();
    }
}

// Only copies the total into the label. Code that changes Modules::totalCoin while the shop is
// open has to call this afterwards for the new value to show.
void PageShopItems::UpdateCoins() {
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
}

void PageShopItems::UpdateKeys() {
    MenuLabel::SetText(textKey, std::to_string(Modules::totalKey));
}

// ---- buttons ----------------------------------------------------------------------------------

void PageShopItems::ButtonBuyItemClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ShowTab(true);
}

void PageShopItems::ButtonUpgradesClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ShowTab(false);
}

// The panels get opposite states from one flag, so with both assigned exactly one is visible: true
// shows the items, false the upgrades. Each is checked separately, so a missing panel doesn't stop
// the other from switching.
void PageShopItems::ShowTab(bool buyItems) const {
    if (panelBuyItem)
        panelBuyItem->setActive(buyItems);
    if (panelUpgrades)
        panelUpgrades->setActive(!buyItems);
}

// No sound is played here, unlike in the tab buttons, because PageNavigation plays it for all
// three ways out. The shop's own page object is passed along so that it gets hidden.
void PageShopItems::ButtonPlayClick() {
    PageNavigation::Play(Modules::containShopItem);
}

void PageShopItems::ButtonGoHomeClick() {
    PageNavigation::GoHome(Modules::containShopItem);
}

void PageShopItems::ButtonRankClick() {
    PageNavigation::Rank(Modules::containShopItem);
}
