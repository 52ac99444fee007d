/*
 * Adds PlayAudioOnEnable to the shared component registry through its template call.
 */
#include "core/CoreComponents.h"

#include "core/PlayAudioOnEnable.h"

void registerCoreComponents() {
    tl::ComponentRegistry::instance().add<PlayAudioOnEnable>();
}
