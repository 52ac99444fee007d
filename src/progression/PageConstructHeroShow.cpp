// The runner page's entry shown in the large preview, and buying or choosing it.

#include <algorithm>
#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/base/log.h"
#include "platform/base/rounding.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/PageConstructHero.h"
#include "progression/PageConstructHeroTabs.h"
#include "run/MenuLabel.h"
#include "runner/HeroController.h"

namespace {

// How long a refusal stays on the buy button before the tab's reset operation is due.
constexpr float kRefusalSeconds = 1;

bool Owned(const PageTab& tab, const std::string& code) {
    const std::vector<std::string>& owned = tab.unlocked();
    return std::find(owned.begin(), owned.end(), code) != owned.end();
}

// A price as charged: whole coins, never below nothing.
int PriceOf(const CatalogueEntry& entry) {
    // A cost of 99.6 is charged as 100 and a cost of -5 as 0. ShowEntry and BuyOrChoose both use
    // this, so the price shown is the price taken.
    return std::max(tl::roundToInt(entry.cost), 0);
}

// The buy button's coin shows beside a price, not beside "SELECTED" or "UNLOCKED".
bool IsPrice(const std::string& text) {
    // Only digits make a price: "2500" does, while an empty text or a refusal message does not.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The page writes the buy button's text only through here, so the coin beside it always fits the
// text.
void SetValue(const ObjectRef& label, const std::string& text) {
    MenuLabel::SetText(label, text);
    const tl::GameObject* button = label ? label->parent() : nullptr;
    if (tl::GameObject* coin = button ? button->findChild("Coin") : nullptr)
        coin->setActive(IsPrice(text));
}

// The buy button's face: the image of the button its text sits on.
tl::UiImage* FaceOf(const ObjectRef& label) {
    tl::GameObject* button = label ? label->parent() : nullptr;
    return button ? button->getComponent<tl::UiImage>() : nullptr;
}

void ShowBadge(const ObjectRef& badge, const std::string& sprite) {
    if (auto* image = badge ? badge->getComponent<tl::UiImage>() : nullptr) {
        image->setSprite(sprite);
        image->color.a = sprite.empty() ? 0.0f : 1.0f;
    }
}

}  // namespace

// ---- the entry shown --------------------------------------------------------------------------

void PageConstructHero::ButtonHeroClick(std::string_view codeHero) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Stored before the load, which reads the code from this field and not from an argument.
    codeHeroChoose = std::string(codeHero);
    LoadHeroChoose();
    ResetButtonListHero(codeHero);
}

void PageConstructHero::ButtonSkisClick(std::string_view codeSkis) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    codeSkisChoose = std::string(codeSkis);
    LoadSkisChoose();
    ResetButtonListSkis(codeSkis);
}

// Replaces the preview with a new copy of the chosen runner, fills in the labels and plays its
// voice line. The copy is always new, so whatever LoadSkisChoose did to the old one, such as its
// pose, board and hidden parts, is gone.
void PageConstructHero::LoadHeroChoose() {
    tl::World& world = this->world();
    if (heroChooseShow)
        world.destroy(*heroChooseShow);
    // Cleared before the early return below, so the page never holds on to the destroyed preview
    // when there is no entry to show.
    heroChooseShow.reset();
    const std::vector<ObjectRef>& list = kRunnerTab.list();
    const int index = HeroCatalogue::IndexOf(list, codeHeroChoose, kRunnerTab.entry);
    if (index < 0 || !list[static_cast<size_t>(index)])
        return;
    const tl::GameObject& entry = *list[static_cast<size_t>(index)];
    // Index and code are both taken from the entry found, so the entry that BuyOrChoose sells is
    // the one on show.
    indexChooseHero = index;
    codeHeroChoose = HeroCatalogue::Runner(entry).code;

    tl::GameObject& preview = world.instantiate(entry, pointShowHero, tl::Quat::euler({0, 180, 0}),
                                                Modules::containHeroConstruct.get());
    preview.transform().setLocalScale(scaleShowHero);
    preview.setActive(true);
    SetLayerRecursively(&preview, "MCG-Hero");
    if (auto* hero = preview.getComponent<HeroController>()) {
        hero->SetupShowMenu(2);
        hero->CallAniMenu(hero->aniActionMenu, 1, true);
    }
    heroChooseShow = &preview;
    ShowEntry(kRunnerTab, entry);

    // Static, so the empty clip used for a runner without a voice line outlives the call.
    static const SoundClip kSilence;
    PlayAudioHero(HeroCatalogue::At(audioHero, index, kSilence));
}

