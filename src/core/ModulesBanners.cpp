// The in-run panels of goals and rewards: the bonus panel of a finished mission or challenge
// (and its payment), the top banner of the bonus road and the race, the race's win/lose banner,
// and the mission and challenge progress panels. Each panel's second child holds its elements
// in a fixed order.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/animation/state_animator.h"
#include "platform/base/log.h"
#include "platform/base/rounding.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"

namespace {

// The element `index` of the panel's second child; none when the panel is missing or short.
ObjectRef Element(const ObjectRef& panel, int index) {
    // The content holder is child 1, so a panel with fewer than two children is turned away before
    // child(1) is reached.
    if (!panel || panel->childCount() < 2)
        return {};
    tl::GameObject& content = panel->child(1);
    // Only the upper bound is tested here, so an index must not be negative; the callers below
    // pass 0, 1 or 2.
    if (index >= content.childCount())
        return {};
    return ObjectRef(&content.child(index));
}

void ShowLabel(const ObjectRef& label, const std::string& text) {
    MenuLabel::ApplyFont(label, MenuLabel::FontList::A);
    MenuLabel::SetText(label, text);
}

void SetColor(const ObjectRef& label, tl::Color color) {
    // An empty label and an object without a Text component both end up as null here, so callers
    // may pass the result of Element unchecked.
    if (tl::Text* text = label ? label->getComponent<tl::Text>() : nullptr)
        text->color = color;
}

void Show(const ObjectRef& object, bool show) {
    if (object)
        object->setActive(show);
}

void PlayState(const ObjectRef& panel, std::string_view state) {
    // A panel without an animator is left as it is: it still shows, but without the animation.
    if (auto* animator = panel ? panel->getComponent<tl::StateAnimator>() : nullptr)
        animator->play(state);
}

// ---- reward kinds -----------------------------------------------------------------------------

void RebuildBoosterButtons() {
    // The page is looked up on each call instead of being kept, so nothing happens while
    // containMainGame is unset or holds no page.
    if (PageMainGame* page =
            DialogOpening::FindComponent<PageMainGame>(Modules::containMainGame.get()))
        page->ReCreateButtonItemBuys();
}

int RoundedCoins(int value) {
    // The floor comes before the rounding, so zero and negative amounts also pay 100. Dividing by
    // 100.0 keeps the fraction for the rounding: 249 gives 2.49, then 2, and pays 200, while 260
    // pays 300.
    const int atLeast = std::max(value, 100);
    return tl::roundToInt(atLeast / 100.0) * 100;
}

// One row says how a kind of bonus is paid: which total grows, its limit, how it is stored and
// whether the buy buttons depend on it. The payment code calls the three pointers without a null
// test, so a row must fill them all.
struct BonusKind {
    // Returns a reference, so the payment changes the Modules field itself and not a copy.
    int& (*total)();
    // A function and not a number, so the limit is read at the moment of payment.
    int (*cap)();  // none: no maximum
    void (*save)();
    bool rebuildButtons;
};

constexpr int kNoCap = INT_MAX;

// The position of a row is the indexBonus that selects it: 0 coins, 1 keys, 2 skis, 3 head starts,
// 4 score boosters. The same number picks the picture in listIconBonus, so reordering one list
// without the other shows the wrong icon.
const BonusKind kBonusKinds[] = {
    {[]() -> int& { return Modules::totalCoin; }, [] { return kNoCap; }, &Modules::SaveCoin, false},
    {[]() -> int& { return Modules::totalKey; }, [] { return kNoCap; }, &Modules::SaveKey, false},
    {[]() -> int& { return Modules::totalSkis; }, [] { return Modules::maxHoverboard; },
     &Modules::SaveSkis, false},
    {[]() -> int& { return Modules::totalHeadStart; }, [] { return Modules::maxHeadstart; },
     &Modules::SaveHeadStart, true},
    {[]() -> int& { return Modules::totalScoreBooster; }, [] { return Modules::maxScorebooster; },
     &Modules::SaveScoreBooster, true},
};
// Must stay the position of the coin row, the one kind whose amount is rounded.
constexpr int kCoinBonus = 0;

// ---- top banner colours -----------------------------------------------------------------------

constexpr tl::Color kRed{1, 0, 0, 1};
constexpr tl::Color kGreen{0, 1, 0, 1};
constexpr tl::Color kOrange{1, 0.59f, 0, 1};
constexpr tl::Color kLetterCollected{1, 0.92f, 0.016f, 1};
// The float divisor matters: with whole numbers 40 / 255 would be 0.
constexpr tl::Color kLetterMissing{0, 40 / 255.0f, 70 / 255.0f, 1};

}  // namespace

