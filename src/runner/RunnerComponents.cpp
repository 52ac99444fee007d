#include "runner/RunnerComponents.h"

#include "runner/CallAniRandom.h"
#include "runner/HeroController.h"
#include "runner/ItemAddHero.h"
#include "runner/ShadowFixed.h"
#include "runner/SkisController.h"

void registerRunnerComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<HeroController>();
    registry.add<SkisController>();
    registry.add<ItemAddHero>();
    registry.add<ShadowFixed>();
    registry.add<CallAniRandom>();
}