// Keeps the runner already on show and only changes its board, so clicking through the boards does
// not load the runner again.
void PageConstructHero::LoadSkisChoose() {
    const std::vector<ObjectRef>& list = kBoardTab.list();
    const int index = HeroCatalogue::IndexOf(list, codeSkisChoose, kBoardTab.entry);
    if (index < 0 || !list[static_cast<size_t>(index)])
        return;
    const tl::GameObject& board = *list[static_cast<size_t>(index)];
    indexChooseSkis = index;
    codeSkisChoose = HeroCatalogue::Board(board).code;
    // LoadHeroChoose also writes the runner's own labels and plays the voice line; the board's
    // labels follow after it.
    if (!heroChooseShow)
        LoadHeroChoose();
    // Comes before the check for a rider, so the description and price are right even when there
    // is no runner to show.
    ShowEntry(kBoardTab, board);
    if (!heroChooseShow)
        return;

    // The runner of the other tab rides the board.
    tl::GameObject& rider = *heroChooseShow;
    // Overrides the place, size and turn LoadHeroChoose gave the runner; they last until that
    // method makes the next copy.
    rider.transform().setPosition(pointShowSkis);
    rider.transform().setLocalScale(scaleShowSkis);
    rider.transform().setRotation(tl::Quat::euler({20, 180, 0}));
    HeroController* hero = rider.getComponent<HeroController>();
    if (hero) {
        // This is the catalogue's own board, not a copy, and the cast removes its const. A change
        // made through mySkis would therefore reach every later use of that entry.
        hero->mySkis = &const_cast<tl::GameObject&>(board);
        hero->CallAniMenu(hero->aniRunSkis, 1, true);
    }
    // The rider is reused from board to board, so the earlier board has to come off before the
    // next one goes on.
    Modules::RemoveModelUseItem(&rider, "Skis");
    Modules::SetModelUseItem(&rider, hero ? hero->codeBody : "N01", &board, "Skis", true);
    if (hero) {
        // The parts the runner lists for this are hidden while it rides; they show again with the
        // next copy LoadHeroChoose makes.
        for (const ObjectRef& part : hero->listObjectHide) {
            if (part)
                part->setActive(false);
        }
    }
}

void PageConstructHero::ShowEntry(const PageTab& tab, const tl::GameObject& entry) {
    const CatalogueEntry shown = tab.entry(entry);
    ShowBadge(this->*tab.iconSale, shown.iconSale);
    const AllLanguages& tables = AllLanguages::get();
    const AllLanguages::TextList& info = tables.*tab.info;
    static const AllLanguages::Texts kNoText{};
    const ObjectRef& note = this->*tab.textNote;
    MenuLabel::SetFont(note, AllLanguages::FontB(Modules::indexLanguage));
    MenuLabel::SetText(note, AllLanguages::Text(HeroCatalogue::At(info, shown.note, kNoText)));

    std::string value = std::to_string(PriceOf(shown));
    // The choice is tested first because a chosen entry is normally owned too and would otherwise
    // read as unlocked. Of three entries, the one in use shows the selected text, another owned
    // one the unlocked text, and the third its price.
    if (shown.code == tab.chosen())
        value = AllLanguages::Text(tables.heroSelected);
    else if (Owned(tab, shown.code))
        value = AllLanguages::Text(tables.heroUnlocked);
    // A refusal on display keeps its text; the new one comes back when it ends.
    this->*tab.valueOrigin = value;
    if (!(this->*tab.showError))
        SetValue(this->*tab.textValue, value);
}