// ---- the bonus panel --------------------------------------------------------------------------

void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     tl::Vec3 /*pointShow*/) {
    Show(panelBonus, true);
    const ObjectRef titleText = Element(panelBonus, 0);
    if (title.empty()) {
        Show(titleText, false);
    } else {
        // An earlier bonus without a title may have left this text hidden, so it is switched on
        // again.
        Show(titleText, true);
        ShowLabel(titleText, title);
    }

    // Kinds outside the table (from a server record) pay nothing and show no icon.
    const bool known = indexBonus >= 0 && indexBonus < static_cast<int>(std::size(kBonusKinds));
    // Kept outside the branch because the label at the end shows it too; for coins it then holds
    // the rounded amount that was paid.
    int value = valueBonus;
    if (known) {
        const BonusKind& kind = kBonusKinds[indexBonus];
        if (indexBonus == kCoinBonus)
            value = RoundedCoins(value);
        int& total = kind.total();
        // Added in 64 bits, since two large int values could overflow before the limit is applied.
        const std::int64_t sum = std::int64_t{total} + value;
        // With 9 head starts, a bonus of 3 and a limit of 10, the sum 12 is stored as 10. A total
        // already above its limit is brought down to it as well.
        total = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, kind.cap()));
        // Saving follows the assignment, so the new total is the one in place when it runs.
        kind.save();
        if (kind.rebuildButtons)
            RebuildBoosterButtons();
    }

    // The kind may come from a server record: one outside the icons shows none.
    const ObjectRef icon = Element(panelBonus, 1);
    if (auto* image = icon ? icon->getComponent<tl::UiImage>() : nullptr) {
        // Tested against the icon list and not the payment table: a kind can be paid and still
        // have no picture.
        const bool hasIcon = indexBonus >= 0 && indexBonus < static_cast<int>(listIconBonus.size());
        if (hasIcon)
            image->show(listIconBonus[static_cast<size_t>(indexBonus)].get());
        icon->setActive(hasIcon);
    }
    MenuLabel::SetText(Element(panelBonus, 2), "x" + std::to_string(value));
}

// ---- the top banner ---------------------------------------------------------------------------

void Modules::ShowMessageBonusRoad(int typeMessage) {
    // Type 1 is a loss, 0 a win and any other value the bonus road. A skipped message leaves
    // oldTypeMessage alone, so the win or lose banner stays protected for as long as the panel is
    // active.
    const ObjectRef& panel = panelTextEffectBonus;
    // A win or lose banner still on screen is not covered by a bonus-road one.
    if (panel && panel->activeSelf() && (oldTypeMessage == 0 || oldTypeMessage == 1) &&
        typeMessage != 0 && typeMessage != 1)
        return;
    Show(panel, true);
    const AllLanguages& tables = AllLanguages::get();
    // Holds references into the language tables, so choosing a banner copies no texts.
    struct Banner {
        const AllLanguages::Texts& title;
        const AllLanguages::Texts& subtitle;
        tl::Color colour;
    };
    const Banner banner = typeMessage == 1   ? Banner{tables.playLoseTop, tables.playLoseDown, kRed}
                          : typeMessage == 0 ? Banner{tables.playWinTop, tables.playWinDown, kGreen}
                                             : Banner{tables.playBonus, tables.playRoad, kOrange};
    for (const auto& [index, text] :
         {std::pair{0, &banner.title}, std::pair{1, &banner.subtitle}}) {
        const ObjectRef label = Element(panel, index);
        ShowLabel(label, AllLanguages::Text(*text));
        SetColor(label, banner.colour);
    }
    PlayState(panel, "TextEffectBonusRoadRun");
    // Recorded only for a banner that was really shown, because the guard at the top of the next
    // call relies on it.
    oldTypeMessage = typeMessage;
}

