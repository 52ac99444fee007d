#pragma once
// The timer panel of an active power-up: its icon, a fill that runs down over the power-up's
// duration and, for the hoverboard, the boards left. Panels stand in two columns (even slots
// left, odd slots right, row = slot / 2) and rest on one another as 2D bodies: a panel that
// closes lets the panels above it in its column fall into its place.
//
// The duration is counted in physics steps. The jetpack's and the hoverbike's always run (the
// runner holds its flight while their panel is open); the others stand still while the runner
// flies and outside normal play. Closing the panel ends the sneakers, the magnet, the multiplier
// and the hoverboard on the runner, unless it was closed early by the runner itself.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class UiImage;
}  // namespace tl

class PanelShowUseItem : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PanelShowUseItem";
    static void describe(tl::TypeBuilder<PanelShowUseItem>& type);

    // ---- state ----------------------------------------------------------------------------
    int numberSlot = 0;
    TypeItems codeItemNow = TypeItems::coin;
    Pair timeUseItem{0, 0};  // duration range, seconds
    int totalTime = 0;       // physics steps of this activation
    int runTimeCool = 0;     // physics steps counted
    tl::Handle<tl::UiImage> imgProgressBar;
    bool handleContent = true;

    // The push that settles a new or shifted panel on the one below it.
    static constexpr tl::Vec2 kStackingForce{1, -7000};

    // ---- operations -----------------------------------------------------------------------
    // A fresh duration drawn from `newTime`, counted from now.
    void ResetTime(Pair newTime);
    // Closes at the next physics step; with false the runner's power-up is left alone.
    void RemovePanel(bool handleContentInput);
    void SetClosePanel();
    void DestroyPanel();
    // The power-up starts again: its panel opens again with a fresh duration.
    void Restart();

    // ---- what others read -----------------------------------------------------------------
    // The panels under Modules::containMesItems, in their order.
    static std::vector<PanelShowUseItem*> Panels();
    // A panel of `codeItem` is open.
    static bool IsOpen(TypeItems codeItem);
    // The first free slot for a new panel.
    static int ChooseSlot();
    static void AddForeDown(tl::GameObject& element);

  protected:
    void onStart() override;
    void onPhysicsStep() override;

  private:
    bool CountsNow() const;
    void SetFill(float amount) const;
    bool closing_ = false;
};