// ---- buying and choosing ----------------------------------------------------------------------

void PageConstructHero::ButtonCoinHeroClick() {
    BuyOrChoose(kRunnerTab);
}

void PageConstructHero::ButtonCoinSkisClick() {
    BuyOrChoose(kBoardTab);
}

void PageConstructHero::BuyOrChoose(const PageTab& tab) {
    // Clicks during a refusal are ignored, so repeated clicking does not prolong it or replay the
    // sound.
    if (this->*tab.showError)
        return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const std::vector<ObjectRef>& list = tab.list();
    // The index of the entry last shown in this tab, set by LoadHeroChoose or LoadSkisChoose.
    const int index = this->*tab.indexChoose;
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)])
        return;
    const CatalogueEntry entry = tab.entry(*list[static_cast<size_t>(index)]);
    const AllLanguages& tables = AllLanguages::get();
    // An owned entry skips the payment and is only chosen. For a new one the coins must cover the
    // price: 500 coins buy an entry at 500 and leave 0, while 499 lead to the refusal and nothing
    // changes.
    if (!Owned(tab, entry.code)) {
        const int price = PriceOf(entry);
        if (Modules::totalCoin < price) {
            ShowMessageError(tab, AllLanguages::Text(tables.heroNotEnough));
            return;
        }
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
        tab.unlocked().push_back(entry.code);
        tab.saveUnlocked();
    }
    // Bought or owned, it is the choice from now on, kept at the next start.
    tab.chosen() = entry.code;
    tab.saveChosen();
    const std::string& selected = AllLanguages::Text(tables.heroSelected);
    // Also kept as the text to return to, so a later refusal does not bring the old price back.
    this->*tab.valueOrigin = selected;
    SetValue(this->*tab.textValue, selected);
    // Play rebuilds the menu with the new choice instead of starting at once.
    Modules::statusGame = StatusGame::over;
}

void PageConstructHero::ShowMessageErrorHero(const std::string& textError) {
    ShowMessageError(kRunnerTab, textError);
}

void PageConstructHero::ShowMessageErrorSkis(const std::string& textError) {
    ShowMessageError(kBoardTab, textError);
}

void PageConstructHero::ShowMessageError(const PageTab& tab, const std::string& textError) {
    const ObjectRef& value = this->*tab.textValue;
    if (tl::UiImage* face = FaceOf(value)) {
        // Noted only when no refusal is showing. A second message in a row would otherwise record
        // the dark error face as the normal one, and the button would stay dark.
        if (!(this->*tab.showError))
            this->*tab.faceOrigin = face->color;
        face->color = colorErrorFace;
    }
    this->*tab.showError = true;
    SetValue(value, textError);
    if (auto* text = value ? value->getComponent<tl::Text>() : nullptr)
        text->color = colorError;
    // The earlier timer is dropped, so a message that replaces another still gets its full time.
    cancelInvoke(tab.resetOperation);
    invoke(tab.resetOperation, kRefusalSeconds);
}

void PageConstructHero::ResetValueOriginHero() {
    ResetValueOrigin(kRunnerTab);
}

void PageConstructHero::ResetValueOriginSkis() {
    ResetValueOrigin(kBoardTab);
}

// Ends a refusal by putting back text, text colour and face. The text comes from valueOrigin,
// which ShowEntry keeps up to date meanwhile, so if the player moved on to another entry, that
// entry's value appears.
void PageConstructHero::ResetValueOrigin(const PageTab& tab) {
    const ObjectRef& value = this->*tab.textValue;
    SetValue(value, this->*tab.valueOrigin);
    if (auto* text = value ? value->getComponent<tl::Text>() : nullptr)
        text->color = this->*tab.colorOrigin;
    // The face colour is noted only when a refusal starts, so without one there is nothing valid
    // to put back. The flag is therefore cleared last.
    if (tl::UiImage* face = FaceOf(value); face && this->*tab.showError)
        face->color = this->*tab.faceOrigin;
    this->*tab.showError = false;
}
