#pragma once
// Decides, each time its block is reused, whether a barrier stands this time or gives way to its
// substitute; drives barriers that move towards the runner (each physics step, at game speed);
// and sounds a horn with warning lights, at most once per pass, when such a barrier comes near a
// runner in its path.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class BarrierController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "BarrierController";
    static void describe(tl::TypeBuilder<BarrierController>& type);

    // ---- editor values --------------------------------------------------------------------
    float lengthBarrier = 0;
    // Chance in percent that the barrier stands when its block is reused.
    int percentShow = 100;
    // Forward movement per physics step at game speed 1; negative drives towards the runner.
    float speedMove = 0;
    // Shown when the barrier gives way; lives among the block's substitutes.
    ObjectRef objectOther;
    // Extra distance behind the runner before a passed barrier is hidden.
    float farMoreHide = 0;
    ObjectRef listLights;
    SoundClip audioHorn;
    int percentPlay = 100;
    float distancePlay = 70.0f;

    // ---- state ----------------------------------------------------------------------------
    bool statusPlay = false;  // the horn decision is made for this pass
    bool startNow = false;    // the barrier stands and takes part in the run

    // ---- operations -----------------------------------------------------------------------
    void CallStart();
    // The clearing sweeps stop the barrier.
    void ResetBarrier() { startNow = false; }

  protected:
    void onPhysicsStep() override;

  private:
    // False while nothing may stand at this barrier's place (the tutorial, the start of a run
    // close to the runner, a state without play, a short barrier under a flight).
    bool MayStand() const;
    void GiveWay();
    void Hide();
    void SetLights(bool on) const;
    void DecideHorn();
};
