/*
 * Reports what the first PageMainGame found in the world has on screen, as JSON. Two tables of
 * member pointers decide which of its fields count as pages and which as dialogs; shown() reads
 * each field through them, drops the hidden ones and has collectTexts() gather the labels beneath
 * the rest. The toast comes from the UiSystem instead, so it is reported even when there is no
 * page.
 */
#include "app/ui_dump.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/PageMainGame.h"

namespace tl {
namespace {

// Member pointers rather than objects, so the table stays constant and applies to whichever page
// findPage() returns.
constexpr std::array kPages{
    &PageMainGame::containMainGame,    &PageMainGame::containHeroConstruct,
    &PageMainGame::containAchievement, &PageMainGame::containShopItem,
    &PageMainGame::containHighScore,   &PageMainGame::containOpenBox,
    &PageMainGame::containUIMenu,      &PageMainGame::containUIPlay,
};

constexpr std::array kDialogs{
    &PageMainGame::mesSaveMeBox,    &PageMainGame::mesPauseGame,     &PageMainGame::mesCountTime,
    &PageMainGame::mesNotEnoughKey, &PageMainGame::mesSetting,       &PageMainGame::getSkisBox,
    &PageMainGame::getKeysBox,      &PageMainGame::missionsBox,      &PageMainGame::challengeBox,
    &PageMainGame::listLanguageBox, &PageMainGame::rateBox,          &PageMainGame::shareFBBox,
    &PageMainGame::inviteFBBox,     &PageMainGame::networkBox,       &PageMainGame::roomBox,
    &PageMainGame::bonusFirstBox,   &PageMainGame::findOpponentsBox, &PageMainGame::resultOnlineBox,
    &PageMainGame::socialMediabox,
};

// Shown labels below `object`, by their path relative to it; a nested page or canvas that is
// reported on its own is still included, since it shows inside this one.
void collectTexts(const GameObject& object, const std::string& prefix, nlohmann::json& out) {
    for (int i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        // A hidden child ends the walk for its whole branch, since nothing below it can be active
        // in the hierarchy.
        if (!child.activeInHierarchy())
            continue;
        // A direct child is keyed by its own name, and a child Title of Panel by Panel/Title.
        // Siblings of the same name share a key, so the later label's text is kept.
        const std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        if (const Text* label = child.getComponent<Text>(); label && label->isActiveAndEnabled())
            out[path] = label->text();
        collectTexts(child, path, out);
    }
}

nlohmann::json shown(const PageMainGame& page, auto list) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto member : list) {
        const ObjectRef& object = page.*member;
        // An unset field is treated like a hidden object; the null test has to come first because
        // the second test dereferences it.
        if (!object || !object->activeInHierarchy())
            continue;
        nlohmann::json texts = nlohmann::json::object();
        // The walk starts at the children, so a label on the object itself is not listed. An
        // object with no shown labels still gets an entry, with empty texts.
        collectTexts(*object, "", texts);
        out[object->path()] = {{"texts", std::move(texts)}};
    }
    return out;
}

const PageMainGame* findPage(const World& world) {
    for (const auto& root : world.roots()) {
        if (const auto* page = root->getComponentInChildren<PageMainGame>(true))
            return page;
    }
    return nullptr;
}

}  // namespace

nlohmann::json dumpUi(const World& world) {
    UiSystem* ui = world.system<UiSystem>();
    const std::string toast = ui ? std::string(ui->toasts().current()) : std::string();
    const PageMainGame* page = findPage(world);
    if (!page) {
        // Keeps the same three keys as the normal result, so a reader of the dump can rely on
        // them.
        return {{"pages", nlohmann::json::object()},
                {"dialogs", nlohmann::json::object()},
                {"toast", toast}};
    }
    return {{"pages", shown(*page, kPages)}, {"dialogs", shown(*page, kDialogs)}, {"toast", toast}};
}

}  // namespace tl
