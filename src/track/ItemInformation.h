#pragma once
// A collectible or marker on a terrain block, or a piece of the sky trail: its kind (a coin, a
// key, a power-up, a mission token, a challenge letter, a gate, a tunnel's start or end), the
// chance it appears when its block is laid and what stands in for it otherwise, and the model
// it shows, turning about the vertical axis.
//
// Each time its block is laid it decides afresh whether it appears (CallStart). A coin (its
// children are what shows of it) and anything hung high for a flying runner appear hidden and
// wait until the runner comes near. A challenge letter carries the next letter still needed, and
// a mission token the model of the mission in progress; with no mission or challenge in progress,
// or a record naming a model that does not exist, they stay hidden.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ItemInformation : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ItemInformation";
    static void describe(tl::TypeBuilder<ItemInformation>& type);

    // ---- editor values --------------------------------------------------------------------
    TypeItems typeItem = TypeItems::coin;
    // Chance in percent that it appears when its block is laid.
    int percentShow = 100;
    // Shown instead when it does not appear; lives among the block's substitutes.
    ObjectRef objectOther;
    // A gate's camera target.
    ObjectRef pointFllow;
    // The visible model; replaced at run time for mission tokens and challenge letters.
    ObjectRef meshShow;
    float speedRotate = 50.0f;  // degrees per second
    // Hangs high in the air, for a flying runner.
    bool heightItem = false;
    // A challenge letter: the letter it carries and its place in the word.
    std::string valueText;
    int indexText = -1;

    // ---- state ----------------------------------------------------------------------------
    bool checkShowItems = false;  // its children are hidden and wait to be shown
    bool startNow = false;        // it has appeared in the run

    // ---- operations -----------------------------------------------------------------------
    // Decides whether it appears this time.
    void CallStart();
    // Out of the run: it stops, and its model turns back to where it rested.
    void ResetItem();
    // Shows waiting children once the runner is near enough.
    void UpdateShowItems();

    // A coin (or sky piece) still waiting to be shown, or taken: its first child is hidden.
    bool FirstChildShown() const;

  protected:
    void onCreate() override;
    void onPhysicsStep() override;

  private:
    void ShowItemsAt(float z);
    bool MayAppear() const;
    // False when the goal it carries cannot be shown (no goal, a record out of range).
    bool TakeGoalModel();
    void ReplaceMesh(const tl::GameObject& model);
    void Hide();
    void SetChildrenActive(bool active) const;

    tl::Quat restRotation_;
    // One step's turn of the model, worked out again only when the step's angle changes:
    // hundreds of items turn every step.
    float stepDegrees_ = 0;
    tl::Quat stepTurn_;
};
