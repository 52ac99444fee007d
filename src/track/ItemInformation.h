#pragma once
// What a collectible or a marker on a block is: its kind (a coin group, a power-up, a mission
// token, a challenge letter, a gate, a tunnel's start or end), the chance it appears and what
// stands in for it otherwise, the point a gate's camera looks from, the model it shows and how
// it turns, and a challenge letter's text and place in its word. The runner's touch reads it.

#include <array>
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
    // Chance in percent that it appears when its block is reused.
    int percentShow = 100;
    ObjectRef objectOther;
    // A gate's camera target.
    ObjectRef pointFllow;
    ObjectRef meshShow;
    float speedRotate = 50.0f;
    bool heightItem = false;
    // A challenge letter: the letter and its place in the word.
    std::string valueText;
    int indexText = -1;

    // ---- state ----------------------------------------------------------------------------
    bool checkShowItems = false;
    bool startNow = false;

    // Out of the run: it stops, and its model turns back to where it rested.
    void ResetItem();

  protected:
    void onStart() override;

  private:
    tl::Quat restRotation_;
};

// The names content and state dumps give the item kinds.
inline constexpr std::array<std::string_view, 20> kTypeItemsNames{
    "coin",       "key",       "sneaker",    "magnet",       "jetpack",
    "trampoline", "xpoint",    "hoverboard", "scoreBooster", "headStart",
    "mysteryBox", "hoverbike", "balloon",    "missions",     "challenge",
    "nextGate",   "roadBonus", "boxBonus",   "startTunner",  "endTunner"};
