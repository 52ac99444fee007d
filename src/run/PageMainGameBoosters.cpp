// The run's booster buttons: one for the head starts and one for the score boosters owned,
// stacked from the bottom of their container, created when the run begins.

#include <string>
#include <string_view>

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "run/ButtonItemBuy.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"

namespace {

// The second button stands this far above the first.
constexpr float kSecondButtonY = 120;

}  // namespace

void PageMainGame::CreateButtonItemBuys() {
    const bool headStart = Modules::totalHeadStart > 0;
    if (headStart) {
        CallButtonItemBuy(0, 0, Modules::iconHeadStart, Modules::totalHeadStart,
                          ButtonItemBuy::kHeadStart);
    }
    if (Modules::totalScoreBooster >= 1) {
        CallButtonItemBuy(0, headStart ? kSecondButtonY : 0, Modules::iconScoreBooster,
                          Modules::totalScoreBooster, ButtonItemBuy::kScoreBooster);
    }
    // The runner frees the head start once it is clear of ceilings.
    Modules::SetAllowHoverbike(false);
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const Picture& iconButton,
                                     int totalTime, std::string_view codeItem) {
    tl::GameObject* container = Modules::containButtonBuy.get();
    const tl::GameObject* source = panelShowBuyItems.get();
    if (!container || !source)
        return;
    tl::GameObject& button = world().instantiate(*source, container, tl::Placement::local);
    button.transform().setLocalPosition({pointX, pointY, 0});
    // The template may carry the component already, its button bound to it.
    auto* buy = button.getComponent<ButtonItemBuy>();
    if (!buy)
        buy = &button.addComponent<ButtonItemBuy>();
    buy->codeItem = std::string(codeItem);
    if (tl::GameObject* icon = button.findChild("Icon")) {
        if (auto* image = icon->getComponent<tl::UiImage>())
            image->show(iconButton.get());
    }
    MenuLabel::SetText(ObjectRef(button.findChild("Number")), std::to_string(totalTime));
    button.setActive(true);
    if (auto* animator = button.getComponent<tl::StateAnimator>())
        animator->setTrigger("TriOpen");
}

void PageMainGame::ReCreateButtonItemBuys() {
    if (tl::GameObject* container = Modules::containButtonBuy.get()) {
        for (int i = container->childCount() - 1; i >= 0; --i)
            world().destroy(container->child(i));
    }
    CreateButtonItemBuys();
}
