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

// What the guide shows at a step: the instruction and the arrow, which points left at 0
// degrees.
struct GuideStep {
    AllLanguages::Texts AllLanguages::*text;
    std::optional<float> arrowDegrees;  // none: the arrow is hidden
};

// What follows each expected move, by the step it was done at.
constexpr std::array kGuideSteps{
    GuideStep{&AllLanguages::playSwipeRight, 180.0f},
    GuideStep{&AllLanguages::playSwipeUp, 270.0f},
    GuideStep{&AllLanguages::playSwipeDown, 90.0f},
    GuideStep{&AllLanguages::playUseHoverboard, std::nullopt},
};

// The challenge panel shows this long once the guide is gone.
constexpr float kHideChallengeAfter = 2.0f;

void ShowGuideStep(const GuideStep& step) {
    tl::GameObject* panel = Modules::panelGameGuide.get();
    if (!panel)
        return;
    if (const tl::GameObject* label = panel->findChild("TextGuide")) {
        if (auto* text = label->getComponent<tl::Text>())
            text->setText(AllLanguages::Text(AllLanguages::get().*step.text));
    }
    if (tl::GameObject* arrow = panel->findChild("ArrowGuide")) {
        arrow->setActive(step.arrowDegrees.has_value());
        if (step.arrowDegrees)
            arrow->transform().setLocalEulerAngles({0, 0, *step.arrowDegrees});
    }
}

}  // namespace

bool HeroController::GuideRuns() {
    return Modules::gameGuide == "YES";
}

void HeroController::ShowFirstGuideStep() {
    ShowGuideStep({&AllLanguages::playSwipeLeft, 0.0f});
}

bool HeroController::AdvanceGuide(int step) {
    if (!GuideRuns() || Modules::stepGuide != step || step < 0 ||
        step >= static_cast<int>(kGuideSteps.size())) {
        return false;
    }
    Modules::stepGuide = step + 1;
    ShowGuideStep(kGuideSteps[static_cast<size_t>(step)]);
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
