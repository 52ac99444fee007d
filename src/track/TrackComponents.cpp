#include "track/TrackComponents.h"

#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/BonusRoadDown.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

void registerTrackComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<TerrainInformation>();
    registry.add<CreatePoolTerrains>();
    registry.add<TerrainController>();
    registry.add<BarrierController>();
    registry.add<BarrierInformation>();
    registry.add<BonusRoadDown>();
}
