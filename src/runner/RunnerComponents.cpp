#include "runner/RunnerComponents.h"

#include "runner/ItemAddHero.h"

void registerRunnerComponents() {
    tl::ComponentRegistry::instance().add<ItemAddHero>();
}