// ---- the win/lose banner ----------------------------------------------------------------------

void Modules::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
    const ObjectRef& panel = panelTextEffectWinLose;
    Show(panel, true);
    const AllLanguages& tables = AllLanguages::get();
    const ObjectRef title = Element(panel, 0);
    // Any other type keeps the wording and colour that the title already has.
    if (typeMessage == 1 || typeMessage == 0) {
        MenuLabel::SetText(
            title, AllLanguages::Text(typeMessage == 1 ? tables.playYouLose : tables.playYouWin));
        SetColor(title, typeMessage == 1 ? kRed : kGreen);
    }
    MenuLabel::ApplyFont(title, MenuLabel::FontList::A);

    const ObjectRef bonusLine = Element(panel, 1);
    const ObjectRef coinLine = Element(panel, 2);
    // One condition governs both the two lines and the payment, so coins are never added without
    // being announced. A bonus of 500 with an empty title pays nothing.
    const bool paid = !textTitle.empty() && valueBonus >= 1;
    Show(bonusLine, paid);
    Show(coinLine, paid);
    if (paid) {
        ShowLabel(bonusLine, textTitle);
        ShowLabel(coinLine,
                  "+" + std::to_string(valueBonus) + " " + AllLanguages::Text(tables.playCoins));
        // valueBonus is at least 1 here, so only the upper end needs a limit. Unlike the bonus
        // panel, the amount is paid without rounding.
        totalCoin =
            static_cast<int>(std::min<std::int64_t>(std::int64_t{totalCoin} + valueBonus, INT_MAX));
        SaveCoin();
    }
    PlayState(panel, "TextEffectWinLoseRun");
}

// ---- the goal panels --------------------------------------------------------------------------

void Modules::UpdateValueMissions() {
    tl::GameObject* panel = panelMissions.get();
    if (!panel)
        return;
    // The mission comes from a server record: one out of range shows no icon.
    if (tl::GameObject* icon = panel->findChild("IconMissions")) {
        // The initial index 0 is already out of range while listMissions is empty, so the icon
        // stays hidden until missions are loaded.
        const bool hasIcon =
            indexItemMissions >= 0 && indexItemMissions < static_cast<int>(listMissions.size());
        if (auto* image = icon->getComponent<tl::UiImage>(); image && hasIcon)
            image->show(listMissions[static_cast<size_t>(indexItemMissions)].icon.get());
        icon->setActive(hasIcon);
    }
    MenuLabel::SetText(ObjectRef(panel->findChild("TextMissions")),
                       std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions));
}

void Modules::UpdateValueChallenge() {
    tl::GameObject* panel = panelChallenge.get();
    tl::GameObject* content = panel ? panel->findChild("Content") : nullptr;
    tl::GameObject* first = content ? content->findChild("Text") : nullptr;
    // The first letter is the model for all the others, so without it no word can be built. A
    // missing panel is passed over silently; a panel lacking the letter is logged.
    if (!first) {
        if (panel)
            tl::Log::warning("The challenge panel has no \"Content/Text\" letter");
        return;
    }
    tl::World& world = content->world();
    // Runs from the last child to the first, so a removal cannot shift the children still to be
    // visited.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        if (&content->child(i) != first)
            world.destroy(content->child(i));
    }
    // Only the number of collected letters is used, not their text. With five required and two
    // collected, letters 0 and 1 get the collected colour and 2 to 4 the missing one.
    const size_t collected = listTextColect.size();
    for (size_t i = 0; i < listTextRequire.size(); ++i) {
        tl::GameObject& letter =
            i == 0 ? *first : world.instantiate(*first, content, tl::Placement::local);
        // The first letter may be inactive after an earlier empty word, and its copies may start
        // out the same way.
        letter.setActive(true);
        const ObjectRef label(&letter);
        MenuLabel::SetText(label, listTextRequire[i]);
        SetColor(label, i < collected ? kLetterCollected : kLetterMissing);
    }
    // For an empty word the letter is hidden and not destroyed, so the next call still has its
    // model.
    first->setActive(!listTextRequire.empty());
}
