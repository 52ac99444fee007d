#include "progression/ProgressionComponents.h"

void registerProgressionComponents() {
    // None yet; each component type of this folder is added here:
    // tl::ComponentRegistry::instance().add<T>().
}
