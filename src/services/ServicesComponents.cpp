/*
 * Registers AdsManager with the component registry so content can name it.
 */
#include "services/ServicesComponents.h"

#include "platform/scene/type_registry.h"
#include "services/AdsManager.h"

void registerServicesComponents() {
    tl::ComponentRegistry::instance().add<AdsManager>();
}
