/*
 * Adds the two component types to the registry that instance() hands out.
 */
#include "core/PresentationComponents.h"

#include "core/PlayAudioOnEnable.h"
#include "runner/ItemAddHero.h"

void registerPresentationComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<ItemAddHero>();
    registry.add<PlayAudioOnEnable>();
}
