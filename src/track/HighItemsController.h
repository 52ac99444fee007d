#pragma once
// The collectibles' pool object, kept for the whole process: the trail of coins (and now and then
// power-ups) laid high above the track while the runner flies, and the pools of small effects
// shown when coins appear and when coins and items are eaten.
//
// The trail runs 15 to 29 coins in one lane, moves to a neighbouring lane through one coin half
// way between the two, and offers one chance of power-ups per lane. Its pieces travel with the
// last laid block; when the flight ends they are hidden and go back under this object.

#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

class TerrainController;

class HighItemsController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "HighItemsController";
    static void describe(tl::TypeBuilder<HighItemsController>& type);

    // ---- editor values --------------------------------------------------------------------
    float heighItems = 27.0f;
    float farMaxItems = 50.0f;
    // Coins laid in one lane: from x up to, not including, y (both rounded).
    tl::Vec2 rangeChange{15, 30};
    int percentItems = 5;
    std::vector<ObjectRef> listCoins;
    std::vector<ObjectRef> listItems;
    std::vector<ObjectRef> listParCoins;
    std::vector<ObjectRef> listParEatCoins;
    std::vector<ObjectRef> listParEatItems;

    // ---- state ----------------------------------------------------------------------------
    bool lockAllItem = true;
    int oldIndexCoins = 0;
    int runCoinLane = 0;
    int totalCoinLane = 15;
    int indexLane = 0;  // -1 left, 0 middle, 1 right
    int oldLane = 0;
    float distance = 5.0f;

    // ---- operations -----------------------------------------------------------------------
    // The component on Modules::poolOthers; none without one.
    static HighItemsController* Instance();
    // One free effect of the pool at `point` (none when every one is playing).
    void PlayEffectEatCoins(tl::Vec3 point);
    void PlayEffectEatItems(tl::Vec3 point);
    // One free coin-appear effect on `coin`, at its origin.
    void PlayEffectCoin(tl::GameObject& coin);
    // Hides every trail piece and puts it back under this object.
    void ResetAllItems();

  protected:
    void onPhysicsStep() override;

  private:
    // ---- the trail ------------------------------------------------------------------------
    void RunTrail();
    void StartTrail(tl::GameObject& first);
    void LayNextCoin();
    void OfferItems();
    void ChangeLane();
    // Shows `piece` at (x, heighItems, farMaxItems), lets it decide and hangs it on `block`.
    void Lay(tl::GameObject& piece, float x, tl::GameObject& block) const;
    int DrawCoinsInLane() const;
    tl::GameObject* LastPlacedBlock();

    static void PlayFreeEffect(const std::vector<ObjectRef>& pool, tl::Vec3 point);

    tl::Handle<TerrainController> stream_;
};
