#include "online/OnlineComponents.h"

void registerOnlineComponents() {
    // None yet; each component type of this folder is added here:
    // tl::ComponentRegistry::instance().add<T>().
}
