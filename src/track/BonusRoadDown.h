#pragma once
// A piece of bonus-road floor that gives way under the runner: when the runner lands on it (and
// a chance draw allows), the floor dips, comes back up, waits a moment and collapses. Each time
// the piece becomes active the floor is back at the place it had when the block was built.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class BonusRoadDown : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "BonusRoadDown";
    static void describe(tl::TypeBuilder<BonusRoadDown>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef parentTran;           // the floor that moves
    tl::Vec2 timeFall{0.1f, 0.5f};  // range of the pause before the collapse, seconds
    float timeDownStart = 0.2f;     // the dip
    float timeDownEnd = 0.4f;       // the recovery
    float timeDownTrap = 2.0f;      // the collapse
    float speedDownStart = 16.0f;   // units per second down
    float speedDownEnd = 8.0f;      // up
    float speedDownTrap = 70.0f;    // down
    int percentPlay = 100;          // chance that a touch of the runner triggers it

    // ---- state ----------------------------------------------------------------------------
    bool statusRun = false;  // triggered
    float runStart = 0, runEnd = 0, runTrap = 0;
    bool startRunStart = false, startRunEnd = false, startRunTrap = false;

    // ---- operations -----------------------------------------------------------------------
    // True while the collapse runs: a collapsing piece is no ground.
    bool GetStatusTrap() const { return startRunTrap; }
    void StartTrap();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onContactStart(const tl::Contact& contact) override;

  private:
    // Moves the floor for one frame of a phase: at most the phase's remaining time, so the
    // distances come out exact. True when the phase is over.
    bool RunPhase(float& spent, float duration, float velocity);
    tl::Transform* Floor() const;

    tl::Vec3 originLocal_{};  // the floor's local position when the block was built
};
