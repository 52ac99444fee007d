/*
 * Runs the mystery-box page as a small state machine held in two flags: allowTap says whether a
 * tap counts, openDone whether the current box has given its reward. CallStart sets up a closed
 * box, the first accepted tap starts the opening and schedules two delayed operations, and
 * CreateItemBonus draws, grants and shows the reward and uses up one box. The following tap either
 * goes back to CallStart or leaves the page. Boxes, coins and keys are counted in Modules, and the
 * copies made for one box are destroyed before those for the next are made.
 */
#include "progression/PageOpenMysteryBox.h"

#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/animation/state_animator.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"
#include "platform/input/input_system.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "progression/ItemBonusInformation.h"
#include "progression/MysteryBoxReward.h"
#include "progression/PageNavigation.h"
#include "run/MenuLabel.h"

namespace {

// With the default timeCreateItem of 0.5 s, the opened box is removed 0.1 s before the reward
// appears.
constexpr float kBoxGoesAfter = 0.4f;
// Counted from the opening tap, not from the reward. It must stay longer than timeCreateItem:
// openDone turns true only in CreateItemBonus, so a tap let through earlier would count as another
// opening.
constexpr float kTapLock = 1.0f;

// Takes the reference itself so that the caller's field is emptied too, and a second call on it
// does nothing.
void Destroy(ObjectRef& object) {
    if (object)
        object->world().destroy(*object);
    object.reset();
}

void Fire(const ObjectRef& object, std::string_view trigger) {
    if (auto* animator = object ? object->getComponent<tl::StateAnimator>() : nullptr)
        animator->setTrigger(trigger);
}

void Show(const ObjectRef& object, bool shown) {
    if (object)
        object->setActive(shown);
}

// Entry `index` of a prize table in the current language; "" outside the table.
std::string Entry(const AllLanguages::TextList& table, int index) {
    // The index can come from a template's indexInfo, which is editor data, so it is checked
    // against the table as loaded.
    if (index < 0 || index >= static_cast<int>(table.size()))
        return {};
    return AllLanguages::Text(table[static_cast<size_t>(index)]);
}

}  // namespace

void ItemBonusInformation::describe(tl::TypeBuilder<ItemBonusInformation>& type) {
    type.field("codeItem", &ItemBonusInformation::codeItem)
        .field("indexInfo", &ItemBonusInformation::indexInfo)
        .field("valueItem", &ItemBonusInformation::valueItem);
}

void PageOpenMysteryBox::describe(tl::TypeBuilder<PageOpenMysteryBox>& type) {
    type.field("listItemBonus", &PageOpenMysteryBox::listItemBonus)
        .field("containItemBonus", &PageOpenMysteryBox::containItemBonus)
        .field("mysteryBox", &PageOpenMysteryBox::mysteryBox)
        .field("effectExplosion", &PageOpenMysteryBox::effectExplosion)
        .field("effectAura", &PageOpenMysteryBox::effectAura)
        .field("textKey", &PageOpenMysteryBox::textKey)
        .field("textCoin", &PageOpenMysteryBox::textCoin)
        .field("textBox", &PageOpenMysteryBox::textBox)
        .field("textStatus", &PageOpenMysteryBox::textStatus)
        .field("textTitleItem", &PageOpenMysteryBox::textTitleItem)
        .field("textNoteItem", &PageOpenMysteryBox::textNoteItem)
        .field("timeCreateItem", &PageOpenMysteryBox::timeCreateItem);
    // These names are looked up as strings: TapScene schedules "CreateItemBonus" and
    // "AllowClickTap", and PageNavigation::OpenPage calls "CallStart". Renaming one means changing
    // its callers as well.
    type.operation("CallStart", &PageOpenMysteryBox::CallStart)
        .operation("TapScene", &PageOpenMysteryBox::TapScene)
        .operation("CreateItemBonus", &PageOpenMysteryBox::CreateItemBonus)
        .operation("AllowClickTap", &PageOpenMysteryBox::AllowClickTap);
}

