#include "track/TrackComponents.h"

void registerTrackComponents() {
    // None yet; each component type of this folder is added here:
    // tl::ComponentRegistry::instance().add<T>().
}
