// The panel with the next score to beat: the last friend of the rankings still ahead, with their
// picture and name, or, when no friends' scores have come, the player's own best.

#include <algorithm>
#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/text/case_mapping.h"
#include "platform/ui/image.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"
#include "track/TerrainController.h"

namespace {

constexpr float kCheckEvery = 1.0f;

void Show(const ObjectRef& panel, bool shown) {
    if (panel)
        panel->setActive(shown);
}

tl::UiImage* Avatar(const ObjectRef& panel) {
    tl::GameObject* avatar = panel ? panel->findChild("Avatar") : nullptr;
    return avatar ? avatar->getComponent<tl::UiImage>() : nullptr;
}

}  // namespace

void PageMainGame::CheckAvatarEnemy() {
    if (!Modules::fbHighScore.empty()) {
        Runtime = 0;
        UpdateAvatarEnemy();
        return;
    }
    Runtime += 1;
    if (Runtime > maxTime) {
        Runtime = 0;
        UpdateAvatarEnemy();
        return;
    }
    invoke("CheckAvatarEnemy", kCheckEvery);
}

void PageMainGame::UpdateAvatarEnemy() {
    // An online race shows its opponent instead, on a panel of its own.
    if (Modules::startViewOnline) {
        Show(panelViewEnemy, true);
        return;
    }
    Show(panelHighScoreNow, true);
    Modules::totalScoreNow = Modules::totalScore;
    // The three lists are filled together; a short one bounds the others.
    const size_t friends = std::min(
        {Modules::fbHighScore.size(), Modules::fbNameEnemy.size(), Modules::fbAvatarEnemy.size()});
    if (friends > 0) {
        const size_t last = friends - 1;
        LoadImage(Modules::fbAvatarEnemy[last]);
        MenuLabel::SetText(textHighScore, tl::upperCase(Modules::fbNameEnemy[last]));
        Modules::totalScoreNow = Modules::fbHighScore[last];
        return;
    }
    tl::UiImage* avatar = Avatar(panelHighScoreNow);
    if (Modules::fbMyAvatar) {
        if (avatar)
            avatar->show(Modules::fbMyAvatar.get());
        MenuLabel::SetText(textHighScore, tl::upperCase(Modules::fbName));
        return;
    }
    if (avatar)
        avatar->show(Modules::iconAvatarNull.get());
    MenuLabel::SetText(textHighScore, AllLanguages::Text(AllLanguages::get().playHighScore));
}

void PageMainGame::LoadImage(const std::string& url) {
    // The stream fills the same panel's picture as the run passes friends; its fetch skips
    // "Null", gives up after its time-out and keeps the empty avatar when nothing decodes.
    if (url.empty())
        return;
    if (TerrainController* stream = DialogOpening::FindComponent<TerrainController>(world()))
        stream->LoadImage(url);
}