void PageOpenMysteryBox::Open(const ObjectRef& callerPage) {
    const ObjectRef& page = Modules::containOpenBox;
    if (!page) {
        tl::Log::warning("No mystery-box page in the scene");
        return;
    }
    page->setActive(true);
    Show(callerPage, false);
    if (tl::GameObject* camera = page->findChild("MainCamera")) {
        if (auto* box = camera->getComponent<PageOpenMysteryBox>())
            box->CallStart();
    }
}

// ---- one closed box ---------------------------------------------------------------------------

void PageOpenMysteryBox::CallStart() {
    // Both flags are reset here because this runs for every further box, not just when the page
    // opens.
    openDone = false;
    allowTap = true;
    MenuLabel::SetText(textKey, std::to_string(Modules::totalKey));
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    MenuLabel::SetText(textBox, std::to_string(Modules::totalMysteryBox));

    tl::World& world = this->world();
    tl::GameObject* holder = Modules::containOpenBox.get();
    // Replaces the copy left from the previous box, so repeated calls don't pile up objects under
    // the page. With no template the field simply stays empty, which the later steps check for.
    const auto copyUnderPage = [&](ObjectRef& use, const ObjectRef& source) {
        Destroy(use);
        if (!source)
            return;
        tl::GameObject& copy = world.instantiate(*source, holder, tl::Placement::local);
        copy.setActive(true);
        use = &copy;
    };
    copyUnderPage(mysteryBoxUse, mysteryBox);
    copyUnderPage(effectAuraUse, effectAura);
    Destroy(itemBonus);

    Show(textTitleItem, false);
    Show(textNoteItem, false);
    MenuLabel::SetFont(textStatus, AllLanguages::FontA(Modules::indexLanguage));
    MenuLabel::SetText(textStatus, AllLanguages::Text(AllLanguages::get().otherTapOpen));
}

// ---- taps -------------------------------------------------------------------------------------

void PageOpenMysteryBox::onFrame() {
    // The back button acts as a tap, so it obeys the same lock and can't leave the page in the
    // middle of an opening.
    if (const auto* input = world().system<tl::InputSystem>(); input && input->backPressed())
        TapScene();
}

