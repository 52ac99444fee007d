#include "services/ServicesComponents.h"

void registerServicesComponents() {
    // None yet; each component type of this folder is added here:
    // tl::ComponentRegistry::instance().add<T>().
}
