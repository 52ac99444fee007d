// The run's interface pieces the state block drives: the timer panels of active power-ups and
// the lock of the head-start buttons.

#include <string>

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "run/ButtonItemBuy.h"
#include "run/MenuLabel.h"
#include "run/PanelShowUseItem.h"

namespace {

// The height of a row of timer panels; each column starts where its template stands.
constexpr float kRowHeight = 60;

}  // namespace

void Modules::SetAllowHoverbike(bool valueSet) {
    if (allowUseHoverbike == valueSet)
        return;
    allowUseHoverbike = valueSet;
    const tl::GameObject* container = containButtonBuy.get();
    if (!container)
        return;
    for (int i = 0; i < container->childCount(); ++i) {
        const auto* button = container->child(i).getComponent<ButtonItemBuy>();
        if (button && button->codeItem == ButtonItemBuy::kHeadStart)
            button->ShowLock(!valueSet);
    }
}

void Modules::SetPanelShowItem(TypeItems codeItem, const Picture& icon) {
    for (PanelShowUseItem* panel : PanelShowUseItem::Panels()) {
        if (panel->codeItemNow == codeItem) {
            panel->Restart();
            return;
        }
    }
    const int slot = PanelShowUseItem::ChooseSlot();
    const bool left = slot % 2 == 0;
    const ObjectRef& source = left ? panelShowEatItemsLeft : panelShowEatItemsRight;
    tl::GameObject* container = containMesItems.get();
    if (!source || !container)
        return;
    tl::GameObject& panel = container->world().instantiate(*source, container);
    const tl::Vec3 column = source->transform().localPosition();
    panel.transform().setLocalPosition(
        {column.x, column.y + static_cast<float>(slot / 2) * kRowHeight, 0});
    auto& timer = panel.addComponent<PanelShowUseItem>();
    timer.numberSlot = slot;
    timer.codeItemNow = codeItem;
    // Drawn at once, so an early end in the same frame is not undone when the panel starts.
    timer.ResetTime(GetTimeItemUse(codeItem));
    if (tl::GameObject* shown = panel.findChild("Icon")) {
        if (auto* image = shown->getComponent<tl::UiImage>())
            image->show(icon.get());
    }
    if (tl::GameObject* fill = panel.findChild("RunTime")) {
        if (auto* image = fill->getComponent<tl::UiImage>())
            image->fillAmount = 1;
    }
    MenuLabel::SetText(ObjectRef(panel.findChild("Number")),
                       codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : "");
    panel.setActive(true);
    if (auto* animator = panel.getComponent<tl::StateAnimator>())
        animator->setTrigger("TriOpen");
}