void PageOpenMysteryBox::TapScene() {
    if (!allowTap)
        return;
    if (!openDone) {
        // Locked before anything is started, so a second tap can't schedule a second reward for
        // the same box.
        allowTap = false;
        Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
        Fire(mysteryBoxUse, "TriOpen");
        if (mysteryBoxUse)
            world().destroy(*mysteryBoxUse, kBoxGoesAfter);
        if (effectExplosion) {
            tl::GameObject& burst = world().instantiate(*effectExplosion, tl::Vec3{0, 0, 0},
                                                        tl::Quat::identity(), nullptr);
            burst.setActive(true);
        }
        // Both delays start now. With the defaults the reward appears at 0.5 s and taps count
        // again at 1.0 s, leaving the reward on screen for at least half a second.
        invoke("CreateItemBonus", timeCreateItem);
        invoke("AllowClickTap", kTapLock);
        return;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // CreateItemBonus has already taken the opened box off the total. Starting with 2 boxes, the
    // first reward leaves 1 and this tap prepares the next box; the second leaves 0 and the tap
    // leaves the page.
    if (Modules::totalMysteryBox >= 1) {
        CallStart();
        return;
    }
    LeavePage();
}

void PageOpenMysteryBox::LeavePage() const {
    const std::string& next = Modules::nextPageOpenBox;
    if (next == "ShowAchievement") {
        PageNavigation::OpenPage(Modules::containAchievement);
    } else if (next == "ShopItems") {
        PageNavigation::OpenPage(Modules::containShopItem);
    } else {
        // A page this game does not know would leave the player on an empty screen: home.
        tl::Log::warning("Mystery box: no page \"" + next + "\" to return to; going home");
        PageNavigation::GoHome(Modules::containOpenBox);
    }
    Show(Modules::containOpenBox, false);
}

void PageOpenMysteryBox::AllowClickTap() {
    allowTap = true;
}

// ---- the reward -------------------------------------------------------------------------------

void PageOpenMysteryBox::CreateItemBonus() {
    if (auto* glow = effectAuraUse ? effectAuraUse->getComponent<tl::StateAnimator>() : nullptr) {
        glow->resetTrigger("TriOpen");
        glow->setTrigger("TriOpen");
    }
    // Setting drawReward fixes which kind is drawn; the amount further down still comes from
    // tl::Random.
    const int r = drawReward ? drawReward() : tl::Random::range(0, 100);
    const MysteryBoxReward::Kind kind = MysteryBoxReward::KindOf(r);
    // The kind's number doubles as the index into listItemBonus, so the order of the templates
    // must match the order of the enum.
    const int index = static_cast<int>(kind);

    Destroy(itemBonus);
    const ItemBonusInformation* info = nullptr;
    if (index < static_cast<int>(listItemBonus.size()) &&
        listItemBonus[static_cast<size_t>(index)]) {
        tl::GameObject& copy = world().instantiate(*listItemBonus[static_cast<size_t>(index)],
                                                   containItemBonus.get(), tl::Placement::local);
        copy.transform().setLocalPosition({0, 0, 0});
        copy.transform().setLocalRotation(tl::Quat::identity());
        copy.setActive(true);
        itemBonus = &copy;
        info = copy.getComponent<ItemBonusInformation>();
    } else {
        // The opening still runs to its end without a template: the range falls back to 0..0, the
        // box is used up and openDone is set, so the player isn't stuck here.
        tl::Log::warning("Mystery box: no reward template for kind " + std::to_string(index));
    }
    Fire(containItemBonus, "TriOpen");

    const tl::Vec2 range = info ? info->valueItem : tl::Vec2{0, 0};
    // valueItem holds the lowest amount in x and the highest in y. The draw is fractional and then
    // rounded, so 3.6 drawn from 2 to 5 gives 4.
    const int drawn = tl::roundToInt(tl::Random::range(range.x, range.y));
    // The amount Grant returns is what gets displayed, not the drawn one. The totals are read only
    // after this call so the labels show the new values.
    const int amount = MysteryBoxReward::Grant(kind, drawn);
    if (kind == MysteryBoxReward::Kind::coins)
        MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    else if (kind == MysteryBoxReward::Kind::keys)
        MenuLabel::SetText(textKey, std::to_string(Modules::totalKey));
    ShowReward(info, index, amount);

    Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
    MenuLabel::SetText(textStatus, AllLanguages::Text(AllLanguages::get().otherTapContinue));
    // From here on a tap means "continue", though it still has to wait for AllowClickTap.
    openDone = true;
}

void PageOpenMysteryBox::ShowReward(const ItemBonusInformation* info, int kind, int amount) {
    const AllLanguages& tables = AllLanguages::get();
    // A reward without its information component uses its kind as the table row.
    const int row = info ? info->indexInfo : kind;
    const bool items = MysteryBoxReward::CountsItems(static_cast<MysteryBoxReward::Kind>(kind));
    Show(textTitleItem, true);
    Show(textNoteItem, true);
    MenuLabel::SetFont(textTitleItem, AllLanguages::FontA(Modules::indexLanguage));
    // An amount of 2 reads "2x " and the name for kinds counted as items, and "2 " and the name
    // for the others.
    MenuLabel::SetText(textTitleItem, std::to_string(amount) + (items ? "x" : "") + " " +
                                          Entry(tables.otherNameItemBonus, row));
    MenuLabel::SetFont(textNoteItem, AllLanguages::FontB(Modules::indexLanguage));
    MenuLabel::SetText(textNoteItem, Entry(tables.otherInfoItemBonus, row));
}
