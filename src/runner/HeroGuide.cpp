// The first-run guide: each expected move, done at its step, moves the guide on and shows the
// next instruction in the player's language, with the arrow turned to point the way.

#include <array>
#include <optional>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "run/PageMainGame.h"
#include "runner/HeroController.h"

namespace {

// What the guide shows once the move of its step is done. The arrow points left at 0 degrees.
struct GuideStep {
    AllLanguages::Texts AllLanguages::*text;
    std::optional<float> arrowDegrees;  // none: the arrow is hidden
};

constexpr std::array kGuideSteps{
    GuideStep{&AllLanguages::playSwipeRight, 180.0f},
    GuideStep{&AllLanguages::playSwipeUp, 270.0f},
    GuideStep{&AllLanguages::playSwipeDown, 90.0f},
    GuideStep{&AllLanguages::playUseHoverboard, std::nullopt},
};

// The challenge panel shows this long once the guide is gone.
constexpr float kHideChallengeAfter = 2.0f;

}  // namespace

bool HeroController::GuideRuns() {
    return Modules::gameGuide == "YES";
}

bool HeroController::AdvanceGuide(int step) {
    if (!GuideRuns() || Modules::stepGuide != step || step < 0 ||
        step >= static_cast<int>(kGuideSteps.size())) {
        return false;
    }
    Modules::stepGuide = step + 1;
    tl::GameObject* panel = Modules::panelGameGuide.get();
    if (!panel)
        return true;
    const GuideStep& next = kGuideSteps[static_cast<size_t>(step)];
    if (const tl::GameObject* label = panel->findChild("TextGuide")) {
        if (auto* text = label->getComponent<tl::Text>())
            text->setText(AllLanguages::Text(AllLanguages::get().*next.text));
    }
    if (tl::GameObject* arrow = panel->findChild("ArrowGuide")) {
        arrow->setActive(next.arrowDegrees.has_value());
        if (next.arrowDegrees)
            arrow->transform().setLocalEulerAngles({0, 0, *next.arrowDegrees});
    }
    return true;
}

void HeroController::RemoveGuide() {
    if (tl::GameObject* panel = Modules::panelGameGuide.get())
        panel->setActive(false);
    if (!Modules::dataMissionsUse.empty() && Modules::panelMissions)
        Modules::panelMissions->setActive(true);
    if (!Modules::dataChallengeUse.empty() && Modules::panelChallenge) {
        Modules::panelChallenge->setActive(true);
        const tl::GameObject* root = Modules::containMainGame.get();
        if (auto* page = root ? root->getComponentInChildren<PageMainGame>(true) : nullptr)
            page->invoke("AudoHideChallenge", kHideChallengeAfter);
    }
}
