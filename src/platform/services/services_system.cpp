/*
 * Ties the callback queue to a world: delivery as a frame begins, the counter's step as it ends.
 */
#include "platform/services/services_system.h"

#include "platform/services/service_callbacks.h"

namespace tl {

ServicesSystem::~ServicesSystem() {
    ServiceCallbacks::discardAll();
}

void ServicesSystem::beginFrame(World&) {
    ServiceCallbacks::deliverDue();
}

void ServicesSystem::endFrame(World&) {
    ServiceCallbacks::frameEnded();
}

}  // namespace tl
