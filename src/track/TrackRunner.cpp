/*
 * Asks the active runner for its ground height, giving 0 without a runner.
 */
#include "track/TrackRunner.h"

#include "runner/HeroController.h"

namespace TrackRunner {

float GroundNear() {
    const HeroController* runner = HeroController::Active();
    return runner ? runner->GetGroundNear() : 0;
}

}  // namespace TrackRunner
