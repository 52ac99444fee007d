/*
 * Adds nine component types to the one shared registry that content draws on.
 */
#include "runner/RunnerComponents.h"

#include "runner/CallAniRandom.h"
#include "runner/CameraController.h"
#include "runner/CheckUseSkis.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "runner/ItemAddHero.h"
#include "runner/PlaySparksSkis.h"
#include "runner/ShadowFixed.h"
#include "runner/SkisController.h"

// A new runner component needs its own line here to be registered by this call. SetupItemBody has
// none because it is a plain record, not a component.
void registerRunnerComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<HeroController>();
    registry.add<SkisController>();
    registry.add<ItemAddHero>();
    registry.add<ShadowFixed>();
    registry.add<CallAniRandom>();
    registry.add<PlaySparksSkis>();
    registry.add<EnemyController>();
    registry.add<CameraController>();
    registry.add<CheckUseSkis>();
}
