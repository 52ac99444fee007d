// The menu's hoverboard and key counters: totals earned while on the menu fly in as "+N".

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"

namespace {

// How long the "+N" effect stays, and the delay before the counter takes the new total.
constexpr float kEffectSeconds = 0.3f;

// Shows the change of `total` since `shown` under `parent` and names the update to call.
bool ShowChange(int total, int& shown, const ObjectRef& parent) {
    if (total == shown)
        return false;
    // Placed at the counter itself: the effect's position is local to its parent.
    Modules::ShowPanelEffectAddPoint(total - shown, {0, 0, 0}, parent.get(), kEffectSeconds);
    shown = total;
    return true;
}

}  // namespace

void PageMainGame::EffectAddSkisKeys() {
    if (Modules::statusGame != StatusGame::menu)
        return;
    if (ShowChange(Modules::totalSkis, oldValueSkis, parentSkis))
        invoke("UpdateNewTotalSkis", kEffectSeconds);
    if (ShowChange(Modules::totalKey, oldValueKeys, parentKey))
        invoke("UpdateNewTotalKey", kEffectSeconds);
}

void PageMainGame::UpdateNewTotalSkis() {
    MenuLabel::SetText(textSkis, std::to_string(Modules::totalSkis));
}

void PageMainGame::UpdateNewTotalKey() {
    MenuLabel::SetText(textKey, std::to_string(Modules::totalKey));
}

void PageMainGame::UpdateKeys() {
    MenuLabel::SetText(textTotalKeySave, std::to_string(Modules::totalKey));
}

void PageMainGame::UpdateNeedKeys(int total) {
    MenuLabel::SetText(textNeedKeys, AllLanguages::Text(AllLanguages::get().playKeyNeed) + " " +
                                         std::to_string(total));
}
